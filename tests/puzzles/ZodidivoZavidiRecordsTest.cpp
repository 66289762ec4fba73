// Zodidivo Zavidi's records: the start record's rule, the drag records and their locations, the exit
// record of every ending with the ids left behind, the quit record of every state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "tests/puzzles/ZodidivoZavidiFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::LoggedRecord;
using wbn::testing::ZodidivoZavidiTest;

namespace {

// The two lists hold the same four keys and differ in where reason stands: first in an exit
// record, last in a quit record. Keys() is compared in order, so these lists show which of the two
// forms was written.
const std::vector<std::string> kExitKeys{"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"};
const std::vector<std::string> kQuitKeys{"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"};

// The rule's nine values follow the three party keys, and the order of all twelve is part of the
// check.
TEST_F(ZodidivoZavidiTest, PuzzleStartCarriesTheDrawnRuleAfterTheParty) {
    StartPractice(Module::ZodidivoZavidi, 3, 31u);
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    std::vector<std::string> keys{"highestLevel", "numWumbelinsEntering", "wumbelinsEntering"};
    for (int i = 1; i <= 9; ++i) keys.push_back("Data" + std::to_string(i));
    EXPECT_EQ(starts[0].Keys(), keys);
    const std::vector<std::string> data = zz().Rule().StartData();
    // The keys count from 1 and the vector from 0, so Data1 is compared with data[0] and Data9
    // with data[8].
    for (int i = 0; i < 9; ++i) EXPECT_EQ(starts[0].Value("Data" + std::to_string(i + 1)), data[static_cast<std::size_t>(i)]);
    EXPECT_NE(starts[0].Value("Data3"), ".");
    EXPECT_EQ(starts[0].Value("Data4"), ".");
}

// Both faces judge by the same criteria with opposite outcomes. The drag test further down relies
// on this when it takes a creature refused by one face to the other bridge.
TEST_F(ZodidivoZavidiTest, TheFacesShareTheRuleAndOnlyOneOfThemIsAllergic) {
    StartPractice(Module::ZodidivoZavidi, 2, 32u);
    EXPECT_NE(zz().UpperFace().Controller(), zz().LowerFace().Controller());
    // Together with the inequality above, this also settles the lower face: it takes the opposite
    // of upperAllergic.
    EXPECT_EQ(zz().UpperFace().Controller(), zz().Rule().upperAllergic);
    EXPECT_EQ(zz().UpperFace().Criteria(), zz().Rule().Criteria());
    EXPECT_EQ(zz().LowerFace().Criteria(), zz().Rule().Criteria());
}

// ---- Drags ----

TEST_F(ZodidivoZavidiTest, APickUpAndADropOnNothingAreRecordedAndTheCreatureGoesBackToItsSlot) {
    // No frames are run between the drop and the position checks, so the return to the slot has to
    // happen within the drop event itself.
    StartPractice(Module::ZodidivoZavidi, 0, 34u);
    WumbelinController* wc = Creature(true, true);
    ASSERT_TRUE(wc);
    const Vector3 home = wc->transform()->position();
    Pick(wc);
    EXPECT_EQ(wc->_body->sortingLayerName, "Foreground");
    // Stands in for the movement of a drag. The drop record must show 100 and -600, which means
    // that the position is logged as it was at the drop and not after the creature has been sent
    // home.
    wc->transform()->SetPosition({100, -600, 0});
    Drop(wc, nullptr);
    EXPECT_NEAR(wc->transform()->position().x, home.x, 0.01f);
    EXPECT_NEAR(wc->transform()->position().y, home.y, 0.01f);
    EXPECT_EQ(wc->_body->sortingLayerName, "Wumbelin");
    const auto lift = Records(WBNLogEventType::LIFT_OBJECT).at(0);
    EXPECT_EQ(lift.Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "cohortID", "Wumbelin_X",
                                                     "Wumbelin_Y"}));
    EXPECT_EQ(lift.Value("location"), "170");
    const auto drop = Records(WBNLogEventType::DROP_OBJECT).at(0);
    EXPECT_EQ(drop.Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                     "cohortID", "Wumbelin_X", "Wumbelin_Y"}));
    // A drop on nothing is logged at 170, the place of the pick-up, because the creature ends up
    // where it started.
    EXPECT_EQ(drop.Value("location"), "170");
    EXPECT_EQ(drop.Value("Wumbelin_X"), "100");
    EXPECT_EQ(drop.Value("Wumbelin_Y"), "-600");
}

