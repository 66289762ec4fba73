// EntityAnimationController and SortedEntityAnimationController: ranges once and
// looping, repeats, callbacks, frame commands, spoken lines and missing clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/SortedEntityAnimationController.h"
#include "tests/actors/ActorsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ActorsTest;

namespace {

// 20 frames: "a" 1-5, "b" 6-10, a spoken line 11-13, "c" 14-20.
const char* kProp = R"({
  "frameCount": 20,
  "labels": { "a": 1, "a_end": 5, "b": 6, "b_end": 10, "hello*2": 11, "c": 14, "c_end": 20 },
  "events": [ { "frame": 11, "name": "spokenText" } ],
  "layers": [ { "symbol": "art/prop" } ]
})";

// Two clip frames per game frame: a range ending on the last frame is played past within one step.
const char* kFast = R"({ "frameCount": 10, "fps": 60, "layers": [ { "symbol": "art/prop" } ] })";

// Asks a controller for ranges of a parsed 20-frame clip, by label or by frame number, runs game
// frames and checks where the clip stands and which callbacks came. SetUp runs one frame first,
// because the start step stops the clip and the tests want that behind them. The clip advances one
// frame per game frame, so frame counts in the tests can be read as clip frames. The members done
// and loops count completion and loop callbacks.
class ClipControllerTest : public ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        prop = MakeClipObject(kProp);
        RunFrames(1);  // the start step stops the clip
    }
    // Asks the controller each time and keeps no pointer, since the player can be given another
    // clip.
    MovieClip* clip() { return prop->Clip(); }
    EntityAnimationController* prop = nullptr;
    int done = 0, loops = 0;
};

TEST_F(ClipControllerTest, TheStartStepStopsTheClip) {
    EXPECT_FALSE(prop->IsPlaying());
    EXPECT_EQ(clip()->currentFrame(), 1);
}

// One row of the table: the range asked for, how long it runs and the state expected afterwards.
// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct RangeCase {
    const char* name;
    const char* start;
    const char* end;  // "" asks for no end
    bool looping;
    int frames;          // game frames run after the request
    int wantDone, wantLoopsAtLeast;
    bool wantPlaying;
    int wantFrame;       // 0: not checked
};

// Takes SetUp and the counters from the clip fixture and GetParam from gtest's parameter
// interface.
class ClipRangeTest : public ClipControllerTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ClipRangeTest, ARangeEndsAsItsKindSays) {
    const RangeCase& c = GetParam();
    // Both callbacks are passed in every row, so the looping row also shows that a loop never
    // calls the completion callback.
    prop->GoToAndPlayLoopCallback(c.start, c.end, c.looping, [this] { ++done; }, [this] { ++loops; });
    RunFrames(c.frames);
    EXPECT_EQ(done, c.wantDone) << c.name;
    EXPECT_GE(loops, c.wantLoopsAtLeast) << c.name;
    EXPECT_EQ(prop->IsPlaying(), c.wantPlaying) << c.name;
    if (c.wantFrame) {
        EXPECT_EQ(clip()->currentFrame(), c.wantFrame) << c.name;
    }
}

