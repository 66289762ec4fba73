// Ruvaz Uzuz's play on the stone circle: the walk-in from the last slot down, placements and their
// records, refused drops and the fly-back, mismatches, lifting off a stone, power sounds and glyph
// records, the leave arrow, completion and the depth of creatures off and on the stones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/puzzles/RuvazUzuzFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::LoggedRecord;
using wbn::testing::RuvazUzuzTest;

namespace {

using Kind = RuvazUzuzPlannedStone::Kind;

// EXPECT_EQ compares these lists as vectors, so the order of the keys counts as well as their
// names: cohortID comes third in a drop but last in an accepted move.
const std::vector<std::string> kLiftKeys{"objectID", "instanceID", "cohortID", "Wumbelin_X", "Wumbelin_Y", "location"};
const std::vector<std::string> kDropKeys{"objectID",   "instanceID", "cohortID", "previousLocation",
                                         "Wumbelin_X", "Wumbelin_Y", "location"};
const std::vector<std::string> kAcceptedKeys{"objectID", "instanceID", "previousLocation", "location", "cohortID"};
// A mismatch carries the same six keys, but with cohortID after location, so its test spells out
// its own list.
const std::vector<std::string> kFlyBackKeys{"objectID", "instanceID", "cohortID", "previousLocation", "location",
                                            "reason"};

// Record values are compared as text, hence the id in decimal digits.
std::string Id(RuvazUzuzTile* tile) { return std::to_string(tile->TraceHavenID()); }

// Creature i stands in slot PartySize() - 1 - i; the tests below that look for a creature back on
// its slot use the same mapping. The walk-in ends with a single ANIMATION_END record without data,
// not one for each walker.
TEST_F(RuvazUzuzTest, TheFirstOfThePartyTakesTheLastSlotAndTheLastThreeWalkIn) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    DestinationGroup* intro = ru()._introDestinationGroup.get();
    for (int i = 0; i < PartySize(); ++i) EXPECT_EQ(intro->GetIndexOfController(View(i)), PartySize() - 1 - i);
    WaitForTheWalkIn();
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
    EXPECT_TRUE(Records(WBNLogEventType::ANIMATION_END)[0].data.empty());
    for (int i = 0; i < PartySize(); ++i) EXPECT_TRUE(View(i)->Draggable()) << i;
}

TEST_F(RuvazUzuzTest, NobodyCanBePickedUpBeforeTheWalkInHasEnded) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    // Once the walk-in is over the creatures can be dragged, so the check below would fail for a
    // reason that has nothing to do with what it tests.
    if (ru().IntroWalkEnded()) GTEST_SKIP() << "the walk-in ended before the puzzle was shown";
    for (int i = 0; i < PartySize(); ++i) EXPECT_FALSE(View(i)->Draggable()) << i;
}

TEST_F(RuvazUzuzTest, APlacementOnItsStoneIsAcceptedPowersTheStoneAndLightsTheLeaveArrow) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    EXPECT_FALSE(hud().arrowEnabled());
    WumbelinController* wc = View(0);
    // Two lookups share a name: the fixture's StoneOf takes a party index and gives a grid point,
    // while ru().StoneOf takes a controller and gives the stone it stands on, null when it stands
    // on none.
    const GridPoint home = StoneOf(0);
    Put(wc, home);
    const auto lifts = Records(WBNLogEventType::LIFT_OBJECT);
    ASSERT_EQ(lifts.size(), 1u);
    EXPECT_EQ(lifts[0].Keys(), kLiftKeys);
    EXPECT_EQ(lifts[0].Value("location"), "170");
    const auto drops = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].Keys(), kDropKeys);
    EXPECT_EQ(drops[0].Value("location"), Id(Tile(home)));
    const auto accepted = Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].Keys(), kAcceptedKeys);
    EXPECT_EQ(accepted[0].Value("previousLocation"), "170");
    EXPECT_EQ(accepted[0].Value("location"), Id(Tile(home)));
    // In a pair's row the stone nearer the root is powered by its creature alone; either one lights the arrow
    // once powered.
    ASSERT_NE(ru().StoneOf(wc), nullptr);
    EXPECT_EQ(ru().PoweredGridTiles(), ru().StoneOf(wc)->Powered() ? 1 : 0);
    EXPECT_EQ(hud().arrowEnabled(), ru().PoweredGridTiles() > 0);
    const Vector3 stone = Tile(home)->transform()->position();
    EXPECT_FLOAT_EQ(wc->transform()->position().x, stone.x);
    // The creature shares the tile's x but stands kStoneStandOffset lower in y, so comparing the
    // two positions directly would fail.
    EXPECT_FLOAT_EQ(wc->transform()->position().y, stone.y - RuvazUzuzController::kStoneStandOffset);
    EXPECT_FALSE(Target(home)->DropEnabled()) << "an occupied stone takes no more drops";
}

