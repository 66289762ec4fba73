// Dezuvur Azer played in its scene: the start record once the wall is ready, the machine's attribute
// records, firing and the judging of hits, launches onto the wall with the catapult's refills, the
// puzzle's mends (owed launches, refills that cannot stall, an empty party, dots a ball hid, the
// leave arrow when the mud is out), win and loss, and the exit and quit records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "platform/draw/Animator.h"
#include "puzzles/dezuvur_azer/MudballLaunchProps.h"
#include "tests/puzzles/DezuvurAzerFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::DezuvurAzerTest;
using wbn::testing::ExpectExitRecord;
using wbn::testing::LoggedRecord;
using E = WBNLogEventType;

namespace {

// Both lists hold the same four keys and differ only in where the reason stands: first in the exit
// form, last in the quit form.
const std::vector<std::string> kExitKeys{"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"};
const std::vector<std::string> kQuitKeys{"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"};

// Builds the ball id from the tile's key, one digit each for colour, shape and fill, counted from
// one. A fill of 5 means none and is written as 0, so key (2, 4, 5) gives "350" and key (1, 2, 3)
// gives "234".
std::string IdOf(const DezuvurAzerTile& t) {
    const auto [c, s, f] = t.Key();
    return std::to_string(c + 1) + std::to_string(s + 1) + (f == 5 ? "0" : std::to_string(f + 1));
}

// ---- The start ----

TEST_F(DezuvurAzerTest, TheStartRecordComesOnceTheWallIsReadyAndNamesItsLayout) {
    StartJourney(Module::DezuvurAzer, 1, Party(5));
    // The count is taken straight after the start, while the wall is not yet initialized, so a
    // record written on entry would fail here.
    EXPECT_EQ(CountRecords(E::PUZZLE_START), 0) << "the wall still flickers";
    ASSERT_TRUE(RunUntil([this] { return da().Initialized(); }, 600));
    const auto starts = Records(E::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    const LoggedRecord& r = starts[0];
    // The whole list is compared, so the order of the keys counts as well as their names.
    EXPECT_EQ(r.Keys(),
              (std::vector<std::string>{"highestLevel", "numWumbelinsEntering", "wumbelinsEntering", "Data1", "Data2",
                                        "Data3", "Data4", "Data5", "Data6", "Data7", "Data8", "Data9"}));
    EXPECT_EQ(r.Value("numWumbelinsEntering"), "5");
    // The layout is drawn at random, so the expected texts are read from the live map and grid
    // instead of being written out. Data3 is "." because at level 1 the panels are bound to no
    // attribute.
    const DezuvurAzerAttributeMap& map = grid().AttributeMap();
    EXPECT_EQ(r.Value("Data1"), map.GetSolutionStringForDimension(MudballDimensions::Row));
    EXPECT_EQ(r.Value("Data2"), map.GetSolutionStringForDimension(MudballDimensions::Column));
    EXPECT_EQ(r.Value("Data3"), ".");
    EXPECT_EQ(r.Value("Data4"), grid().GetTraceHavenShiftString());
    EXPECT_NE(r.Value("Data4"), ".") << "level 1 shifts rows or columns";
    // The three dot counts follow the shift: tiles with 1 dot go to Data5, with 2 to Data6 and
    // with 3 to Data7.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(r.Value("Data" + std::to_string(4 + n)), grid().GetTileLocationsWithDots(n));
    EXPECT_EQ(r.Value("Data8"), ".");
    EXPECT_EQ(r.Value("Data9"), ".");
    const DezuvurAzerConfig& row = da().Config();
    EXPECT_EQ(row._attempts, 12) << "a party of five takes its own row";
    EXPECT_EQ(CountRecords(E::SELECT_MUDBALL_ATTRIBUTE), 0) << "the machine's first toggles are not the player's";
}

// The catapult holds three, so a party of three is seated by a single fill. That leaves the intro
// slots empty and writes one record naming all three.
TEST_F(DezuvurAzerTest, APartyOfThreeIsPlacedAndFillsTheCatapultAtOnce) {
    StartAndWaitForTheArrow(0, 3);
    EXPECT_EQ(Catapult().CountFilledSlots(), 3);
    EXPECT_EQ(Intro().CountFilledSlots(), 0);
    const auto ends = Records(E::ANIMATION_END);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Keys(),
              (std::vector<std::string>{"objectID", "instanceID", "location", "objectID2", "instanceID2", "location2",
                                        "objectID3", "instanceID3", "location3"}));
    const auto seated = Catapult().GetControllersForAll();
    // The first Wumbelin's keys carry no number and the later ones start at 2, so i = 0 reads
    // "objectID" and i = 1 reads "objectID2". The record lists the Wumbelins in seat order.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = i ? std::to_string(i + 1) : "";
        EXPECT_EQ(ends[0].Value("objectID" + n), seated[i]->Data()->ToTraceHavenString());
        EXPECT_EQ(ends[0].Value("instanceID" + n), "1");
        EXPECT_EQ(ends[0].Value("location" + n), "195");
    }
}

