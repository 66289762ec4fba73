// Zozuzidivure Redid's play on a board of the test's: a launch from a pad to the exit with its records, a
// drop on nothing, a waiting area and a relaunch from it, a void, the start record, a small party's walk-in,
// and solver plans played through the real scene on shipped levels until every creature is home, to the level's
// own theme.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/input/Physics2D.h"
#include "shell/MusicController.h"
#include "tests/puzzles/ZozuzidivureRedidFixture.h"
#include "tests/puzzles/ZozuzidivureRedidSolver.h"

using namespace wbn;
using namespace wbn::platform;
using namespace wbn::testing;

namespace {

// An exit lane (row 4), a void lane (row 8), an upper-left cushion up column 6 and a lower-right one on row 2.
const std::string kBoard = R"(
    {"_x": 0, "_y": 4, "_tileType": "Start", "_right": true, "_sortingIndex": 10},
    {"_x": 0, "_y": 8, "_tileType": "Start", "_right": true, "_sortingIndex": 10},
    {"_x": 6, "_y": 12, "_tileType": "Start", "_up": true, "_sortingIndex": 10},
    {"_x": 0, "_y": 2, "_tileType": "Start", "_right": true, "_sortingIndex": 10},
    {"_x": 12, "_y": 4, "_tileType": "Exit"}, {"_x": 8, "_y": 8, "_tileType": "Abyss"},
    {"_x": 6, "_y": 6, "_tileType": "Exit", "_puzzleExitType": "UpperLeft"},
    {"_x": 12, "_y": 2, "_tileType": "Exit", "_puzzleExitType": "BottomRight"},
    {"_x": 10, "_y": 11, "_tileType": "Directional", "_up": true, "_alt1": true},
    {"_x": 11, "_y": 11, "_tileType": "Directional", "_up": true, "_alt2": true},
    {"_x": 10, "_y": 9, "_tileType": "Exit"}, {"_x": 11, "_y": 9, "_tileType": "Exit"})";

// Numbers the cells row by row from 1, thirteen to a row: (0, 4) is 0 + 52 + 1 = 53 and (8, 8) is
// 8 + 104 + 1 = 113. With x and y from 0 to 12 the highest is 169, so the places off the board
// that the records below call 170, 171, 209 and 210 cannot be mistaken for cells.
int Cell(int x, int y) { return x + 13 * y + 1; }

class ZozuzidivureRedidPlayTest : public ZozuzidivureRedidTest {
protected:
    // Five creatures by default, so that after one launch there are still others to launch. Checks
    // on the leave arrow and on the number in play rely on that.
    void StartBoard(std::vector<std::string> party = {"1111", "2222", "3333", "4444", "5555"}) {
        StartOnBoard(kBoard, "PlayBoard", party);
    }
};