// One trip from a holding area to the opposite bridge. The flag upper names the side that refused
// the creature, so pickedFrom is that side's holding area and droppedOn the other side's path: 182
// to 179, or 183 to 178.
struct DropCase {
    std::string name;
    bool upper;
    std::string pickedFrom, droppedOn;
};

// Runs the trip below once from each holding area.
class ZodidivoZavidiDrops : public ZodidivoZavidiTest, public ::testing::WithParamInterface<DropCase> {};

// The creature is refused on one bridge to get it into a holding area, and then carried to the
// other bridge.
TEST_P(ZodidivoZavidiDrops, ACreatureTakenFromAHoldingAreaToABridgeIsRecordedWithBothPlaces) {
    const DropCase& c = GetParam();
    StartPractice(Module::ZodidivoZavidi, 0, 35u);
    WumbelinController* wc = Creature(c.upper, false);
    ASSERT_TRUE(wc);
    PutOnBridge(wc, c.upper);
    ASSERT_TRUE(RunUntilQuiet());
    ASSERT_TRUE(RunUntilStill());
    // The first trip has logged a lift and a drop of its own. Without clearing them, at(0) would
    // return those instead of the second trip's.
    logs().Clear();
    // Back out of the holding area onto the other bridge, which lets it over.
    PutOnBridge(wc, !c.upper);
    EXPECT_EQ(Records(WBNLogEventType::LIFT_OBJECT).at(0).Value("location"), c.pickedFrom);
    const auto drop = Records(WBNLogEventType::DROP_OBJECT).at(0);
    EXPECT_EQ(drop.Value("previousLocation"), c.pickedFrom);
    EXPECT_EQ(drop.Value("location"), c.droppedOn);
    // The drag records are there as soon as the events are raised, but the creature changes groups
    // when it is judged, one frame later.
    RunFrames(1);
    EXPECT_FALSE(Holding(c.upper)->Contains(wc));
    EXPECT_TRUE(Exit(!c.upper)->Contains(wc));
}

INSTANTIATE_TEST_SUITE_P(ZodidivoZavidi, ZodidivoZavidiDrops,
                         ::testing::Values(DropCase{"FromUpperHoldingToLowerBridge", true, "182", "179"},
                                           DropCase{"FromLowerHoldingToUpperBridge", false, "183", "178"}),
                         wbn::testing::CaseName());

// ---- Exits ----

struct ExitCase {
    std::string name;
    // Ignored when everyone is set; the party's count is used in its place.
    int crossings;
    int mistakes;
    bool everyone;  // all of the party crosses
    std::string reason;
};

// Runs the exit test once for each way of ending listed below it.
class ZodidivoZavidiExits : public ZodidivoZavidiTest, public ::testing::WithParamInterface<ExitCase> {};

// Brings the puzzle to the wanted ending, leaves by the arrow, and compares the record and the
// travellers with the ids gathered on the way.
TEST_P(ZodidivoZavidiExits, TheExitRecordsHowItEndedAndLeavesTheOthersBehind) {
    const ExitCase& c = GetParam();
    StartJourney(Module::ZodidivoZavidi, 1, Wumbelin::GenerateRandomSetFreeplay(c.everyone ? 3 : 8));
    ASSERT_TRUE(RunUntil([&] { return zz().IntroWalkEnded(); }, 600));
    const int party = zz().WumbelinCount();
    std::vector<int> crossedIds;
    const int crossings = c.everyone ? party : c.crossings;
    for (int i = 0; i < crossings; ++i)
        if (WumbelinController* wc = Cross()) crossedIds.push_back(wc->Data()->id());
    // The mistakes come after the crossings because the sixth one brings the bridges down, and
    // nobody can be dragged from then on.
    for (int i = 0; i < c.mistakes; ++i) MakeMistake();
    // Gives a collapse time to finish and the arrow time to light before it is pressed.
    RunSeconds(3);
    ASSERT_TRUE(hud().arrowEnabled());
    logs().Clear();
    PressLeaveArrow();
    PressLeaveArrow();
    // Who crossed travels on; everyone else is back at the camp.
    ExpectExitLeavesTheRestAtCamp(c.reason, crossedIds, party);
}