// ---- The machine's toggles ----

TEST_F(DezuvurAzerTest, TurningAToggleOnLogsTheBallBeforeAndAfterOnce) {
    StartAndWaitForTheArrow(0, 6);
    // Taking the current colour plus one, modulo 5, gives a toggle that is surely off whatever the
    // machine drew: colour 4 wraps to 0.
    const int color = static_cast<int>(machine().Color());
    // Read before the click, because the click changes the ball and with it the id.
    const std::string before = machine().BallToTraceHavenID();
    ClickColor((color + 1) % 5);
    ClickColor((color + 1) % 5);  // already on: nothing
    const auto picks = Records(E::SELECT_MUDBALL_ATTRIBUTE);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].Keys(), (std::vector<std::string>{"previousObjectID", "previousInstanceID", "objectID",
                                                         "instanceID", "location", "attributeType", "attributeValue"}));
    EXPECT_EQ(picks[0].Value("previousObjectID"), before);
    EXPECT_EQ(picks[0].Value("objectID"), machine().BallToTraceHavenID());
    // The first digit of a ball id is the colour counted from one, so the new colour can be
    // checked without knowing the shape.
    EXPECT_EQ(picks[0].Value("objectID").substr(0, 1), std::to_string((color + 1) % 5 + 1));
    EXPECT_EQ(picks[0].Value("previousInstanceID"), "1");
    EXPECT_EQ(picks[0].Value("location"), "195");
    EXPECT_EQ(picks[0].Value("attributeType"), "Color");
    EXPECT_EQ(picks[0].Value("attributeValue"), dezuvur::ColorName((color + 1) % 5));
    // A step of two, modulo 5, also lands on a value other than the current one. The log is not
    // cleared in between, so this pick is the second record.
    ClickShape((static_cast<int>(machine().Shape()) + 2) % 5);
    const auto more = Records(E::SELECT_MUDBALL_ATTRIBUTE);
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[1].Value("attributeType"), "Shape");
    EXPECT_EQ(more[1].Value("attributeValue"), dezuvur::ShapeName(static_cast<int>(machine().Shape())));
}

// ---- Hits ----