// The reason is both the text expected in the record and the main choice of where to drop. Two
// cases share Inactive_Stone, so the name tells the root from the tile without a stone.
struct RefusalCase {
    std::string name;
    std::string reason;
};

class RuvazUzuzRefusal : public RuvazUzuzTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RuvazUzuzRefusal, ARefusedDropFliesTheCreatureBackToItsOwnSlot) {
    const RefusalCase& c = GetParam();
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    GridPoint where{-1, -1};
    if (c.reason == "Stone_Occupied") {
        where = StoneOf(1);
        // Creature 1 has to be on the stone before creature 0 is dropped there, otherwise there is
        // nothing to refuse as occupied.
        PutHome(1);
    } else if (c.reason == "Placed_Stone_Connection") {
        where = At(FirstStone(Kind::Glyph));
    } else if (c.name == "OnARoot") {
        where = At(FirstStone(Kind::Plain, true));
    } else {
        where = FreeTile();
    }
    WumbelinController* wc = View(0);
    // Clearing after the setup removes the records of creature 1's placement, so exactly one
    // rejection is expected and the first DROP_OBJECT belongs to the refused drop.
    logs().Clear();
    Pick(wc);
    // The dragged creature would find an occupied stone's target switched off: the drop is handed over as
    // the stone's own.
    Drop(wc, Target(where));
    const auto rejected = Records(WBNLogEventType::OBJECT_MOVE_REJECTED);
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].Keys(), kFlyBackKeys);
    EXPECT_EQ(rejected[0].Value("reason"), c.reason);
    EXPECT_EQ(rejected[0].Value("location"), Id(Tile(where)));
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT)[0].Value("location"), Id(Tile(where)));
    EXPECT_EQ(SoundsPlaying("RuvazUzuzTileRejectSound"), 1);
    // The refusal is logged and the creature taken off the stones at the drop itself, but it
    // cannot be picked up again until it has landed. The five seconds below outlast the flight.
    EXPECT_FALSE(wc->Draggable());
    EXPECT_EQ(ru().StoneOf(wc), nullptr);
    RunSeconds(5);
    EXPECT_TRUE(wc->Draggable());
    const Vector3 slot = ru()._introDestinationGroup->GetSlotPosition(PartySize() - 1);
    EXPECT_NEAR(wc->transform()->position().x, slot.x, 1);
    EXPECT_NEAR(wc->transform()->position().y, slot.y, 1);
}

INSTANTIATE_TEST_SUITE_P(RuvazUzuz, RuvazUzuzRefusal,
                         ::testing::Values(RefusalCase{"OnAnOccupiedStone", "Stone_Occupied"},
                                           RefusalCase{"OnAGlyph", "Placed_Stone_Connection"},
                                           RefusalCase{"OnARoot", "Inactive_Stone"},
                                           RefusalCase{"OnATileWithoutAStone", "Inactive_Stone"}),
                         wbn::testing::CaseName());

TEST_F(RuvazUzuzTest, ACreatureFlyingBackWhenThePartyLeavesStaysUndraggable) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    // The leave arrow is lit while the powered count is above zero, so a creature goes onto its
    // stone before the arrow is pressed.
    PutHome(1);
    // Held by Ref because it is read again after the exit has begun; the ASSERT_TRUE below checks
    // that it is still there before it is used.
    Ref<WumbelinController> wc = View(0);
    Put(wc.get(), FreeTile());
    // Well into its fall back onto its slot (it lands after about 3.4 s), before the party's exit.
    RunSeconds(2.5f);
    PressLeaveArrow();
    // 2.5 s and 1.5 s make 4 s, past the landing at about 3.4 s. A landing normally makes the
    // creature draggable again; here the party's leaving has to prevent that.
    RunSeconds(1.5f);
    ASSERT_TRUE(wc);
    EXPECT_FALSE(wc->Walking());
    EXPECT_FALSE(wc->Draggable());
}

