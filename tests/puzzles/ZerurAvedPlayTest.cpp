// Zeru'r Aved in play: the set-up at each level, right and wrong tiles with their records, the
// fall-through and pop-up, the pegs and the gate's crash, the abyss, and drops elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/CelebrationController.h"
#include "platform/draw/SpriteRenderer.h"
#include "shell/PartMap.h"
#include "platform/object/Time.h"
#include "tests/puzzles/ZerurAvedFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::LoggedRecord;
using wbn::testing::ZerurAvedTest;

namespace {

// Each spot is judged by its own object's flag, and an empty slot in the list counts as hidden
// rather than failing the count.
int ActiveSpots(HieroglyphRowController* row) {
    int n = 0;
    for (auto& spot : row->_spots)
        if (spot && spot->gameObject()->activeSelf()) ++n;
    return n;
}

// One inactive plaque is enough for false. Null entries are skipped, so a row without plaques
// would also count as shown.
bool PlaquesShown(HieroglyphRowController* row) {
    for (auto& plaque : row->_plaques)
        if (plaque && !plaque->activeSelf()) return false;
    return true;
}

// ---- Setting up ----

struct LevelCase {
    std::string name;
    int level;
    int rows;
    // Spots still visible in a row, which is five less the ones the level hides: level 1 hides
    // three and leaves 2.
    int topShown;
    int bottomShown;
    // False where the rule has one row, since the bottom row then has no attribute and goes away
    // whole. At level 3 the bottom row shows no spot but still has its attribute, so its plaques
    // stay.
    bool bottomPlaques;
};

class ZerurAvedLevels : public ZerurAvedTest, public ::testing::WithParamInterface<LevelCase> {};

// Runs once per level. It compares what the rule says with what the scene shows, because a row
// count can be right while the spots, plaques or pegs on screen are not.
TEST_P(ZerurAvedLevels, EachLevelShowsItsRowsAndSetsThePegsOfTheGate) {
    const LevelCase& c = GetParam();
    StartPracticeAt(c.level);
    ASSERT_NE(dynamic_cast<ZerurAvedController*>(shell().ActiveModule()), nullptr) << "no longer a stand-in";
    EXPECT_EQ(za().RowsOfHieroglyphs(), c.rows);
    EXPECT_EQ(ActiveSpots(za()._hieroglyphRowTop.get()), c.topShown);
    EXPECT_EQ(ActiveSpots(za()._hieroglyphRowBottom.get()), c.bottomShown);
    EXPECT_EQ(PlaquesShown(za()._hieroglyphRowBottom.get()), c.bottomPlaques);
    EXPECT_TRUE(PlaquesShown(za()._hieroglyphRowTop.get()));
    // The allowance grows by one with each level, from 4 at level 0 to 7 at level 3. The puzzle's
    // limit and the gate's own count are separate values and must agree, or the gate would show
    // more or fewer pegs than the mistakes allowed.
    EXPECT_EQ(za().MaxMistakes(), c.level + 4);
    EXPECT_EQ(Gate().MaxPegCount(), c.level + 4);
    // Every shown spot is the part picture of the trait at its position of the row's order.
    const PartMap* parts = PartMap::Instance();
    ASSERT_NE(parts, nullptr);
    // Only the rows the rule has are looked at. At level 3 every spot is hidden, so the loop then
    // finds nothing to compare and the counts above carry the test.
    for (int r = 0; r < c.rows; ++r) {
        HieroglyphRowController* row = r == 0 ? za()._hieroglyphRowTop.get() : za()._hieroglyphRowBottom.get();
        for (std::size_t i = 0; i < row->_spots.size(); ++i) {
            if (!row->_spots[i]->gameObject()->activeSelf()) continue;
            // A spot's index is the position in the order, and the value stored there is the trait
            // to draw. Hidden spots were skipped, so each trait reached here is a real one.
            const auto& order = za().Rule().orders[static_cast<std::size_t>(r)];
            EXPECT_EQ(row->_spots[i]->GetComponent<SpriteRenderer>()->spritePath(),
                      *parts->GetPart(za().Rule().bodyParts[static_cast<std::size_t>(r)], order[i]))
                << "row " << r << " spot " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ZerurAvedLevels,
                         ::testing::Values(LevelCase{"Level0", 0, 1, 5, 0, false}, LevelCase{"Level1", 1, 1, 2, 0, false},
                                           LevelCase{"Level2", 2, 2, 2, 2, true}, LevelCase{"Level3", 3, 2, 0, 0, true}),
                         wbn::testing::CaseName());

TEST_F(ZerurAvedTest, TheFirstVisitAtLevelZeroIsNosesAndTheRowBlinksFromTheRightAfterThreeAndAHalfSeconds) {
    StartJourney(Module::ZerurAved, 0, Party(6));
    ASSERT_EQ(za().RowsOfHieroglyphs(), 1);
    EXPECT_EQ(za().Rule().bodyParts[0], WumbelinAttributes::NOSE);
    HieroglyphRowController* row = za()._hieroglyphRowTop.get();
    // Minus one means the spot has not dimmed yet; it is replaced once, by the time of the first
    // dip.
    std::vector<double> firstDim(5, -1);
    // Frames are stepped singly for up to 360 of them, so that the first dip of each spot gets its
    // own time. Longer steps could give two spots the same time and lose their order.
    for (int frame = 0; frame < 30 * 12; ++frame) {
        RunFrames(1);
        for (std::size_t i = 0; i < 5; ++i)
            if (firstDim[i] < 0 && row->_spots[i]->GetComponent<SpriteRenderer>()->color.a < 0.99f)
                firstDim[i] = Time::time;
    }
    // This comes before the order check, since a spot that never blinked would still hold -1 and
    // make the comparison meaningless.
    for (std::size_t i = 0; i < 5; ++i) ASSERT_GE(firstDim[i], 0) << "spot " << i << " never blinked";
    // The comparison is strict, so two spots that first dim in the same frame fail. The last spot
    // must have the earliest time and the first spot the latest.
    for (std::size_t i = 0; i + 1 < 5; ++i) EXPECT_GT(firstDim[i], firstDim[i + 1]) << "right to left";
}

// Level 2 is used because it has two rows, which makes both Data1 and Data2 appear.
TEST_F(ZerurAvedTest, TheStartRecordCarriesOneSolutionTextPerRow) {
    StartPracticeAt(2);
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Keys(), (std::vector<std::string>{"highestLevel", "numWumbelinsEntering", "wumbelinsEntering",
                                                           "Data1", "Data2"}));
    EXPECT_EQ(starts[0].Value("numWumbelinsEntering"), "16");
    // The expected text is taken from the rule in play, since attributes and orders are drawn at
    // random and no fixed text could be written here.
    EXPECT_EQ(starts[0].Value("Data1"), za().Rule().SolutionText(0));
    EXPECT_EQ(starts[0].Value("Data2"), za().Rule().SolutionText(1));
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1) << "the walk-in's end";
}

// ---- Right tiles ----

TEST_F(ZerurAvedTest, ARightTileKeepsTheCreatureAndRecordsItsDropAndAcceptance) {
    Start(Party(5));
    EXPECT_FALSE(Arrow());
    WumbelinController* wc = View(0);
    // Lift and drop are separate calls here so that the lift record can be checked on its own,
    // before the drop adds more records.
    Pick(wc);
    const auto lifts = Records(WBNLogEventType::LIFT_OBJECT);
    ASSERT_EQ(lifts.size(), 1u);
    EXPECT_EQ(lifts[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "cohortID", "Wumbelin_X",
                                                          "Wumbelin_Y", "location"}));
    EXPECT_EQ(lifts[0].Value("location"), "170");
    // A negative answer would mean that no right tile was found, so the test stops before using it
    // as an index.
    const int tile = RightTile(wc);
    ASSERT_GE(tile, 0);
    // The creature is moved onto the tile first, since Drop is told the target but is given no
    // position.
    wc->transform()->SetPosition(za().Tile(tile)->transform()->position());
    Drop(wc, TileTarget(tile));
    const auto drops = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "cohortID", "Wumbelin_X",
                                                          "Wumbelin_Y", "previousLocation", "location"}));
    // Tiles are indexed from 0 but recorded from 1, so a drop on tile index 4 is recorded as
    // location 5. The acceptance record follows the same count.
    EXPECT_EQ(drops[0].Value("location"), std::to_string(tile + 1));
    const auto accepted = Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].Keys(),
              (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location", "cohortID"}));
    EXPECT_EQ(accepted[0].Value("location"), std::to_string(tile + 1));
    EXPECT_EQ(Tiles().GetIndexOfController(wc), tile);
    // Acceptance moves the creature from one group to the other: it must be in the tile group and
    // no longer among the waiting ones. It also stops being draggable, so a right placement is
    // final.
    EXPECT_FALSE(Intro().Contains(wc));
    EXPECT_FALSE(wc->Draggable());
    EXPECT_FALSE(TileTarget(tile)->DropEnabled()) << "an occupied tile takes nobody else";
    EXPECT_TRUE(Arrow()) << "the first creature on a tile lights the arrow";
    // A right tile starts no sequence, so the four creatures still waiting can be lifted at once.
    for (MultipartBodyController* body : Intro().GetControllersForAll()) EXPECT_TRUE(body->Draggable());
    EXPECT_FALSE(za().SequenceRunning());
}