TEST_F(DezuvurAzerTest, AFirstHitOnDotsLaunchesThatManyOntoTheWall) {
    StartAndWaitForTheArrow(0, 16);
    DezuvurAzerTile* two = TileWith(2);
    ASSERT_NE(two, nullptr);
    // The hatch is kept for the launch animation check further down.
    const int hatch = two->_hatch;
    // The leave arrow is still off here, which gives the later check that it came on its meaning.
    EXPECT_FALSE(hud().arrowEnabled());
    FireAt(*two);
    EXPECT_FALSE(machine().ArrowOn()) << "one ball at a time";
    EXPECT_FALSE(machine().MachineButtonsOn());
    const auto launches = Records(E::LAUNCH_MUDBALL);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].Value("objectID"), IdOf(*two));
    EXPECT_EQ(launches[0].Value("instanceID"), "1");
    EXPECT_EQ(launches[0].Value("location"), "195");
    // This wait ends at the hit itself, before the launches it causes are over. The second wait
    // below covers the flights and the refill.
    ASSERT_TRUE(RunUntil([this] { return CountRecords(E::HIT_DOTS_TILE) == 1; }, 300));
    const LoggedRecord hit = Records(E::HIT_DOTS_TILE)[0];
    EXPECT_EQ(hit.Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "dots"}));
    EXPECT_EQ(hit.Value("location"), std::to_string(two->TraceHavenLocation));
    EXPECT_EQ(hit.Value("dots"), "2");
    ASSERT_TRUE(RunUntilSettled()) << logs().Dump();
    EXPECT_EQ(OnTheWall(), 2);
    EXPECT_TRUE(two->_hit);
    EXPECT_TRUE(hud().arrowEnabled()) << "the leave arrow comes on after the first series";
    Animator* boulder = da()._boulderController->animator();
    ASSERT_NE(boulder, nullptr);
    // Five hatches, 0 to 4, are spread over the range 0 to 1 in quarters, so hatch 3 gives 0.75.
    EXPECT_FLOAT_EQ(boulder->GetFloat("LaunchValue"), hatch * 0.25f);
    EXPECT_FLOAT_EQ(boulder->GetFloat("FallValue"), 0.5f) << "the second launch of the series, from the second seat";
    // Two of the three seated have flown, and thirteen of the sixteen were still waiting, so there
    // are enough to fill both empty seats.
    EXPECT_EQ(Catapult().CountFilledSlots(), 3) << "refilled";
    // One record comes from the first fill of the catapult and one from the refill after the two
    // launches.
    EXPECT_EQ(CountRecords(E::ANIMATION_END), 2);
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
}

TEST_F(DezuvurAzerTest, AMissIsExplainedAndASecondBallThereIsARepeat) {
    StartAndWaitForTheArrow(1, 16);
    DezuvurAzerTile* plain = TileWith(0);
    ASSERT_NE(plain, nullptr);
    // The verdict must be worked out before the shot. Landing marks the tile as targeted, and the
    // same call would then judge it a repeat and give no reason.
    const DezuvurAzerHit expected = DezuvurAzerController::JudgeHit(*plain, IdOf(*plain), grid());
    FireAt(*plain);
    ASSERT_TRUE(RunUntilSettled()) << logs().Dump();
    auto empties = Records(E::HIT_EMPTY_TILE);
    ASSERT_EQ(empties.size(), 1u);
    EXPECT_EQ(empties[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "reason"}));
    EXPECT_EQ(empties[0].Value("reason"), expected.reason);
    EXPECT_EQ(empties[0].Value("reason").find("FillColor"), std::string::npos) << "level 1 balls have no fill";
    EXPECT_TRUE(plain->_hasBeenTargeted);
    // The same tile and the same combination again: only the targeted mark left by the first ball
    // makes this one a repeat.
    FireAt(*plain);
    ASSERT_TRUE(RunUntilSettled()) << logs().Dump();
    const auto repeats = Records(E::HIT_REPEAT_TILE);
    ASSERT_EQ(repeats.size(), 1u);
    EXPECT_EQ(repeats[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location"}));
    EXPECT_EQ(repeats[0].Value("instanceID"), "2") << "the second ball of that kind";
    EXPECT_EQ(Records(E::LAUNCH_MUDBALL)[1].Value("instanceID"), "2");
    EXPECT_EQ(OnTheWall(), 0);
    // Mud is taken when a ball is formed, not when it is fired. Two balls were fired and a third
    // already sits on the machine, which makes three units.
    EXPECT_EQ(machine().GetMudLevel(), da().Config()._attempts - 3) << "each ball took one unit";
}

// ---- Mends ----

TEST_F(DezuvurAzerTest, LaunchesOwedBeyondTheSeatedWaitForTheNextRefill) {
    StartAndWaitForTheArrow(0, 16);
    ASSERT_EQ(Catapult().CountFilledSlots(), 3);
    // Five launches are owed with three seated. Three fly at once, two stay owed until the refill,
    // and then those two fly.
    da().LaunchWumbelins(5, 2);
    // All three conditions are needed: five on the wall, nothing still owed, and no launch
    // running.
    ASSERT_TRUE(
        RunUntil([this] { return OnTheWall() == 5 && da().WumbelinsToLaunch() == 0 && !da().Launching(); }, 3000))
        << logs().Dump();
    ASSERT_TRUE(RunUntilSettled()) << logs().Dump();
    EXPECT_EQ(OnTheWall(), 5);
    // Eleven of the sixteen are left, so the seats the last two gave up can be filled again.
    EXPECT_EQ(Catapult().CountFilledSlots(), 3);
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
}

TEST_F(DezuvurAzerTest, LaunchesNobodyIsLeftToTakeAreDroppedAndThePartyWins) {
    StartAndWaitForTheArrow(0, 2);
    // Three launches are asked of a party of two. Both fly, and the third has to be struck off, or
    // the owed count would stay at 1 and the puzzle would go on waiting for it.
    da().LaunchWumbelins(3, 0);
    ASSERT_TRUE(RunUntil([this] { return da().Finished(); }, 1500)) << logs().Dump();
    EXPECT_EQ(OnTheWall(), 2);
    EXPECT_EQ(da().WumbelinsToLaunch(), 0);
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
    EXPECT_FALSE(machine().ArrowOn()) << "won: nothing more to fire";
}

TEST_F(DezuvurAzerTest, ASeatWalkCalledOffStillEndsTheRefill) {
    // The start does not wait for the arrow here, because the walk to be cut short belongs to the
    // first fill.
    Start(0, 16);
    WumbelinController* walker = nullptr;
    // The condition also catches the walking body as it polls. A walker of another type casts to
    // null, so the wait goes on until a WumbelinController is found.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (auto* body : Catapult().GetControllersForAll())
                if (body->Walking()) walker = dynamic_cast<WumbelinController*>(body);
            return walker != nullptr;
        },
        900));
    // The walk stops before its end. The refill must still count that seat as done, or it would
    // stay under way and the arrow would not come on.
    walker->StopTweening();
    ASSERT_TRUE(RunUntil([this] { return !da().RefillUnderWay(); }, 900)) << logs().Dump();
    EXPECT_TRUE(machine().ArrowOn());
    // The interrupted walk must neither lose the record nor write it twice.
    EXPECT_EQ(CountRecords(E::ANIMATION_END), 1);
    EXPECT_FALSE(da().RefillUnderWay());
}