TEST_F(ZozuzidivureRedidPlayTest, ACreatureLaunchedFromAPadFloatsToTheExitAndLightsTheLeaveArrow) {
    StartBoard();
    WumbelinController* wc = View(0);
    ZozuzidivureRedidTilePlatformButton* pad = PadAt(0, 4);
    EXPECT_FALSE(hud().arrowEnabled());
    Launch(wc, 0, 4);
    const auto drops = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                         "cohortID", "Wumbelin_X", "Wumbelin_Y"}));
    // 170 is where a creature is recorded before its first launch; the test of a drop on nothing
    // expects the same number as the place it returns to.
    EXPECT_EQ(drops[0].Value("previousLocation"), "170");
    EXPECT_EQ(drops[0].Value("location"), std::to_string(Cell(0, 4)));
    EXPECT_FALSE(pad->DropTarget()->DropEnabled()) << "a pad that launches takes nobody else";
    EXPECT_FALSE(wc->Draggable());
    // The creature does not sit on the pad's own position but DROP_DROP below it, within a small
    // tolerance for float rounding.
    EXPECT_NEAR(At(wc).y, pad->transform()->position().y - ZozuzidivureRedidController::DROP_DROP, 1e-3);
    ASSERT_EQ(zz().FloatingWumbelins().size(), 1u);
    const auto flight = zz().FloatingWumbelins()[0];
    // The pad is at column 0, so the flight begins at column 0 + 2 = 2.
    EXPECT_EQ(flight->coord.x, 2) << "a right pad's bubble starts two cells on";
    EXPECT_FALSE(flight->moving) << "not before the launch has blown it into its bubble";
    ASSERT_TRUE(RunUntil([&] { return flight->moving; }, 300)) << logs().Dump();
    EXPECT_TRUE(pad->DropTarget()->DropEnabled()) << "the pad takes the next once its launch has ended";
    // Asserted first, because a missing bubble would also differ from the flight's bubble and let
    // the next check pass for the wrong reason.
    ASSERT_NE(pad->Bubble(), nullptr);
    EXPECT_NE(pad->Bubble(), flight->bubble.get()) << "a fresh bubble waits on the pad";
    ASSERT_TRUE(RunUntilRest()) << logs().Dump();
    const auto accepted = Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                            "cohortID"}));
    // The exit is at column 12, so the last cell before it is (11, 4), number 11 + 52 + 1 = 64.
    // The arrival is recorded as a move from there to 171, the exit, and not to the exit tile's
    // own cell number.
    EXPECT_EQ(accepted[0].Value("previousLocation"), std::to_string(Cell(11, 4)));
    EXPECT_EQ(accepted[0].Value("location"), "171");
    EXPECT_EQ(zz().LocationOf(wc), WumbelinLocation::Exit);
    EXPECT_EQ(zz().FinishedCount(), 1);
    EXPECT_TRUE(hud().arrowEnabled());
    ASSERT_EQ(zz().SuccessfulWumbelins().size(), 1u);
    // Compares the pointers, so it must be the very creature that was launched and not just one
    // with the same looks.
    EXPECT_EQ(zz().SuccessfulWumbelins()[0].get(), wc);
    EXPECT_TRUE(zz()._exitGroup->Contains(wc));
}

TEST_F(ZozuzidivureRedidPlayTest, ACreatureLetGoOverNothingGoesBackToItsPlace) {
    StartBoard();
    WumbelinController* wc = View(1);
    const Vector3 home = At(wc);
    Pick(wc);
    // Moved well away first; without this the position check below would hold even if nothing were
    // put back.
    wc->transform()->SetPosition({300, 300, 0});
    // A null target stands for letting go over nothing.
    Drop(wc, nullptr);
    // Only x and y are compared, so depth may differ after the return.
    EXPECT_EQ(At(wc).xy().x, home.x);
    EXPECT_EQ(At(wc).xy().y, home.y);
    const auto drops = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].Value("location"), "170");
    EXPECT_TRUE(zz().FloatingWumbelins().empty());
}

TEST_F(ZozuzidivureRedidPlayTest, ACreatureThatLandsUpperLeftWaitsThereAndCanBeLaunchedAgain) {
    StartBoard();
    WumbelinController* wc = View(2);
    // The pad at (6, 12) points up, and column 6 leads to the exit tile at (6, 6). Its UpperLeft
    // type makes it a waiting area, so the creature lands without being home.
    Launch(wc, 6, 12);
    ASSERT_TRUE(RunUntilRest()) << logs().Dump();
    const auto accepted = Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].Value("location"), "209");
    EXPECT_EQ(zz().LocationOf(wc), WumbelinLocation::UpperLeft);
    EXPECT_TRUE(zz()._upperLeftGroup->Contains(wc));
    EXPECT_TRUE(wc->Draggable());
    EXPECT_FALSE(hud().arrowEnabled()) << "nobody is at the exit, and others can still be launched";
    // From here index 0 of each record list belongs to the second launch.
    logs().Clear();
    Pick(wc);
    const auto lift = Records(WBNLogEventType::LIFT_OBJECT);
    ASSERT_EQ(lift.size(), 1u);
    EXPECT_EQ(lift[0].Value("location"), "209");
    // A creature lifted from the waiting area is confined to that area's drag box; the left edges
    // are compared to show that the right box was taken.
    const Rect area = zz()._upperLeftDragBox->GetComponent<Collider2D>()->bounds().ToRect();
    EXPECT_EQ(wc->DragRect().x, area.x);
    Drop(wc, PadAt(0, 4)->DropTarget());
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT)[0].Value("previousLocation"), "209");
    // Checked before the flight is run, so it is the drop itself that removes the creature from
    // the group, not its later arrival.
    EXPECT_FALSE(zz()._upperLeftGroup->Contains(wc)) << "it left its waiting group";
    ASSERT_TRUE(RunUntilRest()) << logs().Dump();
    EXPECT_EQ(zz().LocationOf(wc), WumbelinLocation::Exit);
}