// A collapse with nobody across is not listed, since the arrow stays off then and this way out is
// closed. The quit cases below cover that ending.
INSTANTIATE_TEST_SUITE_P(ZodidivoZavidi, ZodidivoZavidiExits,
                         ::testing::Values(ExitCase{"SomeCrossed", 2, 1, false, "SUCCESSFULLY_MOVED_SOME"},
                                           ExitCase{"AllCrossed", 0, 0, true, "SUCCESSFULLY_MOVED_ALL"},
                                           ExitCase{"CollapsedAfterACrossing", 1, 6, false,
                                                    "RAN_OUT_OF_TURNS_MOVED_SOME"}),
                         wbn::testing::CaseName());

// Pressing the arrow sends the crossed creatures to the off-screen group and closes both zones at
// once, while the exit record follows about two seconds later.
TEST_F(ZodidivoZavidiTest, LeavingWalksTheCrossedOffScreenStopsDraggingAndExitsAfterTheCue) {
    StartPractice(Module::ZodidivoZavidi, 0, 36u);
    Cross();
    Cross();
    dm().SetSFX(false);
    PressLeaveArrow();
    DestinationGroup* out = zz()._offscreenExitDestinationGroup.get();
    EXPECT_EQ(out->CountFilledSlots(), 2);
    EXPECT_FALSE(Zone(true)->DropEnabled());
    EXPECT_FALSE(Zone(false)->DropEnabled());
    for (auto& v : zz().Views()) {
        // The check covers those staying behind, so creatures already assigned to the off-screen
        // group are passed over.
        if (!out->Contains(v.get())) {
            EXPECT_FALSE(v->Draggable());
        }
    }
    // Brackets the delay: no record after 1.9 seconds, exactly one after 2.1.
    RunSeconds(1.9);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
    RunSeconds(0.2);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

// The first crossing lights the arrow, so the party can leave while a second creature is still on
// the bridge.
TEST_F(ZodidivoZavidiTest, ACreatureMidCrossingWhenThePartyLeavesKeepsToTheBridge) {
    StartPractice(Module::ZodidivoZavidi, 0, 37u);
    Cross();
    WumbelinController* late = Creature(true, true);
    // Remembers which bridge is used, because the height limits below are measured from that
    // bridge's zone.
    bool upper = true;
    if (!late) {
        late = Creature(false, true);
        upper = false;
    }
    ASSERT_TRUE(late);
    const float bridgeY = Zone(upper)->transform()->position().y;
    PutOnBridge(late, upper);
    // Enough frames for the creature to be judged and set off, and few enough that it is still
    // crossing when the arrow is pressed.
    RunFrames(5);
    ASSERT_EQ(zz().Crossing(), late);
    PressLeaveArrow();
    ASSERT_TRUE(zz()._offscreenExitDestinationGroup->Contains(late));
    // The walk-out does not pull it off the bridge: it keeps to the deck (a bobbing walk over a
    // sagging line) and on to the far side while it crosses.
    float lastX = late->transform()->position().x;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        const Vector3 at = late->transform()->position();
        // The limits are relative to the zone's height: with the zone at y = 100, the creature may
        // be anywhere from 55 to 110. Comparing x with the previous frame allows a pause but no
        // step backwards.
        EXPECT_GE(at.y, bridgeY - 45) << i;
        EXPECT_LE(at.y, bridgeY + 10) << i;
        EXPECT_GE(at.x, lastX) << i;
        lastX = at.x;
    }
}