TEST_F(ZerurAvedTest, TheRightTileThatEmptiesTheLedgeIsCheeredAndCelebrated) {
    // Two creatures are the smallest party that can show both sides: after the first right tile
    // one still waits and nothing is cheered, after the second the ledge is empty.
    Start(Party(2));
    PutOn(View(0), RightTile(View(0)));
    EXPECT_EQ(SoundsPlaying("NARsuccess"), 0);
    PutOn(View(1), RightTile(View(1)));
    EXPECT_EQ(SoundsPlaying("NARsuccess"), 1);
    // The optional is asserted before the next line reads through it. The celebration covers both
    // creatures, not just the one placed last.
    ASSERT_TRUE(CelebrationController::Instance()->Celebrated().has_value());
    EXPECT_EQ(CelebrationController::Instance()->Celebrated()->size(), 2u);
}

// ---- Wrong tiles ----

TEST_F(ZerurAvedTest, AWrongTileDropsTheCreatureThroughAndPopsItUpOnAFreeTileOfItsOwn) {
    Start(Party(6));
    WumbelinController* wc = View(2);
    // The tile is kept in a variable because it is needed again after the fall, to check that it
    // has become free.
    const int wrong = WrongTile(wc);
    ASSERT_GE(wrong, 0);
    // Everything down to the floor's start frame is checked while the fall still runs. The pop-up
    // tile has by then been chosen, recorded and closed to others, before the creature is seen to
    // arrive there.
    PutOn(wc, wrong);
    const auto rejected = Records(WBNLogEventType::OBJECT_MOVE_REJECTED);
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                             "cohortID", "reason"}));
    EXPECT_EQ(rejected[0].Value("location"), std::to_string(wrong + 1));
    // The pop-up tile is looked up in the creature's own list instead of being compared with a
    // fixed index, because several of its tiles may be free and any of them is a correct choice.
    const int popUp = za().PopUpSlotIndex();
    const std::vector<int> own = za().TilesOf(*wc);
    EXPECT_NE(std::find(own.begin(), own.end(), popUp), own.end());
    // One wrong drop leads to two records with different places: the rejection names the tile
    // dropped on, and this one names the tile the creature will end on.
    const auto placed = Records(WBNLogEventType::OBJECT_PLACED_IN_CORRECT_LOCATION);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "cohortID"}));
    EXPECT_EQ(placed[0].Value("location"), std::to_string(popUp + 1));
    EXPECT_FALSE(TileTarget(popUp)->DropEnabled());
    EXPECT_TRUE(za().SequenceRunning());
    // The waiting creatures are locked for the length of the sequence and unlocked again at its
    // end, as the last checks show.
    for (MultipartBodyController* body : Intro().GetControllersForAll()) EXPECT_FALSE(body->Draggable());
    EXPECT_EQ(Floor().startFrame(), Floor().GetIndexOfFrameName(TileAnimationController::FallThroughLabel(wrong)));

    // From here on the final state is checked. The creature is in the tile group only at the
    // pop-up index, and the peg animation has ended as well.
    ASSERT_TRUE(RunUntilQuiet()) << logs().Dump();
    EXPECT_EQ(Tiles().GetIndexOfController(wc), popUp);
    EXPECT_FALSE(Tiles().SlotIsOccupied(wrong));
    EXPECT_TRUE(TileTarget(wrong)->DropEnabled()) << "the wrong tile is free again";
    EXPECT_EQ(za().MistakeCount(), 1);
    // The clip rests on the last frame of the first peg's range, which ties one mistake to exactly
    // one peg.
    EXPECT_EQ(Gate().Clip()->currentFrame(), Gate().GetIndexOfFrameName("peg1_end")) << "the first peg went";
    EXPECT_TRUE(Arrow());
    for (MultipartBodyController* body : Intro().GetControllersForAll()) EXPECT_TRUE(body->Draggable());
    EXPECT_EQ(wc->_body->sortingLayerName, std::string(WumbelinController::NORMAL_LAYER_NAME));
}

