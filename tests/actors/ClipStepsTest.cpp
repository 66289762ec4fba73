// Steps that play clips: the sequencer's clip-range step and the animated easter eggs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/EasterEggAnimation.h"
#include "actors/EventSequence_PlayMovieClipRange.h"
#include "actors/EventSequencer.h"
#include "actors/SortedEntityAnimationController.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Time.h"
#include "shell/ModuleControllerBase.h"
#include "tests/actors/ActorsFixture.h"
#include "tests/platform/InputTestHelpers.h"

namespace wbn {
namespace {

using namespace platform;

// 30 frames at 30 a second: "toss" 1-10, "catch" 11-20, "bow" 21-30.
const char* kTroll = R"({
  "frameCount": 30,
  "labels": { "toss": 1, "toss_end": 10, "toss_mid": 5, "catch": 11, "catch_end": 20, "bow": 21, "bow_end": 30 },
  "layers": [ { "symbol": "art/prop" } ]
})";

// The steps under test all drive one clip object, troll. Notes queued between them write down the
// frame the clip had reached, so a test can tell from one string both that the queue moved on and
// when.
class ClipStepsTest : public testing::ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        ModuleControllerBase::SceneRootObject = GameObject::Create("ModuleRoot");
        troll = MakeClipObject<SortedEntityAnimationController>(kTroll, "troll");
        RunFrames(1);
    }
    void TearDown() override {
        // SceneRootObject is static and would otherwise still point at ModuleRoot after the engine
        // has destroyed it.
        ModuleControllerBase::SceneRootObject = nullptr;
        ActorsTest::TearDown();
    }
    // Builds a step from the label pair "x" and "x_end". Without an action the step reports done
    // at the range's end; Range("toss", "toss_mid") plays frames 1 to 10 and reports done at frame
    // 5.
    EventSequence_PlayMovieClipRange* Range(const std::string& label, const std::string& action = "") {
        auto* step = EventSequence_PlayMovieClipRange::GetNewPlayMovieClipRange();
        step->animationController = troll;
        step->startFrameName = label;
        step->endFrameName = label + "_end";
        step->actionFrameName = action.empty() ? label + "_end" : action;
        return step;
    }
    EventSequence_Action* Note(const std::string& what) {
        auto* a = EventSequence_Action::GetNewAction();
        // The frame is read when the step runs, not when it is queued, which gives entries such as
        // "mid@5".
        a->actionToExecute = [this, what] { seen.push_back(what + "@" + std::to_string(troll->Clip()->currentFrame())); };
        return a;
    }
    SortedEntityAnimationController* troll = nullptr;
    std::vector<std::string> seen;
};

TEST_F(ClipStepsTest, AClipStepIsDoneWhenTheClipReachesItsActionFrame) {
    auto* seq = EventSequencer::GetNewSequencer();
    seq->AddDataToQueue(Range("toss"));
    seq->AddDataToQueue(Note("after toss"));
    seq->AddDataToQueue(Range("catch", "toss_mid"));  // an action frame before the range: never reached
    seq->StartQueue();
    ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }, 60));
    EXPECT_EQ(seen[0], "after toss@10");
    // One second is far more than the ten frames of "catch" need, so the clip has finished, yet
    // the step still holds the queue and the grace time has not run out.
    RunSeconds(1);
    EXPECT_TRUE(seq->IsRunning());
    EXPECT_FALSE(logs().Contains("has waited"));
    RunSeconds(EventSequence_PlayMovieClipRange::kStallGraceSeconds);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "(EventSequence_PlayMovieClipRange), which has not reported done"));
}

TEST_F(ClipStepsTest, AnEarlierActionFrameLetsTheNextStepStartWhileTheClipPlaysOn) {
    auto* seq = EventSequencer::GetNewSequencer();
    seq->AddDataToQueue(Range("toss", "toss_mid"));
    seq->AddDataToQueue(Note("mid"));
    seq->StartQueue();
    ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }, 60));
    EXPECT_EQ(seen[0], "mid@5");
    // Only five frames are left from 5 to 10, so a clip that ran past its range would show up
    // here.
    RunFrames(10);
    EXPECT_EQ(troll->Clip()->currentFrame(), 10);  // played on to the range's end and stopped there
}

TEST_F(ClipStepsTest, AStepForTheRangeAlreadyPlayingLeavesTheClipAloneAndStillEnds) {
    // Started by hand with the same labels that Range("bow") uses, so the step meets its own range
    // under way.
    troll->GoToAndPlay("bow", "bow_end", false);
    RunFrames(4);
    const int frame = troll->Clip()->currentFrame();
    auto* seq = EventSequencer::GetNewSequencer();
    seq->AddDataToQueue(Range("bow"));
    seq->AddDataToQueue(Note("bowed"));
    seq->StartQueue();
    // No frame has run since the value was taken; a restart would show as a fall back to 21.
    EXPECT_GE(troll->Clip()->currentFrame(), frame);  // not sent back to the range's start
    ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }, 60));
    EXPECT_EQ(seen[0], "bowed@30");
}

