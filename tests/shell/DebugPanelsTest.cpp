// The developer panels: the text overlay and its clearing at module loads.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/DebugText.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

class DebugPanelsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartGame();
        dm().SetDebugStatus(true);
    }
    DebugText& Overlay() { return *DebugText::Instance(); }
};

// ---- The text overlay ----

struct OverlayCase {
    const char* name;
    bool debug;
    int action;  // 0 SetText, 1 AppendText, 2 ClearText
    std::string after;
};

void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class OverlayWrites : public DebugPanelsTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayWrites, ChangeTheTextOnlyWhileDeveloperContentIsOn) {
    const OverlayCase& c = GetParam();
    Overlay().SetText("rule: hair");
    dm().SetDebugStatus(c.debug);
    if (c.action == 0) Overlay().SetText("new");
    if (c.action == 1) Overlay().AppendText("more");
    if (c.action == 2) Overlay().ClearText();
    EXPECT_EQ(Overlay().text(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Writes, OverlayWrites,
                         ::testing::Values(OverlayCase{"SetOn", true, 0, "new"},
                                           OverlayCase{"AppendOn", true, 1, "rule: hair\nmore"},
                                           OverlayCase{"ClearOn", true, 2, ""},
                                           OverlayCase{"SetOff", false, 0, "rule: hair"},
                                           OverlayCase{"AppendOff", false, 1, "rule: hair"},
                                           OverlayCase{"ClearOff", false, 2, "rule: hair"}),
                         ::testing::PrintToStringParamName());

TEST_F(DebugPanelsTest, EveryModuleLoadStartsWithAnEmptyOverlay) {
    Overlay().SetText("the solution");
    shell().LoadModule(Module::Ferryboat);
    RunFrames(1);
    EXPECT_EQ(Overlay().text(), "");
}

}  // namespace