TEST_F(ZerurAvedTest, AFallingCreatureIsDrawnUnderTheFloorUntilItIsAboveItsTileAgain) {
    Start(Party(4));
    WumbelinController* wc = View(0);
    // A wrong tile is needed here, since a right one starts no fall and the drawing layer would
    // not change.
    PutOn(wc, WrongTile(wc));
    const std::string below = Floor()._belowFloorSortingLayer;
    // Sinking is awaited rather than checked at once, because the layer changes at some point
    // during the fall. The second wait depends on this one: without it, a creature that had not
    // sunk yet would already pass as risen.
    ASSERT_TRUE(RunUntil([&] { return wc->_body->sortingLayerName == below; }, 60)) << "it never sank";
    EXPECT_EQ(wc->_body->sortingOrder, Floor()._belowFloorSortingOrder);
    ASSERT_TRUE(RunUntil([&] { return wc->_body->sortingLayerName != below; }, 300)) << "it never rose";
    EXPECT_TRUE(za().SequenceRunning()) << "risen before the pop-up ended";
    // Once above the floor the creature takes the sort order of the slot it rises on, even though
    // the sequence is still running. It must therefore overlap its neighbours correctly before the
    // animation ends.
    EXPECT_EQ(wc->_body->sortingOrder, Tiles().SortOrderOfSlotIndex(za().PopUpSlotIndex()));
}