// Unlike a refused drop, a release without a target puts the creature on its slot at once: the
// position is checked without running any time, and no rejection is logged.
TEST_F(RuvazUzuzTest, AReleaseOverNothingSnapsBackToTheIntroSlot) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    WumbelinController* wc = View(3);
    Pick(wc);
    wc->transform()->SetPosition({100, 100, 0});
    Drop(wc, nullptr);
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT)[0].Value("location"), "170");
    const Vector3 slot = ru()._introDestinationGroup->GetSlotPosition(PartySize() - 1 - 3);
    EXPECT_FLOAT_EQ(wc->transform()->position().x, slot.x);
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_REJECTED), 0);
}

// In a level 0 pair row the glyph stone stands between the pair's two stones.
struct PairRow {
    // a and b are the party indices of the creatures planned for first and second, not of whoever
    // stands there during play.
    GridPoint first, glyph, second;
    int a, b;
    RuvazUzuzSymbols symbol;
};

// Takes the first glyph in plan order and its neighbours in x. In a row reading "R8 C7 G6 C5" the
// glyph at 6 gives first at 7, the side of the root, and second at 5. Both neighbours are used as
// indices unchecked, so the plan must have a stone on either side of that glyph.
PairRow FirstPairRow(const RuvazUzuzPlan& plan) {
    for (const RuvazUzuzPlannedStone& g : plan.Stones()) {
        if (g.kind != Kind::Glyph) continue;
        const RuvazUzuzPlannedStone& f = plan.Stones()[static_cast<std::size_t>(plan.StoneAt({g.position.x + 1, g.position.y}))];
        const RuvazUzuzPlannedStone& s = plan.Stones()[static_cast<std::size_t>(plan.StoneAt({g.position.x - 1, g.position.y}))];
        return {f.position, g.position, s.position, f.creature, s.creature, g.symbol};
    }
    // Without a glyph the row comes back value-initialised, with a and b both 0, so callers need a
    // plan that has one.
    return {};
}

TEST_F(RuvazUzuzTest, APairOnItsStonesConnectsTheGlyphOnceAndPlaysOnePowerSound) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    const PairRow row = FirstPairRow(ru().Plan());
    PutHome(row.a);
    RunFrames(1);
    // A baseline, since the first creature's stone may already have sounded on its own; the check
    // after the second placement is for one more than this.
    const int playing = SoundsPlaying("RuvazUzuzTilePoweredOnSound");
    PutHome(row.b);
    // Three stones are lit but the count is 2: the glyph between the creatures is not counted,
    // which is what lets the count be compared with the number of creatures.
    EXPECT_EQ(ru().PoweredGridTiles(), 2);
    const auto connects = Records(WBNLogEventType::STONES_CONNECT);
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0].Keys(), std::vector<std::string>{"location"});
    EXPECT_EQ(connects[0].Value("location"), Id(Tile(row.glyph)));
    // The glyph and the second stone lit in one release: one sound.
    EXPECT_EQ(SoundsPlaying("RuvazUzuzTilePoweredOnSound"), playing + 1);
    RunFrames(1);
    // Lifting the first creature unpowers all three: one record and the count back to none.
    Pick(View(row.a));
    EXPECT_EQ(CountRecords(WBNLogEventType::STONES_DISCONNECT), 1);
    EXPECT_EQ(ru().PoweredGridTiles(), 0);
    EXPECT_FALSE(hud().arrowEnabled());
    const auto lifts = Records(WBNLogEventType::LIFT_OBJECT);
    EXPECT_EQ(lifts.back().Value("location"), Id(Tile(row.first)));
    // Lifting the creature has to switch the stone's drop target back on, or nobody could be
    // placed there again.
    EXPECT_TRUE(Target(row.first)->DropEnabled());
    EXPECT_EQ(SoundsPlaying("RuvazUzuzTilePoweredDownSound"), 1);
}

