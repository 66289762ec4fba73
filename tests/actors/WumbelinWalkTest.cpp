// A Wumbelin walking along point paths: its events, its slot, the walk cycle and
// facing chosen from its motion, its pace, and walks stopped or cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tweens/Tween.h"
#include "tests/actors/ActorsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ActorsTest;

namespace {

using A = WumbelinAnimations;
using Events = std::vector<std::string>;

// Each test sends one creature along a path with TweenAlongPath, steps the engine frame by frame,
// and reads the creature's state or the event log. The fixture writes walking, stopped and
// complete into that log in the order they arrive, so a test can compare the whole sequence at
// once. Time runs at 30 updates a second, which turns walk times into frame counts.
class WalkTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        wc = MakeCreature();
        wc->wumbelinWalking.Add([this](WumbelinController*, bool w) { events.push_back(w ? "walking" : "stopped"); });
        Listen();
        RunFrames(1);
    }
    // StopTweening drops this listener but leaves the walking one, so a test that stops a walk
    // hears no later "complete" unless it calls this again.
    void Listen() {
        wc->wumbelinTweenComplete.Add([this] { events.push_back("complete"); });
    }
    WumbelinController* wc = nullptr;
    Events events;
};

TEST_F(WalkTest, AWalkAlongAPathEndsWithTweenCompleteInItsSlotAndTurnsToTheFront) {
    // The one second covers the whole path and not each leg: about 30 updates, within the 40
    // allowed below.
    wc->TweenAlongPath({{100, 0, 0}, {200, 50, 0}, {300, -100, 0}}, 3, 1);
    EXPECT_TRUE(wc->Walking());
    EXPECT_EQ(wc->CurrentAnimation(), A::WALK_PROFILE);
    EXPECT_EQ(events, (Events{"walking"}));
    wc->TweenAlongPath({{-500, 0, 0}}, 5, 1);  // ignored while walking
    ASSERT_TRUE(RunUntil([&] { return !wc->Walking(); }, 40));
    EXPECT_EQ(events, (Events{"walking", "stopped", "complete"}));
    EXPECT_EQ(wc->LastSlot(), 3);
    EXPECT_EQ(wc->transform()->position(), Vector3(300, -100, 0));
    // The turn to the front is a short animation of its own, so it shows right after arrival and
    // has given way to NONE ten frames later.
    EXPECT_EQ(wc->CurrentAnimation(), A::FRONT34);
    RunFrames(10);
    EXPECT_EQ(wc->CurrentAnimation(), A::NONE);
}

// Taken from the origin, a target divided by 30 is the average step per update: {0, -900, 0} moves
// 30 down each time, while {-600, -15, 0} moves 20 left and only half a unit down, which still
// counts as level.
struct CycleCase {
    const char* name;
    Vector3 to;  // walked in one second: 30 updates
    A want;
    Orient facing;
};

class WalkCycleTest : public WalkTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(WalkCycleTest, TheWalkCycleAndFacingFollowTheMotion) {
    const CycleCase& c = GetParam();
    // The creature first faces the wrong way, so the facing check passes only if the walk itself
    // turns it.
    wc->SetOrientation(c.facing == Orient::LEFT ? Orient::RIGHT : Orient::LEFT);
    wc->TweenAlongPath({c.to}, -1, 1);
    RunFrames(10);
    EXPECT_EQ(wc->CurrentAnimation(), c.want) << c.name;
    EXPECT_EQ(wc->CurrentOrientation(), c.facing) << c.name;
}

