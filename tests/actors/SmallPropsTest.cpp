// The path follower, the side clip and the wall clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/ClipToSide.h"
#include "actors/ClockfaceController.h"
#include "actors/TweenPathFollower.h"
#include "platform/draw/Camera.h"
#include "platform/object/Clock.h"
#include "platform/object/Time.h"
#include "platform/tweens/Tween.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using namespace platform;

// Runs three props in loaded scenes: a follower that travels along a list of points, a clip that
// pins its object to a screen edge, and a clock that turns two hands. Most of the tests build
// their objects inside the LoadScene callback, let engine time pass where the prop needs it, and
// then read transforms. The last test also swaps the shared Clock and changes Time::timeScale, so
// it has to put both back before it ends.
class SmallPropsTest : public testing::EngineTest {};

TEST_F(SmallPropsTest, APathMoveReportsItsStartAndEndAndIgnoresARequestWhileItRuns) {
    TweenPathFollower* follower = nullptr;
    LoadScene("Props", [&](Scene&) { follower = GameObject::Create("Pizza")->AddComponent<TweenPathFollower>(); });
    std::vector<std::string> seen;
    follower->OnTweenStateChange.Add([&](bool moving) { seen.push_back(moving ? "start" : "end"); });
    follower->TweenAlongPath({{0, 0, 0}, {300, 0, 0}}, 1.0f, [&] { seen.push_back("first"); });
    // Arrives while the first move runs, so it must leave no trace: "dropped" never appears, and
    // the final x is 300 rather than -300.
    follower->TweenAlongPath({{0, 0, 0}, {-300, 0, 0}}, 0.1f, [&] { seen.push_back("dropped"); });
    EXPECT_TRUE(follower->IsTweening());
    RunSeconds(1.2);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end", "first"}));
    EXPECT_NEAR(follower->transform()->position().x, 300, 0.01);
    // A callback stays with the completion event: both run at the end of the next move.
    follower->TweenAlongPath({{300, 0, 0}, {300, 200, 0}}, 0.5f, [&] { seen.push_back("second"); });
    RunSeconds(0.7);
    // "first" runs again because completion callbacks accumulate and run in the order they were
    // added, after the "end" state change.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end", "first", "start", "end", "first", "second"}));
    follower->ClearAllCallbacks();
    follower->TweenAlongPath({{300, 200, 0}, {0, 0, 0}}, 0.2f, nullptr);
    RunSeconds(0.4);
    // Still the seven entries from before: clearing also removed the state listener, so this move
    // adds neither "start" nor "end". It also shows that a null callback is accepted.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_FALSE(follower->IsTweening());
}

TEST_F(SmallPropsTest, APathObjectsPointsAreFollowed) {
    TweenPathFollower* follower = nullptr;
    LoadScene("Props", [&](Scene&) {
        follower = GameObject::Create("Pizza")->AddComponent<TweenPathFollower>();
        GameObject::Create("Path")->AddComponent<TweenPath>("toss", std::vector<Vector3>{{0, 0, 0}, {0, 400, 0}});
    });
    follower->TweenAlongPath(*TweenPath::Find("toss"), 0.5f, nullptr);
    RunSeconds(0.7);
    EXPECT_NEAR(follower->transform()->position().y, 400, 0.01);
}