TEST_F(RuvazUzuzTest, ACreatureBesideAGlyphWhoseTraitItLacksIsRecordedAsAMismatchAndStays) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    const PairRow row = FirstPairRow(ru().Plan());
    const WumbelinAttributes attribute = GetWumbelinAttributeFromSymbol(row.symbol);
    // Finds the first creature whose value for the glyph's trait differs from that of the creature
    // on the other side. The assertion below keeps an index of -1 from reaching View.
    int stranger = -1;
    for (int i = 0; i < PartySize() && stranger < 0; ++i)
        if (i != row.a && View(i)->Data()->GetTraitValue(attribute) != View(row.a)->Data()->GetTraitValue(attribute))
            stranger = i;
    ASSERT_GE(stranger, 0);
    // The partner goes first: with the other side of the glyph empty there would be no conflict,
    // and the stranger would be accepted.
    PutHome(row.a);
    Put(View(stranger), row.second);
    const auto rejected = Records(WBNLogEventType::OBJECT_MOVE_REJECTED);
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].Keys(),
              (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location", "cohortID", "reason"}));
    EXPECT_EQ(rejected[0].Value("reason"), "Mismatch_" + RuvazUzuzSymbolName(row.symbol));
    EXPECT_NE(ru().StoneOf(View(stranger)), nullptr) << "a mismatch stays on its stone";
    EXPECT_FALSE(ru().StoneOf(View(stranger))->Powered());
    EXPECT_EQ(CountRecords(WBNLogEventType::STONES_CONNECT), 0);
}

// Acceptance and power are separate. With first empty, nothing contradicts the creature on second,
// but no power reaches it through the glyph either, so the arrow stays dark.
TEST_F(RuvazUzuzTest, APlacementBesideNoConflictIsAcceptedEvenWithoutPower) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    const PairRow row = FirstPairRow(ru().Plan());
    Put(View(row.b), row.second);
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 1);
    EXPECT_FALSE(ru().StoneOf(View(row.b))->Powered());
    EXPECT_FALSE(hud().arrowEnabled());
}

TEST_F(RuvazUzuzTest, EveryoneOnAPoweredStoneCompletesThePuzzleOnceAndNobodyCanBeDraggedAfter) {
    StartPractice(Module::RuvazUzuz, 1, 7u);
    WaitForTheWalkIn();
    Solve();
    EXPECT_FALSE(ru().Finished()) << "completion comes in the next frame";
    RunFrames(1);
    EXPECT_TRUE(ru().Finished());
    EXPECT_EQ(SoundsPlaying("NARsuccess"), 1);
    for (int i = 0; i < PartySize(); ++i) EXPECT_FALSE(View(i)->Draggable()) << i;
    // Further frames with everyone still powered must not start the success sound a second time.
    RunFrames(3);
    EXPECT_EQ(SoundsPlaying("NARsuccess"), 1);
}

TEST_F(RuvazUzuzTest, HalfThePartyPoweredIsNoCompletion) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    const auto& stones = ru().Plan().Stones();
    // Whole pair rows only, so that each placed creature is powered.
    int placed = 0;
    for (const RuvazUzuzPlannedStone& g : stones) {
        // Rows add two creatures at a time, so the count below matches when half the party is an
        // even number: for a party of 12, three rows place 6.
        if (g.kind != Kind::Glyph || placed >= PartySize() / 2) continue;
        for (int dx : {1, -1}) PutHome(stones[static_cast<std::size_t>(ru().Plan().StoneAt({g.position.x + dx, g.position.y}))].creature);
        placed += 2;
    }
    // Completion comes one frame after the last placement, so two frames give it time to show up
    // if half the party were enough.
    RunFrames(2);
    EXPECT_EQ(ru().PoweredGridTiles(), PartySize() / 2);
    EXPECT_FALSE(ru().Finished());
    EXPECT_EQ(SoundsPlaying("NARsuccess"), 0);
}

TEST_F(RuvazUzuzTest, CreaturesOffTheStonesTakeTheirDepthFromWhereTheyStandAndOnAStoneStandBeforeIt) {
    StartPractice(Module::RuvazUzuz, 0, 7u);
    WaitForTheWalkIn();
    WumbelinController* off = View(5);
    off->transform()->SetPosition({-300, -500, 7});
    RunFrames(3);
    // The depth is x / -10 plus y / 5: 30 - 100 = -70 here. The z of 7 set above must be
    // overwritten.
    EXPECT_FLOAT_EQ(off->transform()->position().z, -300 / -10.0f + 500 / -5.0f);
    PutHome(2);
    const Vector3 stone = Tile(StoneOf(2))->transform()->position();
    RunFrames(3);
    // On a stone the depth comes from the tile's own z plus a fixed step, no longer from the
    // creature's x and y.
    EXPECT_FLOAT_EQ(View(2)->transform()->position().z, stone.z + RuvazUzuzGrid::kStandingDepth);
}

}  // namespace