// In the looping row, frames 6 to 10 make a round of 5, so 12 game frames finish two rounds and
// begin a third. Its final frame is given as 0 and so left unchecked.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ClipRangeTest,
    ::testing::Values(
        // The end frame shows, then the range completes: stopped there, called once.
        RangeCase{"once", "b", "b_end", false, 12, 1, 0, false, 10},
        RangeCase{"looping", "b", "b_end", true, 12, 0, 2, true, 0},
        // A missing end label is frame 0: done at the next step, wherever the clip stands.
        RangeCase{"missingEnd", "b", "nope", false, 1, 1, 0, false, 6},
        // No end name: nothing is watched; the clip plays on through its end (it shows its
        // landing frame 14 once, then plays 11 frames on: past 20 to 5).
        RangeCase{"noEnd", "c", "", false, 12, 0, 0, true, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipControllerTest, ARepeatedRangeIsIgnoredWithItsCallbackUntilTheRangeHasCompleted) {
    int other = 0;
    prop->GoToAndPlay(6, 10, false, [this] { ++done; });
    RunFrames(2);
    const int frame = clip()->currentFrame();
    // Only the frame numbers decide whether a range is new. This request differs in looping and
    // callback, yet it is dropped whole.
    prop->GoToAndPlay(6, 10, true, [&] { ++other; });
    EXPECT_TRUE(logs().Contains("Stopping frame because startFrameIndex or EndFrameIndex aren't new"));
    EXPECT_EQ(clip()->currentFrame(), frame);
    // More than enough to finish the 5-frame range. Had the ignored request's looping been taken
    // over, done would have stayed 0.
    RunFrames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(other, 0);
    prop->GoToAndPlay(6, 10, false, [&] { ++other; });  // completed: the same range plays again
    EXPECT_EQ(clip()->currentFrame(), 6);
    RunFrames(10);
    EXPECT_EQ(other, 1);
}

TEST_F(ClipControllerTest, ANewRangeReplacesTheRunningOnesCallbackWhichIsNeverCalled) {
    int second = 0;
    prop->GoToAndPlay("a", "a_end", false, [this] { ++done; });
    // Two frames leave the clip inside 1 to 5, so the first range is replaced before it can
    // complete.
    RunFrames(2);
    prop->GoToAndPlay("b", "b_end", false, [&] { ++second; });
    // The second range needs only about 5 of these frames; the rest would expose a late call of
    // the replaced callback.
    RunFrames(20);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ClipControllerTest, ACompletionCallbackMayStartTheNextRange) {
    int second = 0;
    prop->GoToAndPlay("a", "a_end", false, [&] {
        ++done;
        // This request is made while the old range is still being completed. It must not be wiped
        // when the callback returns, or second would stay 0.
        prop->GoToAndPlay("b", "b_end", false, [&] { ++second; });
    });
    RunFrames(20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ClipControllerTest, AStoredLoopCallbackServesLaterLoopingRanges) {
    prop->GoToAndPlayLoopCallback("a", "a_end", true, nullptr, [this] { ++loops; });
    RunFrames(6);
    const int first = loops;
    EXPECT_GE(first, 1);
    // No loop callback is passed here, yet loops keeps growing: the controller holds on to the
    // earlier one across ranges.
    prop->GoToAndPlay("b", "b_end", true);
    RunFrames(12);
    EXPECT_GT(loops, first);
}

TEST_F(ClipControllerTest, SettingAFramePastTheEndCompletesTheRangeAtTheNextStep) {
    prop->GoToAndPlay(1, 5, false, [this] { ++done; });
    // Frame 7 lies past the end at 5, and being past it counts as reaching it, even with the clip
    // stopped.
    prop->SetFrame(7);  // stops there; the range is still watched
    EXPECT_FALSE(prop->IsPlaying());
    RunFrames(1);
    EXPECT_EQ(done, 1);
    prop->GoToAndPlay(1, 5, false, [this] { ++done; });
    // Landing exactly on the end frame completes the range just as well, here with the clip
    // playing.
    prop->SetFrameAndPlay(5);
    RunFrames(1);
    EXPECT_EQ(done, 2);
    prop->GoToAndPlay(1, 5, false, [this] { ++done; });
    prop->SetFrameAndStop(3);  // no range any more
    RunFrames(10);
    EXPECT_EQ(done, 2);
    // An end frame of -1 means that no range is being watched.
    EXPECT_EQ(prop->endFrame(), -1);
}

TEST_F(ClipControllerTest, GoToAndStopShowsTheLabelAndEndsTheRangeWithoutItsCallback) {
    prop->GoToAndPlay("a", "a_end", true, [this] { ++done; });
    // The range is dropped and not completed: its start goes back to -1, looping is cleared and
    // the callback is forgotten.
    prop->GoToAndStop("c");
    EXPECT_EQ(clip()->currentFrame(), 14);
    EXPECT_FALSE(prop->IsPlaying());
    EXPECT_EQ(prop->startFrame(), -1);
    EXPECT_FALSE(prop->looping());
    RunFrames(10);
    EXPECT_EQ(done, 0);
}

TEST_F(ClipControllerTest, APlayFromFrameZeroToTheFrameCountPlaysFirstToLastOnce) {
    std::vector<int> shown;
    // A start of 0 is played from frame 1, as clip frames count from 1. The 25 steps below leave 5
    // after the last frame, to show that the clip rests there.
    prop->GoToAndPlayByIndex(0, clip()->totalFrames(), false, [this] { ++done; });
    for (int i = 0; i < 25; ++i) {
        RunFrames(1);
        shown.push_back(clip()->currentFrame());
    }
    // The landing frame is shown for one whole step, so shown[0] is 1 and shown[19] is 20, with no
    // frame skipped or doubled.
    for (int f = 1; f <= 20; ++f) EXPECT_EQ(shown[static_cast<size_t>(f - 1)], f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(clip()->currentFrame(), 20);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), 0);
}

TEST_F(ClipControllerTest, AnEndPastTheLastFrameIsHeldToTheLastFrame) {
    // Frames 14 to 20 take 7 steps. If 99 were kept as the end, the clip could never reach it and
    // the callback would not come.
    prop->GoToAndPlay(14, 99, false, [this] { ++done; });
    RunFrames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(clip()->currentFrame(), 20);
}

TEST_F(ClipControllerTest, ARangeThatTheClipPlaysPastWithinOneStepStillEnds) {
    auto* fast = MakeClipObject(kFast, "fast");
    RunFrames(1);
    // At two clip frames a step the clip goes 1, 3, 5, 7, 9 and then wraps to 1, without ever
    // standing on 10. The end has to be recognised as passed, and the clip put back on frame 10.
    fast->GoToAndPlay(1, 10, false, [this] { ++done; });
    RunFrames(12);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fast->Clip()->currentFrame(), 10);
    fast->GoToAndPlayLoopCallback(1, 10, true, nullptr, [this] { ++loops; });
    // 14 steps are 28 clip frames, enough for two full rounds of 10.
    RunFrames(14);
    EXPECT_GE(loops, 2);
}

