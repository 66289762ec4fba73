// WorldButton: the pressed look follows press and release, a tap is passed on, and
// nothing happens while the game is paused.
#include <gtest/gtest.h>

#include "actors/WorldButton.h"
#include "platform/object/Time.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// Checks how WorldButton answers pointer events, using a subclass that records the base class's
// calls: the look goes into a flag, taps into a counter, and permission for the look comes from a
// switch. One parameterised test sends down, up and click to a fresh button, and each case states
// what must have been recorded.
class CountingButton : public WorldButton {
public:
    bool lookAllowed = true;
    bool lit = false;
    int taps = 0;

protected:
    void ShowPressedLook(bool on) override { lit = on; }
    bool PressShowsLook() const override { return lookAllowed; }
    void OnTapped() override { ++taps; }
};

struct Case {
    const char* name;
    bool paused;
    bool lookAllowed;
    bool litWhileHeld;
    int taps;
};

class WorldButtonTest : public EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        // The time scale is static, so the paused case would otherwise leave later tests standing
        // still.
        Time::timeScale = 1;
        EngineTest::TearDown();
    }
};

TEST_P(WorldButtonTest, APressLightsItAndATapIsPassedOnOnlyWhileTheGameRuns) {
    const Case& c = GetParam();
    auto* button = GameObject::Create("button")->AddComponent<CountingButton>();
    button->lookAllowed = c.lookAllowed;
    Time::timeScale = c.paused ? 0 : 1;
    button->OnPointerDown({});
    EXPECT_EQ(button->lit, c.litWhileHeld);
    button->OnPointerUp({});
    EXPECT_FALSE(button->lit);
    // The handlers are called directly, so the click has to be sent as well as the release.
    button->OnPointerClick({});
    EXPECT_EQ(button->taps, c.taps);
}

// The third case separates the two effects: refusing the look must not refuse the tap.
INSTANTIATE_TEST_SUITE_P(Cases, WorldButtonTest,
                         ::testing::Values(Case{"Running", false, true, true, 1},
                                           Case{"Paused", true, true, false, 0},
                                           Case{"LookRefusedStillTaps", false, false, false, 1}),
                         wbn::testing::CaseName());

}  // namespace