TEST_F(DezuvurAzerTest, ASeatWalkThatNeedsNoStepStillEndsTheRefill) {
    // The markers have to be moved before the first fill reaches them, so the scene is started
    // without waiting.
    StartJourney(Module::DezuvurAzer, 0, Party(16));
    // Every step and every seat where the hop lands: no walk onto a seat ever starts.
    const Vector3 step = da()._preJumpGroup->GetSlotPosition(0);
    // The position was read before the loop, because the first pass already writes to slot 0. All
    // three steps then share one point and all three seats another.
    for (int i = 0; i < 3; ++i) {
        da()._preJumpGroup->SlotAtIndex(i)->marker->transform()->SetPosition(step);
        Catapult().SlotAtIndex(i)->marker->transform()->SetPosition(step + Vector3(200, 40, 0));
    }
    // A refill that counted only finished walks would hang here, as there are none. The record
    // shows that it ended all the same.
    ASSERT_TRUE(RunUntil([this] { return CountRecords(E::ANIMATION_END) == 1; }, 900)) << logs().Dump();
    EXPECT_FALSE(da().RefillUnderWay());
    EXPECT_EQ(Catapult().CountFilledSlots(), 3);
    EXPECT_EQ(CountRecords(E::ANIMATION_END), 1);
    for (auto* body : Catapult().GetControllersForAll()) EXPECT_TRUE(da().Seated(body));
}

TEST_F(DezuvurAzerTest, AnEmptyPartyGetsTheLeaveArrowAndLeavesWithNobodyLost) {
    StartJourney(Module::DezuvurAzer, 0, {});
    ASSERT_TRUE(RunUntil([this] { return hud().arrowEnabled(); }, 600)) << logs().Dump();
    // A party of nobody gets the empty configuration row, which has no attempts.
    EXPECT_EQ(da().Config()._attempts, 0);
    // Time for a wrong verdict to show. With nobody in the party, "all on the wall" holds from the
    // start, and so does "no mud left", yet neither may end the puzzle.
    RunSeconds(6);
    EXPECT_FALSE(da().Finished()) << "nobody to win or lose with";
    logs().Clear();
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(E::PUZZLE_EXIT) > 0; }, 300));
    // Nobody left behind counts as having moved all, even though nobody departs either.
    ExpectExitRecord(Records(E::PUZZLE_EXIT)[0], kExitKeys, "SUCCESSFULLY_MOVED_ALL", "0", "0");
}