TEST_F(ClipControllerTest, ARangeAskedForBeforeTheStartStepPlaysOn) {
    auto* fresh = MakeClipObject(kProp, "fresh");
    // No frame has run since the object was made, so the start step is still to come. It must not
    // stop a clip that has already been given a range.
    fresh->GoToAndPlay("b", "b_end", false, [this] { ++done; });
    RunFrames(8);
    EXPECT_EQ(done, 1);
}

TEST_F(ClipControllerTest, ASpokenLineStartsWithItsLabelAndStopsWithItsName) {
    std::vector<std::string> heard;
    prop->onSpokenTextStart.Add([&](const std::string& l) { heard.push_back("start " + l); });
    prop->onSpokenTextStop.Add([&](const std::string& n) { heard.push_back("stop " + n); });
    // Starts one frame ahead of the line's label at 11, so the line begins by being played into,
    // on the second step.
    prop->GoToAndPlay(10, 13, false);
    RunFrames(2);
    // The start event carries the full label "hello*2", while this call and the stop event give
    // the bare name "hello".
    EXPECT_EQ(prop->SpokenTextIsPlaying(), "hello");
    RunFrames(3);  // the range ends and the line with it
    EXPECT_EQ(heard, (std::vector<std::string>{"start hello*2", "stop hello"}));

    // Moving the clip while it plays ends the line too.
    prop->GoToAndPlay(11, 20, false);
    // Here the range lands directly on the label's frame, which starts the line too.
    RunFrames(1);
    prop->SetFrameAndPlay(2);
    // No frame has run since the move, so the stop event is raised inside SetFrameAndPlay.
    EXPECT_EQ(heard.back(), "stop hello");
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_TRUE(prop->SpokenTextIsPlaying().empty());
}

