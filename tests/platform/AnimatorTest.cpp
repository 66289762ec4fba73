// The animator: transitions by bools, floats and triggers, timed events inside a state,
// isPlaying, and states bound to a clip range, built as the scenes build them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClipTestFixture.h"
#include "platform/draw/Animator.h"
#include "platform/object/Time.h"

using namespace wbn::platform;
using Cond = AnimatorCondition;

namespace {

class AnimatorTest : public wbn::testing::ClipTest {
protected:
    Animator* Make(const std::string& name = "prop") {
        auto* a = GameObject::Create(name)->AddComponent<Animator>();
        a->stateEntered.Add([this](const std::string& s) { entered.push_back(s); });
        a->animationEvent.Add([this](const std::string& e) { events.push_back(e + "@" + std::to_string(Time::frameCount)); });
        return a;
    }
    std::vector<std::string> entered, events;
};

// A drop target's looks: blinking while something hovers, solid when its collection says so.
void BuildDropTargetLooks(Animator& a) {
    a.AddState("hidden");
    a.AddState("blink").loop = true;
    a.AddState("solid");
    a.AddTransition({Animator::kAnyState, "blink", {Cond::If("blinking")}});
    a.AddTransition({Animator::kAnyState, "solid", {Cond::If("solid"), Cond::IfNot("blinking")}});
    a.AddTransition({Animator::kAnyState, "hidden", {Cond::IfNot("solid"), Cond::IfNot("blinking")}});
}

TEST_F(AnimatorTest, BoolsChooseTheLookAndAStateIsNotEnteredAgainWhileItHolds) {
    Animator* a = Make("target");
    BuildDropTargetLooks(*a);
    struct Step {
        bool blinking, solid;
        const char* state;
    } steps[] = {{false, false, "hidden"}, {true, false, "blink"}, {true, true, "blink"},
                 {false, true, "solid"},   {false, true, "solid"}, {false, false, "hidden"}};
    for (const Step& s : steps) {
        a->SetBool("blinking", s.blinking);
        a->SetBool("solid", s.solid);
        RunFrames(1);
        EXPECT_EQ(a->currentState(), s.state) << s.blinking << s.solid;
    }
    EXPECT_EQ(entered, (std::vector<std::string>{"hidden", "blink", "solid", "hidden"}));
}

TEST_F(AnimatorTest, ATriggerIsTakenByTheTransitionItStartsAndOtherwiseStaysSet) {
    Animator* a = Make("arrow");
    a->AddState("idle");
    a->AddState("highlight");
    a->AddTransition({Animator::kAnyState, "idle", {Cond::Trigger("Idle")}});
    a->AddTransition({Animator::kAnyState, "highlight", {Cond::Trigger("Highlight")}});
    a->SetTrigger("Highlight");
    RunFrames(1);
    EXPECT_EQ(a->currentState(), "highlight");
    EXPECT_FALSE(a->IsTriggerSet("Highlight"));
    a->SetTrigger("Highlight");  // already there: nothing takes it
    a->SetTrigger("Unused");
    RunFrames(3);
    EXPECT_TRUE(a->IsTriggerSet("Highlight"));
    EXPECT_TRUE(a->IsTriggerSet("Unused"));
    a->SetTrigger("Idle");
    RunFrames(1);
    EXPECT_EQ(a->currentState(), "idle");
    // The left-over Highlight is taken now that it leads somewhere else.
    RunFrames(1);
    EXPECT_EQ(a->currentState(), "highlight");
    EXPECT_EQ(entered, (std::vector<std::string>{"highlight", "idle", "highlight"}));
}

// The boulder: a trigger launches it along one of five paths chosen by "LaunchValue"; at the
// launch's end it falls in one of three ways chosen by "FallValue"; the fall's end raises
// "LaunchFinished".
void BuildBoulder(Animator& a) {
    a.AddState("rest");
    for (int k = 0; k < 5; ++k) {
        const std::string name = "launch" + std::to_string(k);
        a.AddState(name).length = 0.5;
        a.AddTransition({"rest", name,
                         {Cond::Trigger("Launch"), Cond::Greater("LaunchValue", k * 0.25f - 0.125f),
                          Cond::Less("LaunchValue", k * 0.25f + 0.125f)}});
        for (int j = 0; j < 3; ++j)
            a.AddTransition({name, "fall" + std::to_string(j),
                             {Cond::Greater("FallValue", j * 0.5f - 0.25f), Cond::Less("FallValue", j * 0.5f + 0.25f)},
                             true});
    }
    for (int j = 0; j < 3; ++j) {
        AnimatorState& fall = a.AddState("fall" + std::to_string(j));
        fall.length = 0.3;
        fall.next = "rest";
        fall.AddEvent(0.3, "LaunchFinished");
    }
    a.Play("rest");
}

TEST_F(AnimatorTest, FloatsPickTheBouldersPathsAndItsEventComesAtTheFallsEnd) {
    struct Case {
        int hatch, platform;
        const char *launch, *fall;
    } cases[] = {{0, 0, "launch0", "fall0"}, {4, 1, "launch4", "fall1"}, {2, 2, "launch2", "fall2"}};
    for (const Case& c : cases) {
        Animator* a = Make("boulder");
        BuildBoulder(*a);
        entered.clear();
        events.clear();
        a->SetFloat("FallValue", c.platform * 0.5f);
        a->SetFloat("LaunchValue", c.hatch * 0.25f);
        a->SetTrigger("Launch");
        const long long launched = Time::frameCount + 1;
        RunFrames(40);
        EXPECT_EQ(entered, (std::vector<std::string>{c.launch, c.fall, "rest"})) << c.hatch;
        // 0.5 s of launch and 0.3 s of fall: 24 frames after the frame that took the trigger.
        EXPECT_EQ(events, (std::vector<std::string>{"LaunchFinished@" + std::to_string(launched + 24)}));
        EXPECT_FALSE(a->IsTriggerSet("Launch"));
        Destroy(a->gameObject());
        RunFrames(1);
    }
}

TEST_F(AnimatorTest, ATimedStatePlaysItsStepEventsAndStopsPlayingAtItsEnd) {
    // The platform's turn: four steps in two seconds.
    Animator* a = Make("platform");
    AnimatorState& turn = a->AddState("rotate");
    turn.length = 2;
    for (double t : {2.0, 0.5, 1.5, 1.0}) turn.AddEvent(t, "PlatformRotateUpdate");  // any order
    EXPECT_FALSE(a->isPlaying());
    RunFrames(1);
    const long long start = Time::frameCount;
    a->Play("rotate");
    EXPECT_TRUE(a->isPlaying());
    Time::timeScale = 0;
    RunFrames(30);  // paused: it stands still
    Time::timeScale = 1;
    for (int i = 0; i < 70 && a->isPlaying(); ++i) RunFrames(1);
    ASSERT_EQ(events.size(), 4u);
    const std::string step = "PlatformRotateUpdate@";
    EXPECT_EQ(events[0], step + std::to_string(start + 30 + 15));
    EXPECT_EQ(events[3], step + std::to_string(start + 30 + 60));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(Time::frameCount, start + 30 + 60);  // the first frame that no longer plays is the last step's
    EXPECT_EQ(a->currentState(), "");
}

// A state started before it is defined holds; defined while it is the current one, it runs.
TEST_F(AnimatorTest, AStateDefinedWhileItIsCurrentIsTheOneThatRuns) {
    Animator* a = Make("sign");
    a->Play("wave");
    RunFrames(3);
    EXPECT_EQ(a->currentState(), "wave");
    EXPECT_TRUE(events.empty());
    AnimatorState& wave = a->AddState("wave");
    wave.length = 0.5;
    wave.AddEvent(0.25, "flap");
    RunFrames(30);
    EXPECT_EQ(events.size(), 1u) << "its event came";
    EXPECT_EQ(a->currentState(), "") << "and it ended";
}

TEST_F(AnimatorTest, ALoopingStateRaisesItsEventsOnEveryLoopAndKeepsPlaying) {
    Animator* a = Make("glow");
    AnimatorState& pulse = a->AddState("pulse");
    pulse.length = 0.2;
    pulse.loop = true;
    pulse.AddEvent(0, "bright");
    a->Play("pulse");  // an event at 0 comes on entering
    RunFrames(18);     // 0.6 s: three more loops
    EXPECT_EQ(events.size(), 4u);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->currentState(), "pulse");
}