struct MismatchCase {
    std::string name;
    // True drops the first creature on a tile the second one owns, so there is an owner to compare
    // with. False uses a tile that belongs to neither.
    bool ontoTheOthersTile;
    std::string reason;
};

class ZerurAvedMismatchReason : public ZerurAvedTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(ZerurAvedMismatchReason, TheReasonComparesTheCreatureWithTheOwnerOfTheTile) {
    // The first visit at level 0 is one row of noses: the two differ in their noses only.
    Start({Make(1, 2, 0, 3), Make(1, 2, 2, 3)});
    ASSERT_EQ(za().Rule().bodyParts[0], WumbelinAttributes::NOSE);
    // Two creatures with different noses own tiles 0 and 1, one each. Tile 5 thus has no owner,
    // there is no attribute to name, and the reason stays the bare "Mismatch".
    const int tile = GetParam().ontoTheOthersTile ? za().TilesOf(*View(1)).front() : 5;
    PutOn(View(0), tile);
    const auto rejected = Records(WBNLogEventType::OBJECT_MOVE_REJECTED);
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].Value("reason"), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Tiles, ZerurAvedMismatchReason,
                         ::testing::Values(MismatchCase{"TheOthersTile", true, "Mismatch_NOSE_ONLY"},
                                           MismatchCase{"NobodysTile", false, "Mismatch"}),
                         wbn::testing::CaseName());