// ---- Quitting ----

struct QuitCase {
    std::string name;
    bool practice;
    // As with the exits, this number is not used when everyone is set.
    int crossings;
    int mistakes;
    bool everyone;
    // The expected key order, which shows whether the quit form or the exit form was written.
    std::vector<std::string> keys;
    std::string reason;
};

// Runs the quit test once per combination of mode and progress.
class ZodidivoZavidiQuits : public ZodidivoZavidiTest, public ::testing::WithParamInterface<QuitCase> {};

// Quitting practice after the puzzle has ended is recorded like an exit, with the real outcome.
// Quitting an unfinished practice, or a journey even after its collapse, is recorded as
// QUIT_TO_MAP.
TEST_P(ZodidivoZavidiQuits, TheQuitRecordFollowsTheModeAndHowFarThePuzzleGot) {
    const QuitCase& c = GetParam();
    if (c.practice)
        StartPractice(Module::ZodidivoZavidi, 0, 38u);
    else
        StartJourney(Module::ZodidivoZavidi, 0, Wumbelin::GenerateRandomSetFreeplay(16));
    ASSERT_TRUE(RunUntil([&] { return zz().IntroWalkEnded(); }, 600));
    const int party = zz().WumbelinCount();
    const int crossings = c.everyone ? party : c.crossings;
    for (int i = 0; i < crossings; ++i) Cross();
    for (int i = 0; i < c.mistakes; ++i) MakeMistake();
    // MakeMistake() returns when the clips stand still, and the collapse comes after that, so a
    // few frames are needed before the puzzle counts as ended.
    RunFrames(3);
    logs().Clear();
    QuitToMap();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Keys(), c.keys);
    EXPECT_EQ(exits[0].Value("reason"), c.reason);
    // The reason also decides the numbers. In the quit form nobody departs and the whole party is
    // left behind, even if some had crossed: one across from a party of 16 gives 0 and 16. In the
    // exit form, two across gives 2 and the party less 2.
    const bool quitForm = c.reason == "QUIT_TO_MAP";
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), quitForm ? "0" : std::to_string(zz().WumbelinsCrossed()));
    EXPECT_EQ(exits[0].Value("leftBehindCount"),
              std::to_string(quitForm ? party : party - zz().WumbelinsCrossed()));
}

INSTANTIATE_TEST_SUITE_P(
    ZodidivoZavidi, ZodidivoZavidiQuits,
    ::testing::Values(QuitCase{"JourneyAfterACollapse", false, 1, 6, false, kQuitKeys, "QUIT_TO_MAP"},
                      QuitCase{"PracticeStillPlaying", true, 1, 2, false, kQuitKeys, "QUIT_TO_MAP"},
                      QuitCase{"PracticeCollapsedWithNobodyAcross", true, 0, 6, false, kExitKeys,
                               "RAN_OUT_OF_TURNS_MOVED_NONE"},
                      QuitCase{"PracticeCollapsedWithSomeAcross", true, 2, 6, false, kExitKeys,
                               "RAN_OUT_OF_TURNS_MOVED_SOME"},
                      QuitCase{"PracticeAfterEveryoneCrossed", true, 0, 0, true, kExitKeys,
                               "SUCCESSFULLY_MOVED_ALL"}),
    wbn::testing::CaseName());

TEST_F(ZodidivoZavidiTest, QuittingTheGameInJourneyModeSaysSo) {
    StartJourney(Module::ZodidivoZavidi, 0, Wumbelin::GenerateRandomSetFreeplay(4));
    logs().Clear();
    // Called directly with true to get the record for leaving the game, whose reason differs from
    // the QUIT_TO_MAP written on the way to the map.
    zz().LogLocationQuit(true);
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT).at(0).Value("reason"), "QUIT_GAME");
}

}  // namespace