TEST_F(AnimatorTest, AStateBoundToAClipRangePlaysItAndEndsOnItsLastFrame) {
    ClipPlayer* player = MakePlayer("clips/counter");
    Animator* a = player->gameObject()->AddComponent<Animator>();
    std::vector<std::string> ended;
    a->stateEnded.Add([&](const std::string& s) { ended.push_back(s); });
    AnimatorState& rise = a->AddState("rise");
    rise.clipLabel = "walk";  // frames 3 to 6
    rise.next = "risen";
    a->AddState("risen");
    a->AddTransition({Animator::kAnyState, "rise", {Cond::Trigger("rise")}});
    RunFrames(1);
    a->SetTrigger("rise");
    RunFrames(1);  // the transition starts the range in the same frame
    EXPECT_EQ(player->clip()->currentFrame(), 3);
    EXPECT_TRUE(a->isPlaying());
    RunFrames(2);
    EXPECT_EQ(player->clip()->currentFrame(), 5);
    EXPECT_TRUE(ended.empty());
    RunFrames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"rise"}));
    EXPECT_EQ(a->currentState(), "risen");
    EXPECT_FALSE(a->isPlaying());
    RunFrames(5);
    EXPECT_EQ(player->clip()->currentFrame(), 6);  // stopped on the range's last frame
    EXPECT_FALSE(player->clip()->isPlaying());
}