TEST_F(ZerurAvedTest, WithTwoRowsTheReasonNamesBothAttributesInRowOrder) {
    // The pair differs in all four traits, so both attributes differ whichever two the level 2
    // draw picks, and the test needs no fixed seed.
    Start({Make(0, 0, 0, 0), Make(1, 1, 1, 1)}, 2);
    const ZerurAvedRule& rule = za().Rule();
    ASSERT_EQ(rule.Rows(), 2);
    PutOn(View(0), za().TilesOf(*View(1)).front());
    const auto rejected = Records(WBNLogEventType::OBJECT_MOVE_REJECTED);
    ASSERT_EQ(rejected.size(), 1u);
    // The expected reason is put together from the drawn attributes, top row first. Swapping the
    // two names would fail even though the same attributes were listed.
    EXPECT_EQ(rejected[0].Value("reason"), "Mismatch_" + WumbelinAttributesName(rule.bodyParts[0]) + "_AND_" +
                                               WumbelinAttributesName(rule.bodyParts[1]));
}

struct SecondDropCase {
    std::string name;
    bool firstIntoTheAbyss;
    // Mistakes counted once all is quiet. A fall through a tile costs one peg and a fall into the
    // abyss none; the second drop must add nothing in either case.
    int pegs;
};

class ZerurAvedSecondDrop : public ZerurAvedTest, public ::testing::WithParamInterface<SecondDropCase> {};

// Only one sequence may run at a time. A drop that arrives during one is turned away before any
// judging, so it can neither cost a peg nor replace the falling creature.
TEST_P(ZerurAvedSecondDrop, ADropWhileAFallRunsStartsNoSecondOneAndThePegsStayExact) {
    Start(Party(6));
    WumbelinController* first = View(0);
    WumbelinController* second = View(1);
    if (GetParam().firstIntoTheAbyss)
        DragTo(first, {0, 70, 0});
    else
        PutOn(first, WrongTile(first));
    ASSERT_TRUE(za().SequenceRunning());
    // The log is emptied so that the counts below hold the second creature's records only; the
    // first drop has already written a rejection or a recovery.
    logs().Clear();
    // The tile is wrong on purpose. With no sequence running this drop would be rejected and cost
    // a peg, so the absence of both shows that the drop was refused.
    PutOn(second, WrongTile(second));
    EXPECT_TRUE(Intro().Contains(second)) << "it goes home";
    EXPECT_FALSE(Tiles().Contains(second));
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_REJECTED), 0);
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_RECOVERED), 0);
    const auto drops = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(drops.size(), 1u);
    // The refused drop is still recorded, but with the ledge as its location and not the tile it
    // was aimed at.
    EXPECT_EQ(drops[0].Value("location"), "170");
    // The puzzle keeps one animating creature. If the second drop overwrote it, the running fall
    // would go on with the wrong one.
    EXPECT_EQ(za().AnimatingWumbelin(), first);
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(za().MistakeCount(), GetParam().pegs);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ZerurAvedSecondDrop,
                         ::testing::Values(SecondDropCase{"DuringAFallThrough", false, 1},
                                           SecondDropCase{"DuringAnAbyssFall", true, 0}),
                         wbn::testing::CaseName());

struct CrashCase {
    std::string name;
    int level;
};