TEST_F(ClipControllerTest, ALineAskedForBeforeTheStartStepIsHeardOnce) {
    // Animated in the frame it was made: its clip was found (and listened to) before it started.
    EntityAnimationController* fresh = MakeClipObject(kProp);
    std::vector<std::string> heard;
    fresh->onSpokenTextStart.Add([&](const std::string& l) { heard.push_back("start " + l); });
    fresh->onSpokenTextStop.Add([&](const std::string& n) { heard.push_back("stop " + n); });
    fresh->GoToAndPlay(10, 13, false);
    RunFrames(6);
    // The exact list matters: listening to the clip twice, once when it was found and again at the
    // start, would double the entries.
    EXPECT_EQ(heard, (std::vector<std::string>{"start hello*2", "stop hello"}));
}

TEST_F(ClipControllerTest, AFrameHoldsOneCommandAndARemovedCommandNeverRuns) {
    std::vector<std::string> ran;
    prop->AddFrameCommand([&] { ran.push_back("first"); }, 3);
    // Commands are keyed by frame, so this one replaces the first.
    prop->AddFrameCommand([&] { ran.push_back("second"); }, 3);
    EXPECT_EQ(prop->FrameCommandDictionary().size(), 1u);
    prop->GoToAndPlay(1, 5, false);
    RunFrames(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    prop->RemoveFrameCommand(3);
    prop->GoToAndPlay(1, 5, false);
    RunFrames(5);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_TRUE(prop->FrameCommandDictionary().empty());
}

TEST_F(ClipControllerTest, ARangeAndItsCommandsMoveOverWhenThePlayerGetsAnotherClip) {
    int command = 0;
    prop->AddFrameCommand([&] { ++command; }, 8);
    prop->GoToAndPlay("b", "b_end", false, [this] { ++done; });
    std::string error;
    auto other = ClipAsset::Parse(kProp, "test/other", error);
    auto* player = prop->GetComponent<ClipPlayer>();
    player->SetClip(other);
    // The new clip is moved directly and not through the controller. The range 6 to 10 and the
    // command on frame 8 are still the ones asked for on the old clip.
    player->clip()->GotoAndPlay(6);
    RunFrames(8);
    EXPECT_EQ(prop->Clip(), player->clip());
    EXPECT_EQ(command, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(player->clip()->currentFrame(), 10);
}

TEST_F(ClipControllerTest, AnObjectWithoutAClipLosesItsControllerWithAnError) {
    auto* bare = GameObject::Create("bare")->AddComponent<EntityAnimationController>();
    // The component is destroyed during the frame, so only the Ref can be tested afterwards; the
    // raw pointer would dangle.
    Ref<EntityAnimationController> ref(bare);
    RunFrames(1);
    EXPECT_TRUE(logs().Contains(LogType::Error, "The object bare has no clip to play"));
    EXPECT_FALSE(ref);
}

TEST_F(ClipControllerTest, ASortedControllerSetsItsLayerAndOrderAtStartAndOnRequest) {
    auto* sorted = MakeClipObject<SortedEntityAnimationController>(kProp, "sorted");
    // Both fields are set before the first frame, since the start step is what copies them to the
    // renderer.
    sorted->_sortingLayerName = "Midground";
    sorted->_orderInLayer = 7;
    RunFrames(1);
    auto* renderer = sorted->GetComponent<ClipPlayer>();
    EXPECT_EQ(renderer->sortingLayerName, "Midground");
    EXPECT_EQ(renderer->sortingOrder, 7);
    sorted->_orderInLayer = 2;
    // Carries the changed field to the renderer at once, with no frame in between.
    sorted->UpdateLayerSorting();
    EXPECT_EQ(renderer->sortingOrder, 2);
}

}  // namespace
