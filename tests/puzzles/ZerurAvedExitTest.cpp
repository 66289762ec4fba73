// Zeru'r Aved's end: the lion's paw lift and the walk-out of the first three tiles, who is left
// behind, a second press of the arrow, and the quit records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "tests/puzzles/ZerurAvedFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ExpectExitRecord;
using wbn::testing::ZerurAvedTest;

namespace {

// Puts creatures on tiles through the fixture's pick-up and drop events, presses the leave arrow
// or quits, and follows the exit by running frames until a stage is reached. The walk-out shows in
// the slots of the exit destination group, and the outcome in the logged exit record. The
// controller can disappear once the exit is through, so waits hold a Ref and test it before use.
// Here the key list for a quit puts the reason last.
const std::vector<std::string> kQuitKeys{"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"};
// The record of a finished puzzle has the same four keys but puts the reason first, so the two
// lists cannot be swapped.
const std::vector<std::string> kEndKeys{"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"};

class ZerurAvedExit : public ZerurAvedTest {
protected:
    // Each creature of the party onto a tile of its own.
    void PlaceEveryone() {
        // RightTile looks for a free tile anew for each creature, so earlier placements count. It
        // gives -1 when none is free, and the party must therefore fit on its own tiles.
        for (int i = 0; i < PartySize(); ++i) PutOn(View(i), RightTile(View(i)));
    }
    std::vector<int> Ids(const std::vector<int>& partyIndices) {
        std::vector<int> ids;
        for (int i : partyIndices) ids.push_back(View(i)->Data()->id());
        return ids;
    }
    // A Ref that has become empty counts as exited, because the controller may be gone by the time
    // a frame is checked. The lambda keeps its own copy and so does not call za(), which would
    // dereference null without an active puzzle.
    bool RunUntilExited(int maxFrames = 1200) {
        Ref<ZerurAvedController> puzzle = &za();
        return RunUntil([puzzle] { return !puzzle || puzzle->Exited(); }, maxFrames);
    }
};

TEST_F(ZerurAvedExit, OnlyTheCreaturesOnTheFirstThreeTilesWalkOutAndNobodyOnATileIsLost) {
    Start(Party(5));
    PlaceEveryone();
    // Notes who stands on tiles 0 to 4 before the arrow is pressed, since the first three then
    // move to the exit group. Each must take the exit slot with the number of its tile.
    std::vector<WumbelinController*> onTile(5);
    for (int t = 0; t < 5; ++t) onTile[static_cast<std::size_t>(t)] = dynamic_cast<WumbelinController*>(Tiles().GetControllerAtIndex(t));
    const std::vector<int> all = Ids({0, 1, 2, 3, 4});
    logs().Clear();
    PressLeaveArrow();
    EXPECT_TRUE(za().ExitAnimationInProgress());
    LionAnimationController& lion = *za()._lionAnimation;
    EXPECT_EQ(lion.startFrame(), lion.GetIndexOfFrameName(LionAnimationController::animStartFrame));
    ASSERT_TRUE(RunUntil([&] { return za()._exitDestinationGroup->CountFilledSlots() == 3; }, 300));
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(za()._exitDestinationGroup->GetIndexOfController(onTile[static_cast<std::size_t>(t)]), t);
    EXPECT_EQ(Tiles().GetControllerAtIndex(3), onTile[3]) << "tiles from 4 on stay where they are";
    EXPECT_EQ(Tiles().GetControllerAtIndex(4), onTile[4]);
    ASSERT_TRUE(RunUntilExited()) << logs().Dump();
    // All five are reported as moved although three walked: standing on a tile is what counts, not
    // taking part in the walk-out.
    ExpectExitLeavesTheRestAtCamp("SUCCESSFULLY_MOVED_ALL", all, 5);
}

TEST_F(ZerurAvedExit, WhoeverStillWaitsOnTheLedgeIsLeftBehind) {
    Start(Party(4));
    PutOn(View(2), RightTile(View(2)));
    logs().Clear();
    PressLeaveArrow();
    // Checked straight after the press with no frame run, so the waiting creatures must be locked
    // by the press itself.
    for (int i = 0; i < PartySize(); ++i)
        if (Intro().Contains(View(i))) {
            EXPECT_FALSE(View(i)->Draggable());
        }
    ASSERT_TRUE(RunUntilExited()) << logs().Dump();
    ExpectExitLeavesTheRestAtCamp("SUCCESSFULLY_MOVED_SOME", Ids({2}), 4);
}

TEST_F(ZerurAvedExit, ASecondPressEndsTheExitAtOnceAndItIsReportedOnce) {
    Start(Party(3));
    PutOn(View(0), RightTile(View(0)));
    logs().Clear();
    PressLeaveArrow();
    RunFrames(5);
    PressLeaveArrow();
    EXPECT_TRUE(za().Exited());
    // Gives the exit begun by the first press ample time to end as well, which would show up as a
    // second record.
    RunSeconds(8);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    EXPECT_TRUE(logs().Contains("Loading module MapInterstitial")) << logs().Dump();
}

TEST_F(ZerurAvedExit, AnAbyssFallUnderWayWhenThePartyLeavesGivesNoDraggingBack) {
    Start(Party(4));
    PutOn(View(0), RightTile(View(0)));
    // Uses a real pointer drag instead of PutOn, because what follows the fall depends on where
    // the drag began.
    DragTo(View(1), {0, 70, 0});
    ASSERT_TRUE(za().SequenceRunning());
    // Pressed so that the fall ends (after 3.3 s) before the exit does (the paw lift and the cue).
    RunSeconds(1);
    PressLeaveArrow();
    Ref<ZerurAvedController> puzzle = &za();
    ASSERT_TRUE(RunUntil([puzzle] { return !puzzle || !puzzle->SequenceRunning(); }, 300));
    // The wait also ends when the puzzle is gone. Without this stop, View() below would reach
    // through a missing controller.
    ASSERT_TRUE(puzzle) << "the exit came first";
    // Starts at 1 to cover the fallen creature and the two still waiting; creature 0 is on its
    // tile.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(View(i)->Draggable()) << "creature " << i;
}

TEST_F(ZerurAvedExit, ALeaveDuringAFallThroughWalksTheCreatureOutOnlyFromTheTileItPopsUpOn) {
    Start(Party(3));
    // Three creatures of different looks own one tile each among the first three.
    PutOn(View(0), RightTile(View(0)));
    WumbelinController* faller = View(1);
    // A tile owned by another creature is a wrong one for the faller, so the drop starts the
    // fall-through and counts as the one mistake checked below.
    const int theThirds = za().TilesOf(*View(2)).front();
    PutOn(faller, theThirds);
    ASSERT_TRUE(za().SequenceRunning());
    PressLeaveArrow();
    Ref<ZerurAvedController> puzzle = &za();
    // Stops at the first filled exit slot, the moment when the fall must already be over and the
    // faller assigned to its own tile's slot.
    ASSERT_TRUE(RunUntil([puzzle] { return !puzzle || puzzle->_exitDestinationGroup->CountFilledSlots() > 0; }, 300));
    ASSERT_TRUE(puzzle) << "exited before the walk-out";
    EXPECT_FALSE(za().SequenceRunning()) << "the walk-out waited for the pop-up";
    EXPECT_EQ(za().MistakeCount(), 1);
    EXPECT_FALSE(Tiles().Contains(faller));
    EXPECT_EQ(za()._exitDestinationGroup->GetIndexOfController(faller), za().TilesOf(*faller).front());
    // Creature 0 and the faller walk out; the third was not placed and takes no slot.
    EXPECT_EQ(za()._exitDestinationGroup->CountFilledSlots(), 2);
}

TEST_F(ZerurAvedExit, QuittingOnAJourneyReportsTheWholePartyLeftBehindEvenWithNobodyWaiting) {
    Start(Party(3));
    PlaceEveryone();
    logs().Clear();
    QuitToMap();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    // On a journey, quitting with everyone placed still reports 0 departing and 3 left behind. The
    // same state in practice is reported as solved, as the cases below show.
    ExpectExitRecord(exits[0], kQuitKeys, "QUIT_TO_MAP", "0", "3");
}

// The expected numbers are text because the record is compared as text. appQuit changes the reason
// just while creatures wait: QUIT_GAME when set, QUIT_TO_MAP when not.
struct QuitCase {
    std::string name;
    bool everyonePlaced;
    bool appQuit;
    std::vector<std::string> keys;
    std::string reason, departing, leftBehind;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ZerurAvedPracticeQuit : public ZerurAvedTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(ZerurAvedPracticeQuit, APracticeQuitReportsTheEndOnceNobodyWaitsAndAQuitBefore) {
    const QuitCase& c = GetParam();
    StartPracticeAt(0, 3u);
    if (c.everyonePlaced)
        for (int i = 0; i < PartySize(); ++i) PutOn(View(i), RightTile(View(i)));
    logs().Clear();
    // Calls the logging directly instead of leaving the puzzle, so one call must yield exactly one
    // record.
    za().LogLocationQuit(c.appQuit);
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    ExpectExitRecord(exits[0], c.keys, c.reason, c.departing, c.leftBehind);
}

// The practice party has 16 creatures, so the two numbers are 16 and 0 when all are placed, and 0
// and 16 when none is.
INSTANTIATE_TEST_SUITE_P(
    Quits, ZerurAvedPracticeQuit,
    ::testing::Values(QuitCase{"SolvedToMap", true, false, kEndKeys, "SUCCESSFULLY_MOVED_ALL", "16", "0"},
                      QuitCase{"SolvedQuitGame", true, true, kEndKeys, "SUCCESSFULLY_MOVED_ALL", "16", "0"},
                      QuitCase{"WaitingToMap", false, false, kQuitKeys, "QUIT_TO_MAP", "0", "16"},
                      QuitCase{"WaitingQuitGame", false, true, kQuitKeys, "QUIT_GAME", "0", "16"}),
    wbn::testing::CaseName());

}  // namespace