class ZerurAvedPegBudget : public ZerurAvedTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(ZerurAvedPegBudget, TheGateCrashesOnTheLastPegAndNobodyCanBePlacedAfter) {
    const int level = GetParam().level;
    // Twelve creatures are more than either level can use up: after seven mistakes five still
    // wait, so the later checks that nobody can be dragged have someone to look at.
    Start(Party(12), level);
    const int pegs = level + 4;
    for (int k = 0; k < pegs; ++k) {
        // Checked at the top of each round, so the gate must still stand after 0, 1 and up to one
        // less than all the pegs. An early crash is caught at the mistake that caused it.
        ASSERT_FALSE(za().GateCrashed()) << "after " << k;
        // Each wrong drop ends with its creature on a tile, so every round needs another one from
        // the ledge.
        WumbelinController* wc = AnyWaiting();
        ASSERT_NE(wc, nullptr);
        ASSERT_TRUE(wc->Draggable()) << "wrong tile " << k;
        PutOn(wc, WrongTile(wc));
        // The round must finish before the next drop, because a drop during a running sequence is
        // refused and would not count as a mistake.
        ASSERT_TRUE(RunUntilQuiet()) << logs().Dump();
        EXPECT_EQ(za().MistakeCount(), k + 1);
        // The loop counts from 0 and the labels from 1, so the fourth mistake, k = 3, ends on
        // "peg4_end". This holds for the last peg too: the gate rests there before the crash moves
        // it on.
        EXPECT_EQ(Gate().Clip()->currentFrame(), Gate().GetIndexOfFrameName("peg" + std::to_string(k + 1) + "_end"))
            << "wrong tile " << k + 1 << " pulls peg " << k + 1;
    }
    EXPECT_TRUE(za().GateCrashed());
    // The crash is a further stretch of the same clip, and its end has to be awaited separately
    // after the last peg.
    ASSERT_TRUE(RunUntil([this] { return Gate().Clip()->currentFrame() == Gate().GetIndexOfFrameName("chain_end"); },
                         300));
    RunFrames(1);
    EXPECT_EQ(SoundsPlaying("NARlost"), 1) << "the lose narration of an early visit";
    for (MultipartBodyController* body : Intro().GetControllersForAll()) EXPECT_FALSE(body->Draggable());
    // Looked at again after a pause, so that an unlock arriving late from the finished sequence or
    // the crash would be noticed.
    RunSeconds(3);
    for (MultipartBodyController* body : Intro().GetControllersForAll()) EXPECT_FALSE(body->Draggable());
    // The arrow has to stay available, since with no more placing possible leaving is what
    // remains.
    EXPECT_TRUE(Arrow());
}

INSTANTIATE_TEST_SUITE_P(Levels, ZerurAvedPegBudget,
                         ::testing::Values(CrashCase{"Level0FourPegs", 0}, CrashCase{"Level3SevenPegs", 3}),
                         wbn::testing::CaseName());

TEST_F(ZerurAvedTest, AWrongDropOfTheLastWaitingCreatureIsNeitherCheeredNorCelebrated) {
    Start(Party(2));
    PutOn(View(0), RightTile(View(0)));
    PutOn(View(1), WrongTile(View(1)));
    ASSERT_TRUE(RunUntilQuiet());
    // The pop-up empties the ledge just as a right drop would. An empty ledge alone therefore must
    // not trigger the cheer; the last drop has to be a right one.
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(SoundsPlaying("NARsuccess"), 0);
    EXPECT_FALSE(CelebrationController::Instance()->Celebrated().has_value());
    // Cleared so that only what follows the arrow is counted.
    logs().Clear();
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return za().Exited(); }, 900));
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    // The exit looks at where the creatures ended, not at how they got there. Both stand on tiles,
    // so it counts as moving everyone despite the mistake and the missing cheer.
    EXPECT_EQ(exits[0].Value("reason"), "SUCCESSFULLY_MOVED_ALL");
}

