// The ferry captain's and the seats' clip controllers on the scene's own clips: which label each kind of
// animation plays, ignored repeats, the three clip events and their stored callbacks, the teardown, and
// the clips carrying every label and event the puzzle plays.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "platform/clips/MovieClip.h"
#include "puzzles/ferryboat/CaptainAnimationController.h"
#include "puzzles/ferryboat/SeatAnimationController.h"
#include "tests/puzzles/FerryboatFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::FerryboatTest;

namespace {

using Type = CaptainAnimationController::AnimationType;

// The running puzzle's captain, resting after his welcome.
class CaptainTest : public FerryboatTest {
protected:
    void SetUp() override {
        FerryboatTest::SetUp();
        Start(Party(4, 0));
        // The welcome must be over, or its range would still be playing when a test starts its
        // own. If he never rests, the failed assertion here keeps the test body from running.
        ASSERT_TRUE(RunUntilCaptainRests());
    }
    // The callback refers to the caller's counter and does not copy it, so the counter must live
    // as long as the callback can still be called.
    ClipCallback Count(int& n) {
        return [&n] { ++n; };
    }
    // Every label a play operation may start, with its "_end".
    std::vector<std::string> AllLabels() {
        CaptainAnimationController& c = captain();
        std::vector<std::string> all;
        for (const auto* list : {&c.intro, &c.accept_first, &c.accept, &c.reject, &c.eject, &c.splashFollowup,
                                 &c.twoWBNoneSeat, &c.waitingTooLong})
            all.insert(all.end(), list->begin(), list->end());
        // These two are single labels and not lists, so they are added by hand.
        all.push_back(CaptainAnimationController::fishOut);
        all.push_back(CaptainAnimationController::exit);
        return all;
    }
    // The frames of a label's range on which the clip raises an event.
    std::vector<std::string> EventsIn(const std::string& label) {
        MovieClip* clip = captain().Clip();
        std::vector<std::string> out;
        // The frame of the _end label belongs to the range, so an event on the very last frame
        // counts too.
        for (int f = clip->FrameOfLabel(label); f <= clip->FrameOfLabel(label + "_end"); ++f)
            for (const std::string& e : clip->definition().EventsAt(f)) out.push_back(e);
        return out;
    }
};

// An index inside the type's list asks for that label; -1 or an index past the list asks for any
// of them. The set must match exactly what forty plays bring up, so a label too many fails as
// well.
struct LabelCase {
    std::string name;
    Type type;
    int index;
    std::set<std::string> possible;
};

class CaptainLabels : public CaptainTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(CaptainLabels, PlayTheAskedLabelOrAnyOfTheTypesList) {
    const LabelCase& c = GetParam();
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        // The captain is stopped first because a range that is still playing is not restarted, and
        // a draw may well give the same label as the one before.
        captain().SetFrameAndStop(1);
        captain().PlayAnimationOfType(c.type, nullptr, c.index);
        const std::string label = CaptainPlays();
        heard.insert(label);
        // The range must end at the end of its own label, or the captain would run on into the
        // next line.
        EXPECT_EQ(captain().endFrame(), captain().GetIndexOfFrameName(label + "_end")) << label;
    }
    // Forty draws hear every label of a list of up to four.
    EXPECT_EQ(heard, c.possible);
}

// The intro list has the indices 0 to 3, so 4 is the first past it and falls back to a random
// draw, as -1 does.
INSTANTIATE_TEST_SUITE_P(
    Ferryboat, CaptainLabels,
    ::testing::Values(
        LabelCase{"IntroWithIndexZero", Type::INTRO, 0, {"intro1"}},
        LabelCase{"IntroAtRandom", Type::INTRO, -1, {"intro1", "intro2", "intro3", "intro4"}},
        LabelCase{"IntroPastTheListAtRandom", Type::INTRO, 4, {"intro1", "intro2", "intro3", "intro4"}},
        LabelCase{"AcceptFirst", Type::ACCEPT_FIRST, -1, {"accept1"}},
        LabelCase{"Accept", Type::ACCEPT, -1, {"accept2", "complete1"}},
        LabelCase{"TwoInOneMaySayReject10", Type::TWO_IN_ONE, -1, {"twoWBN_oneSeat_1", "twoWBN_oneSeat_2", "reject10"}},
        LabelCase{"Waiting", Type::WAITING, -1,
                  {"waitingTooLong1", "waitingTooLong2", "waitingTooLong3", "waitingTooLong4"}},
        LabelCase{"FishOut", Type::FISHOUT, -1, {"fish_WBN_out"}}),
    wbn::testing::CaseName());

