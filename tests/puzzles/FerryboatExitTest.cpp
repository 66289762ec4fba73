// The Ferryboat's endings: the departure and its boat, the exit record and report for each ending,
// one exit however often the arrow is pressed, and the quit records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "puzzles/ferryboat/FerryboatController.h"
#include "tests/puzzles/FerryboatFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::FerryboatTest;
using wbn::testing::ExpectExitRecord;
using wbn::testing::LoggedRecord;

namespace {

// Brings departures and quits to their end, then compares the one exit record with the expected
// reason and counts. Two tables feed the parameterised tests, a row for each ending or quit, and
// the plain tests between them cover the dock count, the boat's movement and repeated presses. A
// party is seated first, then the arrow or a quit ends the visit, and the log is read last.
// Expected counts are text because record values are compared as strings.
struct EndingCase {
    std::string name;
    int friends;
    int strangers;
    // Must not exceed friends: views follow party order with friends first, so a larger number
    // would put a stranger beside them and bring a rejection.
    int seated;  // friends seated, one to a seat from seat 0
    std::string reason;
    std::string departing;
    std::string leftBehind;
};

class FerryboatEnding : public FerryboatTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(FerryboatEnding, SailsWithTheSeatedAndRecordsAndReportsWhoStays) {
    const EndingCase& c = GetParam();
    Start(Party(c.friends, c.strangers));
    for (int i = 0; i < c.seated; ++i) SitOn(View(i), i);
    std::vector<int> staying;
    // Ids are copied before the arrow is pressed, so the party check at the end needs no view.
    // With 8 friends, 4 strangers and 5 seated, i runs from 5 to 11.
    for (int i = c.seated; i < c.friends + c.strangers; ++i) staying.push_back(View(i)->Data()->id());
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return ferry().Exited(); }, 900));
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    ExpectExitRecord(exits[0], {"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"}, c.reason,
                     c.departing, c.leftBehind);
    // Those who stayed went back to the camp the party set out from.
    RunFrames(2);
    const TravelParty& party = dm().CurrentUserData()->currentParty;
    for (int id : staying) EXPECT_FALSE(party.Contains(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Ferryboat, FerryboatEnding,
    ::testing::Values(EndingCase{"EverybodyAboard", 16, 0, 16, "SUCCESSFULLY_MOVED_ALL", "16", "0"},
                      EndingCase{"SomeOnTheDock", 8, 4, 5, "SUCCESSFULLY_MOVED_SOME", "5", "7"},
                      EndingCase{"OneAboard", 1, 3, 1, "SUCCESSFULLY_MOVED_SOME", "1", "3"}),
    wbn::testing::CaseName());

TEST_F(FerryboatTest, TheLostAreTheDockThenTheCreaturesPutDownBesideIt) {
    Start(Party(4, 0));
    SitOn(View(0), 0);
    Pick(View(1));
    View(1)->transform()->SetPosition((Intro().GetSlotPosition(1) + Intro().GetSlotPosition(6)) * 0.5f);
    Drop(View(1), DockTarget());
    // Without this the count would prove little: 2 in the party plus 1 on the dock makes 3, but so
    // would 3 in the party.
    ASSERT_TRUE(Dock().Contains(View(1)));
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return ferry().Exited(); }, 900));
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT).back().Value("leftBehindCount"), "3");
}

TEST_F(FerryboatTest, AtPushOffTheBoatSailsWithTheSeatedAtItsSpeedEachFrame) {
    Start(Party(4, 0));
    SitOn(View(0), 0);
    SitOn(View(1), 1);
    PressLeaveArrow();
    EXPECT_FALSE(ferry().DraggingOn());
    // The seated become children of the boat's container at the press, so moving it carries them;
    // the others hang from the ferry and stay put.
    EXPECT_EQ(View(0)->transform()->parent(), ferry()._boatContainer->transform());
    EXPECT_EQ(View(2)->transform()->parent(), ferry().transform());
    ASSERT_TRUE(RunUntil([this] { return ferry().BoatIsMoving(); }, 300));
    const float boat = ferry()._boatContainer->transform()->position().x;
    const float seated = View(0)->transform()->position().x;
    const float dock = View(2)->transform()->position().x;
    RunFrames(10);
    EXPECT_FLOAT_EQ(ferry()._boatContainer->transform()->position().x, boat + 10 * ferry()._boatTravelSpeed);
    EXPECT_FLOAT_EQ(View(0)->transform()->position().x, seated + 10 * ferry()._boatTravelSpeed);
    EXPECT_FLOAT_EQ(View(2)->transform()->position().x, dock);
}