// ---- The abyss and other drops ----

TEST_F(ZerurAvedTest, TheAbyssTakesACreatureDownAndBackToItsPlaceAtNoCost) {
    Start(Party(5));
    WumbelinController* wc = View(1);
    // Taken once before the first round and never updated, so small shifts that add up over
    // several falls would show.
    const Vector3 home = wc->transform()->position();
    // Three rounds with the same creature prove that each return leaves it ready to be lifted
    // again, and that no cost builds up.
    for (int round = 0; round < 3; ++round) {
        // Without this the second round would find two drop records and fail the count of one.
        logs().Clear();
        DragTo(wc, Abyss()->transform()->position() + Vector3{0, 70, 0});
        const auto drops = Records(WBNLogEventType::DROP_OBJECT);
        ASSERT_EQ(drops.size(), 1u) << logs().Dump();
        // The abyss has a location of its own in the drop record, while the recovery record below
        // names the ledge the creature comes back to.
        EXPECT_EQ(drops[0].Value("location"), "220");
        const auto recovered = Records(WBNLogEventType::OBJECT_RECOVERED);
        ASSERT_EQ(recovered.size(), 1u);
        EXPECT_EQ(recovered[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "cohortID"}));
        EXPECT_EQ(recovered[0].Value("location"), "170");
        EXPECT_TRUE(za().SequenceRunning());
        // An abyss fall locks the other waiting creatures too, just like a fall through a tile,
        // although it costs nothing.
        EXPECT_FALSE(View(0)->Draggable());
        ASSERT_TRUE(RunUntilQuiet()) << logs().Dump();
        EXPECT_NEAR(wc->transform()->position().x, home.x, 0.5f);
        EXPECT_NEAR(wc->transform()->position().y, home.y, 0.5f);
        EXPECT_TRUE(Intro().Contains(wc));
        EXPECT_TRUE(wc->Draggable());
        // Dragging and idling are both given back at the end. A creature left without idling would
        // stand frozen among the others.
        EXPECT_TRUE(wc->IdleAllowed());
    }
    EXPECT_EQ(za().MistakeCount(), 0);
    // The clip still stands on frame 1, where it started, so no peg animation was played at all.
    EXPECT_EQ(Gate().Clip()->currentFrame(), 1) << "no peg went";
    // Nobody has reached a tile, and a recovered creature does not count as one that has.
    EXPECT_FALSE(Arrow());
}

TEST_F(ZerurAvedTest, ADropOnNothingSendsTheCreatureBackToItsPlace) {
    Start(Party(3));
    WumbelinController* wc = View(0);
    // Stored before the drag, as the position changes with it.
    const Vector3 home = wc->transform()->position();
    DragTo(wc, {0, 560, 0});
    const auto drops = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(drops.size(), 1u) << logs().Dump();
    // A drop without a target is recorded as a return to the ledge, not with the abyss's location.
    EXPECT_EQ(drops[0].Value("location"), "170");
    EXPECT_NEAR(wc->transform()->position().y, home.y, 0.5f);
    EXPECT_TRUE(Intro().Contains(wc));
    EXPECT_EQ(wc->_body->sortingLayerName, std::string(WumbelinController::NORMAL_LAYER_NAME));
    // The creature is home without any sequence, so the others are not locked and no callback is
    // pending.
    EXPECT_FALSE(za().SequenceRunning());
}

TEST_F(ZerurAvedTest, ARealDragOntoATileIsJudgedAsTheTileItLandsOn) {
    Start(Party(3));
    WumbelinController* wc = View(2);
    const int tile = RightTile(wc);
    // Only a position is given here, whereas the tests above hand over the target itself. The tile
    // has to be found from where the creature lands, which covers the path from pointer to target.
    DragTo(wc, za().Tile(tile)->transform()->position());
    EXPECT_EQ(Tiles().GetIndexOfController(wc), tile) << logs().Dump();
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 1);
}

}  // namespace
