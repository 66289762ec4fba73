// Vivur Izudivur's leaving: the leave arrow with its exit cue and a second press, what the exit records
// and who stays behind, an empty party, and quitting through the map or the game in journey and practice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "tests/puzzles/VivurIzudivurFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::VivurIzudivurTest;

namespace {

// ---- Leaving ----

TEST_F(VivurIzudivurTest, TheArrowPlaysTheExitCueThenLeavesWithTheGuests) {
    // Party(6) gives creature i hair i % 4, so views 0 and 1 differ in hair and can each open a
    // column of their own at level 0.
    Start(0, Party(6));
    ASSERT_TRUE(DropAndSettle(View(0), Door(0, 0)));
    ASSERT_TRUE(DropAndSettle(View(1), Door(0, 1)));
    // Clears the records of the drops, so that what is read later comes from the leaving alone.
    logs().Clear();
    PressLeaveArrow();
    EXPECT_TRUE(hotel().ExitMusicInProgress());
    EXPECT_FALSE(hotel().DraggingOn());
    EXPECT_FALSE(hotel().Exited()) << "not before the cue has ended";
    ASSERT_TRUE(RunUntil([this] { return hotel().Exited(); }, 300));
    RunFrames(30);
    // After the exit the current party holds just the two guests, so its IDs are the ones expected
    // to have left; the other four of the 6 stay at camp.
    const std::vector<int> ids = dm().CurrentUserData()->currentParty.IDs();
    ExpectExitLeavesTheRestAtCamp("SUCCESSFULLY_MOVED_SOME", {ids.begin(), ids.end()}, 6);
    EXPECT_EQ(dm().CurrentUserData()->currentParty.CountParty(), 2);
}

TEST_F(VivurIzudivurTest, ASecondPressExitsAtOnceAndTheCuesEndDoesNothingMore) {
    Start(0, Party(3));
    ASSERT_TRUE(DropAndSettle(View(0), Door(0, 0)));
    logs().Clear();
    PressLeaveArrow();
    // No frame runs between the presses, so the record counted next comes from the second press
    // itself, not from the end of the cue.
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    // Long enough for the cue's end to come round; a count still at 1 shows that it does not exit
    // again.
    RunFrames(200);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

TEST_F(VivurIzudivurTest, WhenEveryoneIsInsideTheExitSaysAllMoved) {
    Start(0, Party(2));
    ASSERT_TRUE(DropAndSettle(View(0), Door(0, 0)));
    ASSERT_TRUE(DropAndSettle(View(1), Door(0, 1)));
    logs().Clear();
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return hotel().Exited(); }, 300));
    RunFrames(30);
    ASSERT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT)[0].Value("reason"), "SUCCESSFULLY_MOVED_ALL");
}

TEST_F(VivurIzudivurTest, AnEmptyPartyGetsTheLeaveArrowAtOnce) {
    // With nobody to move, no admission is needed to bring the arrow on, and none inside out of
    // none counts as all moved.
    Start(0, {});
    EXPECT_TRUE(Arrow());
    logs().Clear();
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return hotel().Exited(); }, 300));
    ASSERT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT)[0].Value("reason"), "SUCCESSFULLY_MOVED_ALL");
}

TEST_F(VivurIzudivurTest, LeavingByTheMapInAJourneyRecordsTheWholePartyLeftBehind) {
    Start(0, Party(5));
    ASSERT_TRUE(DropAndSettle(View(0), Door(0, 0)));
    logs().Clear();
    QuitToMap();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    // The guest already inside is not counted as departing: quitting to the map records 0 gone and
    // all 5 left behind.
    ExpectExitRecord(exits[0], {"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"}, "QUIT_TO_MAP",
                     "0", "5");
}

// keys is an ordered list. Both cases hold the same four keys, but the record after the day's end
// puts reason first.
struct QuitCase {
    const char* name;
    bool endDay;
    std::vector<std::string> keys;
    const char* reason;
};

class VivurIzudivurPracticeQuit : public VivurIzudivurTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(VivurIzudivurPracticeQuit, RecordsHowTheDayEndedOnceItIsOver) {
    const QuitCase& c = GetParam();
    StartPracticeAndPlay(0, 7);
    ASSERT_TRUE(DropAndSettle(View(0), Door(0, 0)));
    if (c.endDay) {
        // Column 4 now asks for hair 7, which no creature has, so each drop of view 1 is refused
        // and takes one from the day until the loop ends at 0.
        CloseColumn(4);
        while (hotel().TimeOfDay() > 0) ASSERT_TRUE(DropAndSettle(View(1), Door(0, 4)));
    }
    logs().Clear();
    shell().ActiveModule()->LogLocationQuit(true);
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    // Once the day is over the guest inside counts as departed, 1 and 15 of the 16; while it lasts
    // the same guest is left behind with the rest, 0 and 16.
    ExpectExitRecord(exits[0], c.keys, c.reason, c.endDay ? "1" : "0", c.endDay ? "15" : "16");
}

INSTANTIATE_TEST_SUITE_P(
    Quits, VivurIzudivurPracticeQuit,
    ::testing::Values(QuitCase{"while the day lasts", false,
                               {"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"}, "QUIT_GAME"},
                      QuitCase{"after the day", true,
                               {"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"},
                               "RAN_OUT_OF_TURNS_MOVED_SOME"}));

}  // namespace
