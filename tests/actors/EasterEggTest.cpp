// Easter eggs: taps on their hit areas, the group's cycle, the pause rule and the found events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/EasterEggBase.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Time.h"
#include "support/TestSupport.h"
#include "tests/platform/InputTestHelpers.h"

namespace wbn {
namespace {

using namespace platform;

// Taps at points in a small scene and watches which element of an egg group is active and which
// events the group raises. BuildGroup has to come first in a test, because group_ is null until
// then and the listeners that fill events_ are added there.
class EasterEggTest : public testing::EngineTest {
protected:
    // Press and release fall in separate frames, so each is seen by an input step of its own.
    void Tap(Vector2 at) {
        testing::PressAt(at);
        RunFrames(1);
        testing::ReleaseAt(at);
        RunFrames(1);
    }
    // The shown element's name, "none" when none shows.
    std::string Shown() const {
        std::string shown = "none";
        for (auto& e : group_->_elements)
            if (e->activeSelf()) shown = e->name;
        // Were two elements active, the later one in the list would be named.
        return shown;
    }
    void BuildGroup(int elements) {
        LoadScene("Camp", [&](Scene&) {
            GameObject::Create("Camera")->AddComponent<Camera>();
            auto* go = GameObject::Create("Shells");
            go->transform()->localPosition = {200, 100, 0};
            // With this box a tap at (220, 80) is 20 units off the object's position on each axis
            // and hits, while one at (400, 100) is 200 off and misses.
            go->AddComponent<BoxCollider2D>()->size = {100, 100};
            group_ = go->AddComponent<EasterEggGroup>();
            group_->id = 4;
            for (int i = 0; i < elements; ++i)
                group_->_elements.emplace_back(GameObject::Create("shell" + std::to_string(i), go->transform()));
        });
        // The start step runs before the listeners are added, so events_ holds only what later
        // taps raise.
        RunFrames(1);
        group_->easterEggBegun.Add([this](int id) { events_.push_back("begun " + std::to_string(id)); });
        group_->easterEggCompleted.Add([this](int id) { events_.push_back("completed " + std::to_string(id)); });
    }
    EasterEggGroup* group_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(EasterEggTest, AGroupShowsEachElementInTurnThenNoneThenTheFirstAgain) {
    BuildGroup(3);
    EXPECT_EQ(Shown(), "shell0");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        Tap({200, 100});
        shown.push_back(Shown());
    }
    // Showing nothing is a place of its own in the cycle, so three elements take four taps to come
    // round to the first.
    EXPECT_EQ(shown, (std::vector<std::string>{"shell1", "shell2", "none", "shell0"}));
    // Four taps with two events each: the tap that hides the last element and the one that brings
    // back the first raise both as well.
    ASSERT_EQ(events_.size(), 8u);
    EXPECT_EQ(events_[0], "begun 4");
    EXPECT_EQ(events_[1], "completed 4");
}

TEST_F(EasterEggTest, AGroupIgnoresTapsWhileTheGameIsPausedAndTapsBesideIt) {
    BuildGroup(2);
    // Frames still run at a time scale of 0, so the tap is delivered and it is the group that
    // ignores it.
    Time::timeScale = 0;
    Tap({200, 100});
    EXPECT_EQ(Shown(), "shell0");
    Time::timeScale = 1;
    Tap({400, 100});
    EXPECT_EQ(Shown(), "shell0");
    EXPECT_TRUE(events_.empty());
    Tap({220, 80});
    EXPECT_EQ(Shown(), "shell1");
}

TEST_F(EasterEggTest, AGroupsSoundPlaysWithEveryTap) {
    BuildGroup(1);
    // No sound exists under this name, so the log line that mentions it is the proof that the
    // group tried to play it.
    group_->_sfx = "audio/sfx/NoSuchShellSound";
    Tap({200, 100});
    EXPECT_TRUE(logs().Contains("audio/sfx/NoSuchShellSound"));
}

}  // namespace
}  // namespace wbn