TEST_F(CaptainTest, ATypeOutsideTheListPlaysNothing) {
    // The cast makes a value the enum does not name. No label is chosen for it and the captain
    // goes on resting.
    captain().PlayAnimationOfType(static_cast<Type>(8), nullptr);
    EXPECT_EQ(CaptainPlays(), "");
}

TEST_F(CaptainTest, AnAnimationEndsWithItsCallbackOnce) {
    int done = 0;
    captain().PlayAnimationOfType(Type::ACCEPT_FIRST, Count(done));
    ASSERT_TRUE(RunUntilCaptainRests());
    // A few more frames after he rests would bring out a second call.
    RunFrames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(CaptainTest, TheVeryRangeStillPlayingIsNotRestartedAndItsNewCallbackIsDropped) {
    int first = 0, second = 0;
    // The index pins the label. With a random draw the second request could pick another range and
    // would then rightly interrupt the first.
    captain().PlayAnimationOfType(Type::WAITING, Count(first), 2);
    RunFrames(10);
    const int frame = captain().Clip()->currentFrame();
    captain().PlayAnimationOfType(Type::WAITING, Count(second), 2);
    // No frame has run since the request, so the frame stays the same only if the range was not
    // started again.
    EXPECT_EQ(captain().Clip()->currentFrame(), frame);
    ASSERT_TRUE(RunUntilCaptainRests());
    EXPECT_EQ(first, 1);
    // The second callback is dropped, not kept for later, so a caller must not wait for it.
    EXPECT_EQ(second, 0);
}

TEST_F(CaptainTest, ANewAnimationDropsTheRunningOnesEndButTheStoredEjectStillAnswers) {
    int ejected = 0, ended = 0;
    // The first callback is stored for the clip's eject event, the second belongs to the end of
    // the animation.
    captain().PlayEjectAnimation(Count(ejected), Count(ended));
    // This follows at once, before the eject animation can reach the frame that raises its event.
    captain().PlayAnimationOfType(Type::SPLASH, nullptr);
    ASSERT_TRUE(RunUntilCaptainRests());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(ejected, 0);
    // Starting another animation dropped the end callback but not the stored eject callback, so an
    // eject event that comes later still calls it.
    captain().Clip()->DispatchEvent(CaptainAnimationController::EJECT_EVENT);
    EXPECT_EQ(ejected, 1);
}

TEST_F(CaptainTest, EachEventCallsWhatItsPlayOperationStored) {
    int ejected = 0, pushed = 0, flung = 0, ends = 0;
    MovieClip* clip = captain().Clip();
    // Before anything is stored, the events do nothing.
    for (const char* e : {CaptainAnimationController::EJECT_EVENT, CaptainAnimationController::PUSH_OFF_EVENT,
                          CaptainAnimationController::FLING_EVENT})
        clip->DispatchEvent(e);
    captain().PlayEjectAnimation(Count(ejected), Count(ends));
    // Each animation runs to its end before the next starts, so the clip itself raises the event
    // on the way.
    ASSERT_TRUE(RunUntilCaptainRests());
    captain().PlayFishOutAnimation(Count(flung), Count(ends));
    ASSERT_TRUE(RunUntilCaptainRests());
    captain().PlayExitAnimation(Count(pushed), Count(ends));
    ASSERT_TRUE(RunUntilCaptainRests());
    EXPECT_EQ(ejected, 1);
    EXPECT_EQ(flung, 1);
    EXPECT_EQ(pushed, 1);
    // All three animations count their ends in the same variable, one each.
    EXPECT_EQ(ends, 3);
}

TEST_F(CaptainTest, AfterTheTeardownNoEventReachesTheCaptain) {
    int ejected = 0;
    captain().PlayEjectAnimation(Count(ejected), nullptr);
    // The clip is fetched before the teardown, so that it can still be asked and sent an event
    // afterwards.
    MovieClip* clip = captain().Clip();
    captain().CleanupMovieClip();
    EXPECT_FALSE(clip->HasEventListener(CaptainAnimationController::EJECT_EVENT));
    EXPECT_FALSE(clip->HasEventListener(CaptainAnimationController::PUSH_OFF_EVENT));
    EXPECT_FALSE(clip->HasEventListener(CaptainAnimationController::FLING_EVENT));
    // The captain stored a callback and the clip can still raise the event, but with the listeners
    // gone nothing connects the two.
    clip->DispatchEvent(CaptainAnimationController::EJECT_EVENT);
    EXPECT_EQ(ejected, 0);
}

TEST_F(CaptainTest, EveryLabelHasItsRangeAndEveryLineIsSpokenWithACaption) {
    MovieClip* clip = captain().Clip();
    for (const std::string& label : AllLabels()) {
        const int start = clip->FrameOfLabel(label);
        EXPECT_GT(start, 0) << label;
        EXPECT_GT(clip->FrameOfLabel(label + "_end"), start) << label;
        const auto events = EventsIn(label);
        // Exactly one: with none the captain would move his mouth in silence, with two he would
        // start a second line over the first.
        EXPECT_EQ(std::count(events.begin(), events.end(), "spokenText"), 1) << label;
    }
    for (const std::string& label : captain().eject) {
        // The callback stored for the throw is called by this event alone. Without it the eject
        // would play to its end and the throw would never be reported.
        const auto events = EventsIn(label);
        EXPECT_EQ(std::count(events.begin(), events.end(), "EjectEvent"), 1) << label;
    }
    const auto exitEvents = EventsIn(CaptainAnimationController::exit);
    // Leaving the dock and fishing out depend in the same way on one event each, raised within the
    // range of their own label.
    EXPECT_EQ(std::count(exitEvents.begin(), exitEvents.end(), "PushOffEvent"), 1);
    const auto fishEvents = EventsIn(CaptainAnimationController::fishOut);
    EXPECT_EQ(std::count(fishEvents.begin(), fishEvents.end(), "FlingEvent"), 1);
}

TEST_F(CaptainTest, HisLinesShowTheirCaptionsWhileHeSaysThem) {
    dm().CurrentUserData()->captions = true;
    captain().PlayAnimationOfType(Type::REJECT, nullptr, 0);
    ASSERT_TRUE(RunUntil([this] { return hud().CaptionShown(); }, 30));
    ASSERT_TRUE(RunUntilCaptainRests());
    // The caption has to be gone by the time he rests, not only when his next line replaces it.
    EXPECT_FALSE(hud().CaptionShown());
}

TEST_F(CaptainTest, ASeatThrowsToTheDockOrToTheWater) {
    SeatAnimationController* seat = ferry().Boat()->seats[3].get();
    ASSERT_NE(seat, nullptr);
    seat->PlayEjectAnimation(true);
    // true picks eject2 and false, further down, eject1.
    EXPECT_EQ(seat->startFrame(), seat->GetIndexOfFrameName("eject2"));
    EXPECT_EQ(seat->endFrame(), seat->GetIndexOfFrameName("eject2_end"));
    // An end frame of -1 means that no range is playing, so the first throw is over before the
    // second begins.
    ASSERT_TRUE(RunUntil([seat] { return seat->endFrame() == -1; }, 90));
    seat->PlayEjectAnimation(false);
    EXPECT_EQ(seat->startFrame(), seat->GetIndexOfFrameName("eject1"));
    // These two labels are not played here, only looked up, so that a seat clip without them is
    // noticed.
    EXPECT_GT(seat->GetIndexOfFrameName("default"), 0);
    EXPECT_GT(seat->GetIndexOfFrameName("over"), 0);
}

}  // namespace