TEST_F(SmallPropsTest, APropIsPinnedToTheScreensEdgeItIsSetTo) {
    // The expected x is the screen edge at 1024 either side, moved inwards by the distance: on the
    // left -1024 + 50 = -974, on the right 1024 - 50 = 974. A negative distance lands outside the
    // screen.
    struct Case {
        ClipToSide::SIDE side;
        float distance, x;
    };
    const Case cases[] = {
        {ClipToSide::SIDE::LEFT, -100, -1124},  // the default: just off screen on the left
        {ClipToSide::SIDE::LEFT, 50, -974},
        {ClipToSide::SIDE::RIGHT, -100, 1124},
        {ClipToSide::SIDE::RIGHT, 50, 974},
    };
    for (const auto& c : cases) {
        ClipToSide* clip = nullptr;
        LoadScene("Edge", [&](Scene&) {
            GameObject::Create("Camera")->AddComponent<Camera>();
            auto* go = GameObject::Create("Sign");
            // The odd y and z are there to show that the clip writes x alone.
            go->transform()->SetPosition({5, 77, 2});
            clip = go->AddComponent<ClipToSide>();
            clip->_whichSide = c.side;
            clip->_distance = c.distance;
        });
        const Vector3 p = clip->transform()->position();
        EXPECT_NEAR(p.x, c.x, 0.01) << c.distance;
        EXPECT_EQ(p.y, 77);
        EXPECT_EQ(p.z, 2);
    }
}

TEST_F(SmallPropsTest, WithoutACameraTheSideClipLeavesItsObjectAlone) {
    ClipToSide* clip = nullptr;
    LoadScene("Edge", [&](Scene&) {
        auto* go = GameObject::Create("Sign");
        go->transform()->SetPosition({5, 77, 0});
        clip = go->AddComponent<ClipToSide>();
    });
    // With no camera there is no edge to measure from, so x keeps the 5 it was given.
    EXPECT_EQ(clip->transform()->position().x, 5);
}

TEST_F(SmallPropsTest, TheClockHandsShowTheLocalTime) {
    struct Case {
        int hour, minute;
        float hourAngle, minuteAngle;
    };
    // The hour hand turns -30 degrees an hour and -0.5 a minute, the minute hand -6 a minute. So
    // 11:45 gives -(330 + 22.5) = -352.5 and -270, and 15:30 equals 3:30 because hours wrap at
    // twelve.
    const Case cases[] = {{3, 30, -105, -180}, {15, 30, -105, -180}, {0, 0, 0, 0}, {12, 0, 0, 0}, {11, 45, -352.5f, -270}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ClockfaceController::HourHandAngle(c.hour, c.minute), c.hourAngle) << c.hour << ":" << c.minute;
        EXPECT_FLOAT_EQ(ClockfaceController::MinuteHandAngle(c.minute), c.minuteAngle) << c.minute;
    }
}

TEST_F(SmallPropsTest, ThePausedClockStandsStillAndCatchesUpAtItsNextUpdate) {
    auto clock = FixedClock::AtLocal(2024, 5, 1, 3, 30);
    auto previous = Clock::SetCurrent(clock);
    ClockfaceController* face = nullptr;
    LoadScene("Wall", [&](Scene&) {
        face = GameObject::Create("Clock")->AddComponent<ClockfaceController>();
        face->_hourHand = GameObject::Create("Hour");
        face->_minuteHand = GameObject::Create("Minute");
        face->_updateInterval = 2;
    });
    RunFrames(1);
    auto minuteHand = face->_minuteHand->transform();
    EXPECT_FLOAT_EQ(minuteHand->localRotation, -180);
    // Moves the wall clock to 3:45 without running a frame, so the hands are now out of date.
    clock->Advance(15 * 60);
    Time::timeScale = 0;
    // At time scale 0 no game time passes, so the update interval of 2 never elapses however many
    // frames run.
    RunFrames(200);
    EXPECT_FLOAT_EQ(minuteHand->localRotation, -180);
    Time::timeScale = 1;
    // Just longer than the interval, so one update falls due and reads 3:45: minutes at -270,
    // hours at -(90 + 22.5) = -112.5.
    RunSeconds(2.2);
    EXPECT_FLOAT_EQ(minuteHand->localRotation, -270);
    EXPECT_FLOAT_EQ(face->_hourHand->transform()->localRotation, -112.5f);
    // Reached even when an expectation above fails, since EXPECT does not leave the test.
    Clock::SetCurrent(previous);
}

}  // namespace
}  // namespace wbn