TEST_F(FerryboatTest, TheBoatsSpeedIsPerFrameWhateverTheFramesLength) {
    Start(Party(2, 0));
    SitOn(View(0), 0);
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return ferry().BoatIsMoving(); }, 300));
    // Set once the boat is moving, in units per frame. One second is 30 frames here, so 30 * 1.5 =
    // 45, where a speed scaled by frame time would give about 1.5. The tolerance of 1.6 allows one
    // frame more or less.
    ferry()._boatTravelSpeed = 1.5f;
    const float boat = ferry()._boatContainer->transform()->position().x;
    RunSeconds(1);
    EXPECT_NEAR(ferry()._boatContainer->transform()->position().x, boat + 45, 1.6f);
}

TEST_F(FerryboatTest, ASecondPressDuringTheDepartureExitsOnceAndTheCaptainsEndAddsNothing) {
    Start(Party(4, 0));
    SitOn(View(0), 0);
    PressLeaveArrow();
    RunFrames(10);
    PressLeaveArrow();
    // No frame runs after the second press, so the exit must be there already, without waiting for
    // the departure to play out.
    EXPECT_TRUE(ferry().Exited());
    PressLeaveArrow();
    RunSeconds(8);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

// ---- Quitting ----

struct QuitCase {
    std::string name;
    bool practice;
    bool everybodySeated;
    bool appQuit;
    std::vector<std::string> keys;
    std::string reason;
    std::string departing;
    std::string leftBehind;
};

class FerryboatQuit : public FerryboatTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(FerryboatQuit, RecordsTheQuitOrHowThePracticeEnded) {
    const QuitCase& c = GetParam();
    if (c.practice) {
        StartPractice(Module::Ferryboat, 0, 5u);
        ASSERT_TRUE(RunUntil([this] { return ferry().DraggingOn(); }, 900));
    } else {
        Start(Party(16, 0));
    }
    const int seated = c.everybodySeated ? 16 : 15;
    // Seated as the test needs them, whatever the seat rule would say of the practice party.
    for (int i = 0; i < seated; ++i) {
        // Moves creatures between the groups directly, without pick-up and drop events, so no
        // seating is judged. Removing first keeps a creature out of two groups at once.
        Intro().Remove(View(i));
        Seats().AddToSlot(View(i), i);
    }
    ASSERT_EQ(ferry().WumbelinCount(), 16);
    if (c.appQuit)
        shell().ActiveModule()->LogLocationQuit(true);
    else
        QuitToMap();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    ExpectExitRecord(exits[0], c.keys, c.reason, c.departing, c.leftBehind);
}

// Both lists hold the same four keys; the place of reason, last here and first below, tells a quit
// record from an ending's.
const std::vector<std::string> kQuitKeys{"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"};
const std::vector<std::string> kEndKeys{"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"};

// Only a practice with all sixteen seated counts as an ending, whichever way it is left. With 15
// seated it is a quit, and so is a journey even with everybody seated; quits report 0 departing
// and 16 left behind.
INSTANTIATE_TEST_SUITE_P(
    Ferryboat, FerryboatQuit,
    ::testing::Values(
        QuitCase{"JourneyToTheMap", false, true, false, kQuitKeys, "QUIT_TO_MAP", "0", "16"},
        QuitCase{"JourneyQuittingTheGame", false, false, true, kQuitKeys, "QUIT_GAME", "0", "16"},
        QuitCase{"PracticeWithOneOnTheDock", true, false, false, kQuitKeys, "QUIT_TO_MAP", "0", "16"},
        QuitCase{"PracticeWithEverybodySeated", true, true, false, kEndKeys, "SUCCESSFULLY_MOVED_ALL", "16", "0"},
        QuitCase{"PracticeWithEverybodySeatedQuittingTheGame", true, true, true, kEndKeys, "SUCCESSFULLY_MOVED_ALL",
                 "16", "0"}),
    wbn::testing::CaseName());

}  // namespace