TEST_F(ZozuzidivureRedidPlayTest, ALandingLowerRightRecordsTheSecondWaitingArea) {
    StartBoard();
    // The row 2 lane ends at (12, 2), an exit tile of type BottomRight, which is recorded as 210
    // where the upper-left area is 209.
    Launch(View(0), 0, 2);
    ASSERT_TRUE(RunUntilRest()) << logs().Dump();
    EXPECT_EQ(Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED)[0].Value("location"), "210");
    EXPECT_TRUE(zz()._lowerRightGroup->Contains(View(0)));
    logs().Clear();
    Pick(View(0));
    EXPECT_EQ(Records(WBNLogEventType::LIFT_OBJECT)[0].Value("location"), "210");
}

TEST_F(ZozuzidivureRedidPlayTest, ACreatureThatFloatsIntoAVoidIsLostWithItsRecord) {
    StartBoard();
    WumbelinController* wc = View(3);
    Launch(wc, 0, 8);
    // The record comes before the creature's view is gone, so this waits for the record alone and
    // the disappearance is awaited separately further down.
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::WUMBELIN_EJECTED) == 1; }, 600));
    const auto lost = Records(WBNLogEventType::WUMBELIN_EJECTED);
    EXPECT_EQ(lost[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "reason", "cohortID"}));
    EXPECT_EQ(lost[0].Value("location"), std::to_string(Cell(8, 8)));
    // The reason repeats the cell number after its prefix: the void at (8, 8) gives Fall_113.
    EXPECT_EQ(lost[0].Value("reason"), "Fall_" + std::to_string(Cell(8, 8)));
    EXPECT_EQ(zz().WumbelinsInPlay(), 4);
    ASSERT_TRUE(RunUntil([this] { return View(3) == nullptr; }, 300)) << "the swirl takes the creature away";
    // Two counts part ways here: of five creatures four are in play, yet the views to be left
    // behind still number five.
    EXPECT_EQ(zz().WumbelinViews().size(), 5u) << "a lost creature is still left behind";
}

TEST_F(ZozuzidivureRedidPlayTest, TheStartRecordListsTheBoardAndTheRoles) {
    UseAssets({Asset(kBoard, "Template1", "PlayBoard")});
    UseParty({"1111", "2222", "3333"});
    Start();
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    const LoggedRecord& r = starts[0];
    EXPECT_EQ(r.Value("numWumbelinsEntering"), "3");
    EXPECT_EQ(r.Value("wumbelinsEntering"), "w1111_w2222_w3333");
    // The board has one void, so its cell is the whole list: WORMHOLES_113.
    EXPECT_EQ(r.Value("Data1"), "WORMHOLES_" + std::to_string(Cell(8, 8)));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the value open.
    EXPECT_EQ(r.Value("Data2").rfind("STATIC_ARROWS", 0), 0u);
    EXPECT_EQ(r.Value("Data3"), "CHANGING_ARROWS_0");
    EXPECT_EQ(r.Value("Data4"), "SPARKLING_LIGHTS_0");
    // This board has no switch or other such tile, so these lists are written as a bare 0 and not
    // left out.
    EXPECT_EQ(r.Value("Data5"), "COLORED_TRIGGER_GRIDS_0");
    for (const char* key : {"Data6", "Data7", "Data8", "Data9"}) EXPECT_FALSE(r.Value(key).empty()) << key;
    const std::string roles = r.Value("Data10");
    // Only the labels and their places are checked, KEY first and ALT1 and ALT2 after a comma; the
    // values themselves are not pinned.
    EXPECT_EQ(roles.rfind("KEY=", 0), 0u) << roles;
    EXPECT_NE(roles.find(",ALT1="), std::string::npos);
    EXPECT_NE(roles.find(",ALT2="), std::string::npos);
}