TEST_F(DezuvurAzerTest, DotsABallHidBeforeTheyCameStillLaunchAndAreLoggedAsDots) {
    StartAndWaitForTheArrow(2, 16);
    DezuvurAzerTile* one = TileWith(1);
    ASSERT_NE(one, nullptr);
    // Only the targeted mark is set and not the hit mark. Dots are judged by whether they have
    // launched, so this tile must still pay out.
    one->_hasBeenTargeted = true;  // as a ball that landed there during the flicker leaves it
    FireAt(*one);
    ASSERT_TRUE(RunUntilSettled()) << logs().Dump();
    EXPECT_EQ(CountRecords(E::HIT_REPEAT_TILE), 0);
    ASSERT_EQ(CountRecords(E::HIT_DOTS_TILE), 1);
    EXPECT_EQ(Records(E::HIT_DOTS_TILE)[0].Value("objectID"), IdOf(*one));
    EXPECT_EQ(IdOf(*one).back() == '0', false) << "level 2 balls carry their fill";
    EXPECT_EQ(OnTheWall(), 1);
}

TEST_F(DezuvurAzerTest, TheGaugeRisesOneLevelAStepAndTheFirstBallTakesOne) {
    StartJourney(Module::DezuvurAzer, 0, Party(4));
    MudballMachineCrystalController& gauge = *machine()._crystalController;
    std::vector<int> shown{gauge.ShownLevel()};  // the fill has taken its first step
    // A level is noted only when it changes, so the list holds the sequence of levels shown. A
    // jump of two would leave a gap and fail the comparison.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (gauge.ShownLevel() != shown.back()) shown.push_back(gauge.ShownLevel());
            return machine().ContainerFilled();
        },
        600));
    // The first ball may take its unit just after the container reports itself full, so one more
    // frame is run and sampled.
    RunFrames(1);
    if (gauge.ShownLevel() != shown.back()) shown.push_back(gauge.ShownLevel());
    std::vector<int> expected;
    // The expected sequence is 1 to 11, then 10 once the ball has been formed.
    for (int l = 1; l <= 11; ++l) expected.push_back(l);
    expected.push_back(10);
    EXPECT_EQ(shown, expected) << "a party of four fills eleven units, one a step, then forms a ball";
}

TEST_F(DezuvurAzerTest, OutOfMudBeforeAnyLaunchTheLeaveArrowComesOn) {
    StartAndWaitForTheArrow(0, 16);
    // Set after the arrow is on, so the first ball already exists and can be fired, but no second
    // one can be formed.
    machine()._crystalController->_level = 0;  // the ball on the machine is the last
    DezuvurAzerTile* plain = TileWith(0);
    ASSERT_NE(plain, nullptr);
    FireAt(*plain);
    ASSERT_TRUE(RunUntil([this] { return da().Finished(); }, 600)) << logs().Dump();
    EXPECT_TRUE(da().MudIsEmpty());
    EXPECT_TRUE(hud().arrowEnabled()) << "no launch series ever ended, yet the way on is open";
    EXPECT_FALSE(machine().ArrowOn());
    EXPECT_FALSE(machine().MachineButtonsOn());
    logs().Clear();
    PressLeaveArrow();
    // Waits for the whole party to be back in the save data, since nobody reached the wall.
    ASSERT_TRUE(RunUntil([this] { return dm().CurrentUserData()->creatorParty.CountParty() == 16; }, 300));
    ExpectExitRecord(Records(E::PUZZLE_EXIT)[0], kExitKeys, "RAN_OUT_OF_TURNS_MOVED_SOME", "0", "16");
}

// ---- Win, leaving, quitting ----