// Motion with no sideways part is expected to face right, even though these cases start out facing
// left.
INSTANTIATE_TEST_SUITE_P(
    Motions, WalkCycleTest,
    ::testing::Values(CycleCase{"steepDown", {0, -900, 0}, A::Walk_34FRONT_ANGLE2, Orient::RIGHT},
                      CycleCase{"shallowDown", {0, -60, 0}, A::WALK_34FRONT_ANGLE1, Orient::RIGHT},
                      CycleCase{"up", {0, 45, 0}, A::WALK_34BACK, Orient::RIGHT},
                      CycleCase{"level", {600, 0, 0}, A::WALK_PROFILE, Orient::RIGHT},
                      CycleCase{"leftAndDown", {-600, -300, 0}, A::Walk_34FRONT_ANGLE2, Orient::LEFT},
                      CycleCase{"leftAndSlightlyDown", {-600, -15, 0}, A::WALK_PROFILE, Orient::LEFT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkTest, ASwitchedCycleKeepsItsPhase) {
    // The path runs level and then straight down, so the cycle has to change at the corner.
    wc->TweenAlongPath({{300, 0, 0}, {300, -600, 0}}, -1, 2);
    auto phase = [&] {
        // The phase is the number of frames the body clip has moved past the label where the
        // current cycle begins.
        const A a = wc->CurrentAnimation();
        return wc->BodyController()->Clip()->currentFrame() -
               wc->BodyController()->GetIndexOfFrameName(WumbelinAnimationLabel(a));
    };
    int switches = 0;
    bool steep = false;
    for (int i = 0; i < 60 && wc->Walking(); ++i) {
        const A before = wc->CurrentAnimation();
        const int was = phase();
        RunFrames(1);
        steep = steep || wc->CurrentAnimation() == A::Walk_34FRONT_ANGLE2;
        // The end of the walk also changes the animation, but that is no switch between cycles, so
        // it is not compared.
        if (wc->CurrentAnimation() == before || !wc->Walking()) continue;
        ++switches;
        // The new cycle goes on from the old one's phase (as it stood or one frame on).
        const int now = phase();
        // A cycle is 12 frames long, so the phase after 11 is 0.
        EXPECT_TRUE(now == was || now == (was + 1) % 12) << was << " -> " << now;
    }
    // Without these two checks the test would pass even if no switch ever happened.
    EXPECT_GE(switches, 1);
    EXPECT_TRUE(steep);
}

TEST_F(WalkTest, AWalkGivenNoTimeGoesAtTheCreaturesSpeed) {
    wc->Speed(500);
    wc->TweenAlongPath({{1000, 0, 0}}, 0, 0);
    int frames = 0;
    // The limit of 200 frames keeps a walk that never ends from hanging the test.
    while (wc->Walking() && frames < 200) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);  // 1000 units at 500 a second: 2 s
}

TEST_F(WalkTest, StoppingAWalkEndsItSilentlyAndDropsItsListeners) {
    // Slot 7 is set first to show that a walk cut short does not store its own slot, 2.
    wc->LastSlot(7);
    wc->TweenAlongPath({{400, 0, 0}}, 2, 1);
    RunFrames(5);
    const Vector3 at = wc->transform()->position();
    wc->StopTweening();
    // The walk would have needed only 30 frames, so a tween still running would have moved the
    // creature or logged an event by now.
    RunFrames(40);
    EXPECT_EQ(events, (Events{"walking"}));
    EXPECT_FALSE(wc->Walking());
    EXPECT_EQ(wc->LastSlot(), 7);
    EXPECT_EQ(wc->CurrentAnimation(), A::NONE);
    EXPECT_EQ(wc->transform()->position(), at);
    // The next walk's end reaches only those who subscribe anew.
    wc->TweenAlongPath({{0, 0, 0}}, 1, 0.2f);
    RunFrames(10);
    // The walking listener outlived the stop, but "complete" is missing because its listener did
    // not.
    EXPECT_EQ(events, (Events{"walking", "walking", "stopped"}));
}

TEST_F(WalkTest, AWalkAlongNoPointsEndsWhereTheCreatureStands) {
    wc->transform()->SetPosition({50, 60, 0});
    // With no points there is nothing to wait for: the walk ends within two frames in spite of its
    // one second, and still stores its slot.
    wc->TweenAlongPath({}, 4, 1);
    RunFrames(2);
    EXPECT_EQ(events, (Events{"walking", "stopped", "complete"}));
    EXPECT_EQ(wc->LastSlot(), 4);
    EXPECT_EQ(wc->transform()->position(), Vector3(50, 60, 0));
    wc->TweenAlongPath({{100, 60, 0}}, 5, 0.2f);  // and the creature walks again
    EXPECT_TRUE(wc->Walking());
}

TEST_F(WalkTest, ADestroyedCreatureHearsNoEndOfItsWalk) {
    wc->TweenAlongPath({{400, 0, 0}}, 2, 0.5f);
    RunFrames(3);
    // The walk lasts 15 frames and is cut off after 3. The 30 frames that follow pass its planned
    // end, and wc must not be used any more.
    Destroy(wc->gameObject());
    RunFrames(30);
    EXPECT_EQ(events, (Events{"walking"}));
}

}  // namespace