TEST_F(ZozuzidivureRedidPlayTest, APartyOfThreeWalksInWholeAndTheLastCannotBeLiftedBeforeItArrives) {
    UseAssets({Asset(kBoard, "Template1", "PlayBoard")});
    UseParty({"1111", "2222", "3333"});
    Start();
    // Compared straight after the start and before the walk-in is waited for. A creature placed
    // directly in its slot would already have the slot's x.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(At(View(i)).x, zz()._introDestinationGroup->GetSlotPosition(i).x) << "nobody is snapped in";
    WaitForTheWalkIn();
    // One record stands for the whole party's walk-in, not one for each creature.
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(View(i)->Draggable()) << i;
}

// The solver's plan for the board the scene drew, played through the scene as a child would: every creature of
// the party comes home.
class ZozuzidivureRedidReplayTest : public ZozuzidivureRedidTest,
                                    public ::testing::WithParamInterface<std::pair<int, std::uint32_t>> {};

TEST_P(ZozuzidivureRedidReplayTest, ASolverPlanPlayedOnAShippedLevelBringsEveryoneHome) {
    const auto [level, seed] = GetParam();
    // The seed fixes the random draw, so a failing level and seed can be run again with the same
    // result.
    Start(level, seed);
    WaitForTheWalkIn();
    ASSERT_NE(zz().LoadedAsset(), nullptr) << logs().Dump();
    // Copied from the scene in its own order, because the plan names creatures by index and View
    // is asked with that same index below.
    PoolCreatures party(zz().Wumbelins().begin(), zz().Wumbelins().end());
    // The solver gets the board as loaded together with the role values the scene's rules give for
    // the drawn asset. With other values it would plan for different arrows from those the
    // creatures meet.
    const ZozuzidivureRedidSolver solver(*zz().LoadedAsset(),
                                         zz().Rules().RoleValues(zz().DrawnAsset()->_solutionAlgorithm));
    const auto plan = solver.Solve(party);
    ASSERT_TRUE(plan.solved) << zz().LoadedAsset()->name << ": " << plan.why;
    // Launches are played strictly in plan order, each one waited out before the next. Flights
    // therefore never overlap, which fits the expected 0 collisions at the end.
    for (const auto& launch : plan.plan) {
        // A launch holds an index into the solver's own pad list; the coordinates found there pick
        // the pad in the scene.
        const auto& pad = solver.Pads()[static_cast<std::size_t>(launch.pad)];
        WumbelinController* wc = View(launch.creature);
        ASSERT_NE(wc, nullptr) << "creature " << launch.creature << " was lost";
        // A creature that is already home or still held elsewhere would fail here, at the launch
        // that went wrong, and not only in the final count.
        ASSERT_TRUE(wc->Draggable()) << "creature " << launch.creature << " cannot be lifted";
        Launch(wc, pad.x, pad.y);
        ASSERT_TRUE(RunUntilRest(4000)) << logs().Dump();
    }
    // Everyone must be home, not merely finished, since a practice also counts as finished when
    // some are lost.
    EXPECT_EQ(zz().SuccessfulWumbelins().size(), party.size()) << zz().LoadedAsset()->name;
    EXPECT_EQ(CountRecords(WBNLogEventType::WUMBELIN_EJECTED), 0);
    EXPECT_EQ(CountRecords(WBNLogEventType::BUBBLE_COLLISION), 0);
    EXPECT_TRUE(zz().Finished());
    EXPECT_TRUE(hud().arrowEnabled());
    // Each level has a theme of its own, and it is a file, not only a length.
    AudioSource* music = MusicController::Instance() ? MusicController::Instance()->GetAudioSource() : nullptr;
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr) << "no music after the entry cue";
    // The level parameter counts from 0 and the clip names from 1: level 0 expects VariziZuveroL1a
    // and level 3 expects VariziZuveroL4a.
    EXPECT_EQ(music->clip->name, "VariziZuveroL" + std::to_string(level + 1) + "a");
    EXPECT_TRUE(music->clip->hasFile()) << music->clip->name;
}

// Level 3 runs with two seeds, so the seed has to be part of the name: gtest needs unique names
// made of letters, digits and underscores, such as Level3Seed7 and Level3Seed12.
INSTANTIATE_TEST_SUITE_P(Levels, ZozuzidivureRedidReplayTest,
                         ::testing::Values(std::pair{0, 3u}, std::pair{1, 5u}, std::pair{2, 11u}, std::pair{3, 7u},
                                           std::pair{3, 12u}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.first) + "Seed" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