TEST_F(DezuvurAzerTest, EveryoneOnTheWallWinsAndLeavesTogether) {
    StartAndWaitForTheArrow(0, 3);
    // The ids are noted before leaving, to be compared with those who go.
    std::vector<int> ids;
    for (const auto& w : da().Wumbelins()) ids.push_back(w->id());
    // Two dots and then one make exactly three launches for three Wumbelins, so the win comes with
    // the second tile and not before.
    for (int dots : {2, 1}) {
        DezuvurAzerTile* tile = TileWith(dots);
        ASSERT_NE(tile, nullptr) << dots;
        FireAt(*tile);
        ASSERT_TRUE(RunUntil(
            [this] { return da().WumbelinsToLaunch() == 0 && !da().Launching() && !da().TileInFlight(); }, 1500));
        // Only the first pass waits for the machine to settle, because another shot follows. After
        // the second tile the game is won and the arrow stays off.
        if (dots == 2) {
            ASSERT_TRUE(RunUntilSettled()) << logs().Dump();
        }
    }
    ASSERT_TRUE(RunUntil([this] { return da().Finished(); }, 900)) << logs().Dump();
    EXPECT_EQ(OnTheWall(), 3);
    EXPECT_FALSE(machine().ArrowOn());
    logs().Clear();
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(E::PUZZLE_EXIT) > 0; }, 300));
    RunFrames(2);
    ExpectExitLeavesTheRestAtCamp("SUCCESSFULLY_MOVED_ALL", ids, 3);
}

TEST_F(DezuvurAzerTest, ASecondPressDuringTheCueExitsOnceWithThoseOnTheWall) {
    StartAndWaitForTheArrow(0, 16);
    DezuvurAzerTile* two = TileWith(2);
    ASSERT_NE(two, nullptr);
    FireAt(*two);
    ASSERT_TRUE(RunUntilSettled()) << logs().Dump();
    // Those on the wall before the press are the ones who must depart.
    std::vector<int> flown;
    for (int id : Wall().GetIdsForAll()) flown.push_back(id);
    ASSERT_EQ(flown.size(), 2u);
    logs().Clear();
    PressLeaveArrow();
    // Three frames are too short for the cue to end, so there is no record yet when the second
    // press comes.
    RunFrames(3);
    EXPECT_EQ(CountRecords(E::PUZZLE_EXIT), 0) << "the exit cue plays first";
    PressLeaveArrow();
    RunFrames(3);
    // Of the sixteen who came, the two on the wall leave and the other fourteen stay at camp.
    ExpectExitLeavesTheRestAtCamp("SUCCESSFULLY_MOVED_SOME", flown, 16);
}

TEST_F(DezuvurAzerTest, QuittingInAJourneyWritesTheQuitForm) {
    StartAndWaitForTheArrow(0, 6);
    logs().Clear();
    QuitToMap();
    const auto exits = Records(E::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    // Nobody has flown, so none depart and all six are left behind.
    ExpectExitRecord(exits[0], kQuitKeys, "QUIT_TO_MAP", "0", "6");
}

TEST_F(DezuvurAzerTest, QuittingPracticeOnceTheMudIsOutWritesHowItEnded) {
    StartPractice(Module::DezuvurAzer, 0, 3u);
    ASSERT_TRUE(RunUntil([this] { return da().Initialized() && machine().ArrowOn(); }, 900)) << logs().Dump();
    // Quitting with mud left writes the quit form. The same puzzle is then played on, without a
    // new start.
    QuitToMap();
    ASSERT_EQ(CountRecords(E::PUZZLE_EXIT), 1);
    ExpectExitRecord(Records(E::PUZZLE_EXIT)[0], kQuitKeys, "QUIT_TO_MAP", "0", "16");
    machine()._crystalController->_level = 0;
    FireAt(*TileWith(0));
    ASSERT_TRUE(RunUntil([this] { return da().Finished(); }, 600));
    // Without this the first record found would be the one from the earlier quit.
    logs().Clear();
    QuitToMap();
    // Once the puzzle has finished, the same quit action writes the exit form, with the reason
    // first and telling how it ended.
    ExpectExitRecord(Records(E::PUZZLE_EXIT)[0], kExitKeys, "RAN_OUT_OF_TURNS_MOVED_NONE", "0", "16");
}

}  // namespace