TEST_F(AnimatorTest, ALoopingClipRangeStaysWithinItsFrames) {
    ClipPlayer* player = MakePlayer("clips/counter");
    Animator* a = player->gameObject()->AddComponent<Animator>();
    AnimatorState& walk = a->AddState("walk");
    walk.clipLabel = "walk";
    walk.loop = true;
    walk.AddEvent(0, "step");
    int steps = 0;
    a->animationEvent.Add([&](const std::string&) { ++steps; });
    a->Play("walk");
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i) {
        RunFrames(1);
        frames.push_back(player->clip()->currentFrame());
    }
    // A landing shows once before the clip plays on; the range's last frame starts it over.
    EXPECT_EQ(frames, (std::vector<int>{3, 4, 5, 3, 4, 5, 3, 4, 5}));
    EXPECT_EQ(steps, 3);  // on entering, then on each of the two loops
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(AnimatorTest, ARangeWithoutItsEndLabelPlaysToTheLastFrameAndAMissingLabelRunsTimed) {
    ClipPlayer* player = MakePlayer("clips/counter");
    Animator* a = player->gameObject()->AddComponent<Animator>();
    AnimatorState& all = a->AddState("all");
    all.clipLabel = "start";  // no "start_end": frames 1 to 10
    AnimatorState& missing = a->AddState("missing");
    missing.clipLabel = "no_such_label";
    missing.length = 0.1;
    a->Play("all");
    RunFrames(9);
    EXPECT_EQ(a->currentState(), "all");
    RunFrames(1);
    EXPECT_EQ(player->clip()->currentFrame(), 10);
    EXPECT_EQ(a->currentState(), "");
    a->Play("missing");
    EXPECT_TRUE(logs().Contains(LogType::Warning, "no_such_label"));
    RunFrames(3);
    EXPECT_EQ(a->currentState(), "");
}

TEST_F(AnimatorTest, TheClipOrTheAnimatorMayGoWhileARangePlays) {
    ClipPlayer* player = MakePlayer("clips/counter");
    Animator* a = player->gameObject()->AddComponent<Animator>();
    a->AddState("walk").clipLabel = "walk";
    a->Play("walk");
    RunFrames(1);
    Destroy(player);
    RunFrames(5);
    a->Play("walk");  // no clip any more: it runs as a timed state that holds
    EXPECT_TRUE(logs().Contains(LogType::Warning, "walk"));
    ClipPlayer* other = MakePlayer("clips/counter", "other");
    Animator* b = other->gameObject()->AddComponent<Animator>();
    b->AddState("walk").clipLabel = "walk";
    b->Play("walk");
    Destroy(b);
    RunFrames(6);  // the clip enters the range's last frame with no animator left
    EXPECT_TRUE(other->clip()->isPlaying());
}

TEST_F(AnimatorTest, AnAnimatorOnAnInactiveObjectStandsStill) {
    Animator* a = Make("tile");
    a->DefineState("rise", 0.1);
    a->Play("rise");
    a->gameObject()->SetActive(false);
    RunFrames(10);
    EXPECT_EQ(a->currentState(), "rise");
    a->gameObject()->SetActive(true);
    RunFrames(3);
    EXPECT_EQ(a->currentState(), "");
}

}  // namespace