TEST_F(ClipStepsTest, FrameNumbersSetBeforehandWinOverLabels) {
    auto* step = Range("toss");
    // "toss" covers frames 1 to 10, so an entry at 23 can only come from the numbers.
    step->startFrameNumber = 21;
    step->endFrameNumber = 24;
    step->actionFrameNumber = 23;
    auto* seq = EventSequencer::GetNewSequencer();
    seq->AddDataToQueue(step);
    seq->AddDataToQueue(Note("numbers"));
    seq->StartQueue();
    ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }, 60));
    EXPECT_EQ(seen[0], "numbers@23");
}

TEST_F(ClipStepsTest, AClipStepWithoutAClipIsDoneAtOnceWithAWarning) {
    // animationController is left unset, which is the case under test.
    auto* step = EventSequence_PlayMovieClipRange::GetNewPlayMovieClipRange();
    auto* seq = EventSequencer::GetNewSequencer();
    seq->AddDataToQueue(step);
    seq->AddDataToQueue(Note("next"));
    seq->StartQueue();
    // Checked without running a frame: the empty step and the note after it both finish inside
    // StartQueue.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "has no clip to play"));
}

class EasterEggClipTest : public testing::ActorsTest {
protected:
    // Puts clip, collider and egg on one object at the origin, where Tap() presses. The 100 by 100
    // box makes it hittable, and both egg events go into the list with the id, 2.
    template <typename Egg>
    Egg* MakeEgg(const char* json) {
        auto* clip = MakeClipObject<SortedEntityAnimationController>(json, "egg");
        clip->gameObject()->AddComponent<BoxCollider2D>()->size = {100, 100};
        auto* egg = clip->gameObject()->template AddComponent<Egg>();
        egg->_animation = clip;
        egg->id = 2;
        egg->easterEggBegun.Add([this](int id) { events.push_back("begun " + std::to_string(id)); });
        egg->easterEggCompleted.Add([this](int id) { events.push_back("completed " + std::to_string(id)); });
        RunFrames(1);
        return egg;
    }
    // Press and release fall in separate frames, so one tap takes two frames of play.
    void Tap() {
        testing::PressAt({0, 0});
        RunFrames(1);
        testing::ReleaseAt({0, 0});
        RunFrames(1);
    }
    std::vector<std::string> events;
};

TEST_F(EasterEggClipTest, AnAnimatedEggPlaysItsWholeClipOnceAndIgnoresTapsMeanwhile) {
    auto* egg = MakeEgg<EasterEggAnimation>(R"({ "frameCount": 12, "layers": [ { "symbol": "art/egg" } ] })");
    std::vector<bool> playing;
    egg->easterEggAnimationPlaying.Add([&](bool p) { playing.push_back(p); });
    Tap();
    Tap();  // while it plays
    EXPECT_EQ(events, (std::vector<std::string>{"begun 2"}));
    ASSERT_TRUE(RunUntil([&] { return !egg->IsPlaying(); }, 60));
    EXPECT_EQ(egg->_animation->Clip()->currentFrame(), 12);  // the last frame, reached
    EXPECT_EQ(events, (std::vector<std::string>{"begun 2", "completed 2"}));
    EXPECT_EQ(playing, (std::vector<bool>{true, false}));
    // Once the clip has ended the egg answers again; the third entry is the start of a second run.
    Tap();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(EasterEggClipTest, AMultipartEggPlaysItsPartsInTurnAndStartsOver) {
    auto* egg = MakeEgg<MultipartEasterEggAnimation>(R"({ "frameCount": 20,
        "labels": { "wave": 1, "wave_end": 8, "spin": 9, "spin_end": 20 }, "layers": [ { "symbol": "art/egg" } ] })");
    // Set after MakeEgg has already run a frame, so the parts must be read later than that. Each
    // part ends at its own "_end" label.
    egg->_startFrames = {"wave", "spin"};
    std::vector<int> ends;
    for (int i = 0; i < 3; ++i) {
        Tap();
        ASSERT_TRUE(RunUntil([&] { return !egg->IsPlaying(); }, 60));
        ends.push_back(egg->_animation->Clip()->currentFrame());
    }
    // Two parts and three taps: the third tap wraps round to "wave" and ends on frame 8 again.
    EXPECT_EQ(ends, (std::vector<int>{8, 20, 8}));
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(EasterEggClipTest, OnlyTheMultipartEggAnswersWhileTheGameIsPaused) {
    auto* whole = MakeEgg<EasterEggAnimation>(R"({ "frameCount": 5, "layers": [ { "symbol": "art/egg" } ] })");
    Time::timeScale = 0;
    Tap();
    EXPECT_FALSE(whole->IsPlaying());
    // Both eggs sit at the origin, so the first has to go before the next tap.
    Destroy(whole->gameObject());
    RunFrames(1);
    auto* parts = MakeEgg<MultipartEasterEggAnimation>(R"({ "frameCount": 5, "labels": { "a": 1, "a_end": 5 },
        "layers": [ { "symbol": "art/egg" } ] })");
    parts->_startFrames = {"a"};
    Tap();
    EXPECT_TRUE(parts->IsPlaying());
    // The refused tap left no entry, so this one belongs to the multipart egg.
    EXPECT_EQ(events, (std::vector<std::string>{"begun 2"}));
    // The time scale is static, so it is put back for whatever runs next.
    Time::timeScale = 1;
}

}  // namespace
}  // namespace wbn
