// Zozuzidivure Redid's tiles on a loaded board: an arrow's turns and their records (a table of headings), a
// trait filter letting others pass, a turning arrow's order, switches acting on their targets, sparkling lights
// holding and releasing, voids, landing kinds, pads refusing Down and Left; and the board's loading (directions,
// shared targets of twin switches, colours), lookups and solution texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzles/ZozuzidivureRedidFixture.h"

using namespace wbn;
using namespace wbn::platform;
using namespace wbn::testing;

namespace {

// The roles template 1 needs, out of the way in the corner.
const std::string kRoles = R"({"_x": 2, "_y": 11, "_tileType": "Directional", "_up": true, "_alt1": true},
    {"_x": 4, "_y": 11, "_tileType": "Directional", "_up": true, "_alt2": true}, {"_x": 2, "_y": 0, "_tileType": "Exit"},
    {"_x": 4, "_y": 0, "_tileType": "Exit"})";

// `rest` is pasted in as raw JSON members, so it must hold at least one member and carry its own
// quotes, with no comma at either end.
std::string T(int x, int y, const std::string& rest) {
    return R"({"_x": )" + std::to_string(x) + R"(, "_y": )" + std::to_string(y) + ", " + rest + "}";
}

// A bubble of creature `wc` heading `d` at (x, y).
WumbelinBubble Bubble(WumbelinController* wc, int x, int y, Dir d) {
    // The bubble is a plain object outside the running game. The tests hand it to a tile's
    // Triggered themselves and read the result straight from its fields, so no flight or frame is
    // needed.
    WumbelinBubble wb;
    wb.wc = wc;
    wb.coord = Vector2(static_cast<float>(x), static_cast<float>(y));
    wb.direction = d;
    return wb;
}

class ZozuzidivureRedidTilesTest : public ZozuzidivureRedidTest {
protected:
    // A board with a plain arrow in the middle of each compass side and landing tiles all round.
    void StartWith(const std::string& tiles, const std::vector<std::string>& party = {"1111", "1311"}) {
        // The asset and the party have to be in place before Start, which builds the board from
        // them. The role tiles come first in the list, in columns 2 and 4, so test tiles should
        // keep clear of those cells.
        UseAssets({Asset(kRoles + ", " + tiles)});
        UseParty(party);
        Start();
        // Whatever was logged during the start is dropped, so later counts of records cover only
        // what the test itself does.
        logs().Clear();
    }
};

// `record` holds the number of the expected log event and is cast to WBNLogEventType in the test.
// The cases named as right turns carry 215, those named as left turns 214.
struct TurnCase {
    std::string name;
    Dir heading;
    Dir arrow;
    int record;  // 0: none
};

class ArrowTurnTest : public ZozuzidivureRedidTilesTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ArrowTurnTest, AnArrowTurnsTheBubbleAndRecordsAQuarterTurnByItsSense) {
    const TurnCase& c = GetParam();
    // Indexed by the numeric value of Dir, which must therefore run Up, Down, Left, Right from 0.
    // The table `beyond` further down relies on the same order, so a change to the enum has to be
    // followed in both.
    const char* names[] = {"_up", "_down", "_left", "_right"};
    // The arrow stands in the middle with a landing tile on each of its four sides, so every
    // direction in the table has a tile to fly to and no case runs off the board.
    StartWith(T(6, 6, R"("_tileType": "Directional", ")" + std::string(names[static_cast<int>(c.arrow)]) + R"(": true)") +
              ", " + T(6, 1, R"("_tileType": "Exit")") + ", " + T(6, 10, R"("_tileType": "Exit")") + ", " +
              T(1, 6, R"("_tileType": "Exit")") + ", " + T(11, 6, R"("_tileType": "Exit")"));
    auto* arrow = TileAt<ZozuzidivureRedidTileDirectional>(6, 6);
    ASSERT_NE(arrow, nullptr);
    // The bubble's own cell is (5, 6) for every heading. The destination is still expected in line
    // with the arrow: a Down arrow must give (6, 10), not a tile in column 5.
    WumbelinBubble wb = Bubble(View(0), 5, 6, c.heading);
    arrow->Triggered(wb);
    EXPECT_EQ(wb.direction, c.arrow);
    const Vector2 beyond[] = {{6, 1}, {6, 10}, {1, 6}, {11, 6}};
    ASSERT_TRUE(wb.destination);
    EXPECT_EQ(wb.destination->x, beyond[static_cast<int>(c.arrow)].x);
    EXPECT_EQ(wb.destination->y, beyond[static_cast<int>(c.arrow)].y);
    // Both kinds are added up so that a reversal or a straight pass is shown to write no turn
    // record of either sense.
    const int turns = CountRecords(WBNLogEventType::TURN_LEFT) + CountRecords(WBNLogEventType::TURN_RIGHT);
    if (c.record == 0) {
        EXPECT_EQ(turns, 0);
        return;
    }
    const auto records = Records(static_cast<WBNLogEventType>(c.record));
    ASSERT_EQ(records.size(), 1u);
    // The keys are compared as a list, so their order in the record matters as well as their
    // names.
    EXPECT_EQ(records[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "arrowType", "cohortID"}));
    // A location is the cell number counted from 1 along rows of 13: x + 13 * y + 1, so (6, 6) is
    // 85.
    EXPECT_EQ(records[0].Value("location"), std::to_string(6 + 13 * 6 + 1));
    EXPECT_EQ(records[0].Value("arrowType"), "Static");
    EXPECT_EQ(records[0].Value("objectID"), "1111");
}

// Rows count downwards, so Up leads to a smaller y. A right turn is clockwise as seen on the
// screen: Right to Down, Up to Right, Left to Up.
INSTANTIATE_TEST_SUITE_P(
    Headings, ArrowTurnTest,
    ::testing::Values(TurnCase{"RightMeetsDownTurnsRight", Dir::Right, Dir::Down, 215},
                      TurnCase{"RightMeetsUpTurnsLeft", Dir::Right, Dir::Up, 214},
                      TurnCase{"RightMeetsLeftReversesWithoutARecord", Dir::Right, Dir::Left, 0},
                      TurnCase{"UpMeetsRightTurnsRight", Dir::Up, Dir::Right, 215},
                      TurnCase{"DownMeetsRightTurnsLeft", Dir::Down, Dir::Right, 214},
                      TurnCase{"LeftMeetsUpTurnsRight", Dir::Left, Dir::Up, 215},
                      TurnCase{"AlongTheArrowIsNoTurn", Dir::Down, Dir::Down, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(ZozuzidivureRedidTilesTest, AFilteredArrowLetsOthersPassStraightOnAndATurningOneStillTurns) {
    StartWith(T(6, 6, R"("_tileType": "Directional", "_down": true, "_left": true, "_activeDirection": "Down")") + ", " +
              T(6, 10, R"("_tileType": "Exit")") + ", " + T(11, 6, R"("_tileType": "Exit")") + ", " +
              T(1, 6, R"("_tileType": "Exit")"));
    auto* arrow = TileAt<ZozuzidivureRedidTileDirectional>(6, 6);
    ASSERT_NE(arrow, nullptr);
    // Traits count from 0 but the digits of a code from 1, so the 3 in second place of "1311" is
    // eyes trait 2 and the 1 in "1111" is trait 0.
    arrow->AddWumbelinFilter(WumbelinAttributes::EYES, 2);  // View(1) "1311" has eyes trait 2, View(0) not
    EXPECT_EQ(arrow->transform()->localScale.x, ZozuzidivureRedidTileDirectional::FILTER_SCALE);
    WumbelinBubble passer = Bubble(View(0), 5, 6, Dir::Right);
    // The active direction is Down, yet this creature lacks the trait and keeps flying right, so
    // its destination is the exit at (11, 6) and not the one at (6, 10).
    arrow->Triggered(passer);
    EXPECT_EQ(passer.direction, Dir::Right);
    ASSERT_TRUE(passer.destination);
    EXPECT_EQ(passer.destination->x, 11);
    EXPECT_EQ(CountRecords(WBNLogEventType::TURN_RIGHT), 0);
    // It turned on all the same (Down, Left: now Left), and said so.
    EXPECT_EQ(arrow->ActiveDirection(), Dir::Left);
    const auto change = Records(WBNLogEventType::CHANGE_ARROW_DIRECTION);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "cohortID", "location",
                                                          "oldDirection", "newDirection"}));
    // The change record writes directions as compass letters: Down is S and Left is W.
    EXPECT_EQ(change[0].Value("oldDirection"), "S");
    EXPECT_EQ(change[0].Value("newDirection"), "W");
    // The one with the trait follows it (Left now) and the turn is named after the filter.
    WumbelinBubble follower = Bubble(View(1), 7, 6, Dir::Left);
    // The bubble obeys the direction active on arrival, and the arrow turns afterwards. Left is
    // the last in this arrow's list, so it wraps round to Down, ready for the next bubble.
    arrow->Triggered(follower);
    EXPECT_EQ(follower.direction, Dir::Left);
    EXPECT_EQ(arrow->ActiveDirection(), Dir::Down);
    // The two passes so far left records of their own. Clearing them makes the next turn record
    // the only one found.
    logs().Clear();
    WumbelinBubble second = Bubble(View(1), 5, 6, Dir::Right);
    // Heading right and meeting Down gives a right turn. An arrow with a filter is recorded under
    // the filtered attribute, where a plain one is recorded as "Static".
    arrow->Triggered(second);
    const auto turn = Records(WBNLogEventType::TURN_RIGHT);
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_EQ(turn[0].Value("arrowType"), "EYES");
}

TEST_F(ZozuzidivureRedidTilesTest, ATurningArrowTurnsThroughItsDirectionsInTheirOrder) {
    StartWith(T(6, 6, R"("_tileType": "Directional", "_up": true, "_right": true, "_left": true, "_activeDirection": "Left")") +
              ", " + T(6, 1, R"("_tileType": "Exit")") + ", " + T(11, 6, R"("_tileType": "Exit")") + ", " +
              T(1, 6, R"("_tileType": "Exit")"));
    auto* arrow = TileAt<ZozuzidivureRedidTileDirectional>(6, 6);
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->Directions().size(), 3u);
    EXPECT_EQ(arrow->Directions()[0].arrowDirection, Dir::Up);
    EXPECT_EQ(arrow->Directions()[1].arrowDirection, Dir::Right);
    EXPECT_EQ(arrow->Directions()[2].arrowDirection, Dir::Left);
    EXPECT_EQ(arrow->ActiveDirection(), Dir::Left);
    // Starting from Left, four toggles go once round the whole list and one step into the next
    // round, so both the wrap from the last direction to the first and every step between are
    // covered.
    const std::vector<Dir> order{Dir::Up, Dir::Right, Dir::Left, Dir::Up};
    for (Dir d : order) {
        // The bubble may be null here, for a turn that no creature caused.
        arrow->ToggleDirection(nullptr);
        EXPECT_EQ(arrow->ActiveDirection(), d);
    }
    // Without a bubble the record has no creature keys.
    EXPECT_EQ(Records(WBNLogEventType::CHANGE_ARROW_DIRECTION).front().Keys(),
              (std::vector<std::string>{"location", "oldDirection", "newDirection"}));
}

TEST_F(ZozuzidivureRedidTilesTest, ASwitchTurnsItsArrowsOfSeveralDirectionsAndFreesItsLights) {
    // The switch names its targets by numbered coordinate pairs: the turning arrow at (8, 6), the
    // single one at (9, 6) and the light at (10, 6). The exits give the arrows and the row
    // somewhere to lead.
    StartWith(T(8, 6, R"("_tileType": "Directional", "_up": true, "_down": true, "_activeDirection": "Down")") + ", " +
              T(9, 6, R"("_tileType": "Directional", "_up": true)") + ", " + T(10, 6, R"("_tileType": "Stasis")") + ", " +
              T(6, 6, R"("_tileType": "Switch", "_switchX1": 8, "_switchY1": 6, "_switchX2": 9, "_switchY2": 6,
                        "_switchX3": 10, "_switchY3": 6)") + ", " +
              T(12, 6, R"("_tileType": "Exit")") + ", " + T(8, 1, R"("_tileType": "Exit")") + ", " +
              T(8, 10, R"("_tileType": "Exit")") + ", " + T(9, 1, R"("_tileType": "Exit")"));
    auto* sw = TileAt<ZozuzidivureRedidTileSwitch>(6, 6);
    auto* turning = TileAt<ZozuzidivureRedidTileDirectional>(8, 6);
    auto* single = TileAt<ZozuzidivureRedidTileDirectional>(9, 6);
    auto* light = TileAt<ZozuzidivureRedidTileStasis>(10, 6);
    ASSERT_TRUE(sw && turning && single && light);
    EXPECT_TRUE(turning->SwitchControlled());
    // Being a switch's target is enough for this mark, even for an arrow with only one direction.
    EXPECT_TRUE(single->SwitchControlled());
    // Targets take over the colour of their switch, arrows and lights alike. Comparing with the
    // switch's colour avoids relying on which colour it was given.
    EXPECT_EQ(turning->Color(), sw->GetColor());
    EXPECT_EQ(light->GetColor(), sw->GetColor());
    EXPECT_EQ(sw->GetTargetTiles().size(), 3u);
    // A bubble waits in the light.
    auto held = std::make_shared<WumbelinBubble>(Bubble(View(1), 10, 6, Dir::Left));
    light->Triggered(*held);
    // Stopping means that `moving` is cleared on the bubble itself, and the light remembers the
    // bubble so that the switch can free it later.
    EXPECT_FALSE(held->moving);
    ASSERT_TRUE(light->HeldBubble());
    // A switch-controlled arrow does not turn when a bubble passes it...
    WumbelinBubble through = Bubble(View(0), 8, 7, Dir::Up);
    turning->Triggered(through);
    EXPECT_EQ(turning->ActiveDirection(), Dir::Down);
    logs().Clear();
    // ...but when the switch is hit: the turning arrow turns, the single one stays, the light lets go.
    WumbelinBubble hitter = Bubble(View(0), 5, 6, Dir::Right);
    // A single hit works through all three targets at once. The turning arrow goes from Down to
    // Up, and the light sets its bubble moving again.
    sw->Triggered(hitter);
    EXPECT_EQ(turning->ActiveDirection(), Dir::Up);
    EXPECT_EQ(single->ActiveDirection(), Dir::Up);
    EXPECT_TRUE(held->moving);
    EXPECT_FALSE(light->HeldBubble());
    EXPECT_EQ(hitter.direction, Dir::Right) << "the bubble keeps its way";
    ASSERT_TRUE(hitter.destination);
    // The hit does not end the flight: the next tile on row 6 is the turning arrow at x = 8, which
    // happens to be one of the switch's own targets.
    EXPECT_EQ(hitter.destination->x, 8);
    const auto hit = Records(WBNLogEventType::HIT_TARGET_GRID);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "cohortID"}));
    EXPECT_EQ(hit[0].Value("location"), std::to_string(6 + 13 * 6 + 1));
    EXPECT_EQ(CountRecords(WBNLogEventType::RELEASE_BUBBLE_FROM_SPARKLE_GRID), 1);
    // The release is recorded for the creature that was freed, 1311, and not for 1111, which hit
    // the switch.
    EXPECT_EQ(Records(WBNLogEventType::RELEASE_BUBBLE_FROM_SPARKLE_GRID)[0].Value("objectID"), "1311");
}

TEST_F(ZozuzidivureRedidTilesTest, ALightHoldsOneBubbleAtATimeAndASecondReleaseFreesNothing) {
    StartWith(T(8, 6, R"("_tileType": "Stasis")") + ", " + T(12, 6, R"("_tileType": "Exit")") + ", " +
              T(1, 6, R"("_tileType": "Exit")"));
    auto* light = TileAt<ZozuzidivureRedidTileStasis>(8, 6);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetColor(), ZozuzidivureRedidColors::Green) << "a light no switch targets stays green";
    // Triggered takes a plain reference, yet HeldBubble later gives back the same shared pointer.
    // A bubble meant for a light therefore has to be owned by a shared_ptr and kept alive by the
    // test.
    auto first = std::make_shared<WumbelinBubble>(Bubble(View(0), 8, 6, Dir::Right));
    // Set by hand so that the stop can be seen: the check after Triggered would prove nothing if
    // the bubble had not been moving before.
    first->moving = true;
    light->Triggered(*first);
    EXPECT_FALSE(first->moving);
    ASSERT_TRUE(first->destination);
    // The way on is worked out while the bubble is being caught, so Release need only set it
    // moving. It came heading right, hence the exit at x = 12 and not the one at x = 1.
    EXPECT_EQ(first->destination->x, 12) << "it will go on the way it came";
    const auto stuck = Records(WBNLogEventType::OBJECT_STUCK);
    ASSERT_EQ(stuck.size(), 1u);
    EXPECT_EQ(stuck[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "cohortID"}));
    auto second = std::make_shared<WumbelinBubble>(Bubble(View(1), 8, 6, Dir::Left));
    light->Triggered(*second);
    EXPECT_EQ(light->HeldBubble(), second) << "a later bubble replaces the one it remembers";
    light->Release();
    // The first Release forgets the bubble, so this one finds nothing to free. It must neither
    // fail nor write a second release record.
    light->Release();
    EXPECT_TRUE(second->moving);
    EXPECT_FALSE(first->moving) << "the one it forgot is not freed";
    EXPECT_EQ(CountRecords(WBNLogEventType::RELEASE_BUBBLE_FROM_SPARKLE_GRID), 1);
}

TEST_F(ZozuzidivureRedidTilesTest, TheBoardLoadsDirectionsTwinSwitchesAndTheSolutionTexts) {
    // (6, 9) and (7, 9) are a pair of switches with one target each. Only the second names its
    // partner, through `_mimicX` and `_mimicY`, but the link has to work both ways.
    StartWith(T(3, 1, R"("_tileType": "Directional", "_up": true, "_left": true, "_activeDirection": "Left")") + ", " +
              T(1, 3, R"("_tileType": "Directional", "_right": true)") + ", " +
              T(8, 8, R"("_tileType": "Abyss")") + ", " + T(12, 0, R"("_tileType": "Abyss")") + ", " +
              T(6, 6, R"("_tileType": "Directional", "_up": true, "_down": true)") + ", " +
              T(7, 6, R"("_tileType": "Stasis")") + ", " +
              T(6, 9, R"("_tileType": "Switch", "_switchX1": 6, "_switchY1": 6)") + ", " +
              T(7, 9, R"("_tileType": "Switch", "_switchX1": 7, "_switchY1": 6, "_mimicX": 6, "_mimicY": 9)"));
    auto* upLeft = TileAt<ZozuzidivureRedidTileDirectional>(3, 1);
    ASSERT_NE(upLeft, nullptr);
    ASSERT_EQ(upLeft->Directions().size(), 2u);
    EXPECT_EQ(upLeft->Directions()[0].arrowDirection, Dir::Up);
    EXPECT_EQ(upLeft->Directions()[1].arrowDirection, Dir::Left);
    EXPECT_EQ(upLeft->ActiveDirection(), Dir::Left);
    EXPECT_EQ(TileAt<ZozuzidivureRedidTileDirectional>(1, 3)->ActiveDirection(), Dir::Right);
    // Twins: each lists its own targets, then the other's, none twice.
    auto* first = TileAt<ZozuzidivureRedidTileSwitch>(6, 9);
    auto* twin = TileAt<ZozuzidivureRedidTileSwitch>(7, 9);
    ASSERT_TRUE(first && twin);
    EXPECT_EQ(twin->GetColor(), first->GetColor());
    // Collects the targets' cell numbers in the order the switch keeps them, so the comparisons
    // below check order and duplicates as well as membership.
    auto cells = [](const ZozuzidivureRedidTileSwitch* s) {
        std::vector<int> out;
        for (const auto& t : s->GetTargetTiles()) out.push_back(t->Cell());
        return out;
    };
    const int arrowCell = 6 + 13 * 6 + 1, lightCell = 7 + 13 * 6 + 1;
    EXPECT_EQ(cells(first), (std::vector<int>{arrowCell, lightCell}));
    EXPECT_EQ(cells(twin), (std::vector<int>{lightCell, arrowCell}));
    EXPECT_EQ(grid().AvailableSwitchColors().size(), 3u) << "the twin took no colour";
    // The start record's texts.
    grid().SortArrowsForTraceHaven();
    // Cells appear in rising order, not in the order of the asset: (12, 0) is cell 13 and comes
    // before (8, 8), cell 8 + 13 * 8 + 1 = 113, though the asset lists it later.
    EXPECT_EQ(grid().GetTraceHavenSolutionString("WORMHOLES"), "WORMHOLES_13_113");
    EXPECT_EQ(grid().GetTraceHavenSolutionString("SPARKLING_LIGHTS"), "SPARKLING_LIGHTS_" + std::to_string(lightCell));
    EXPECT_EQ(grid().GetTraceHavenSolutionString("COLORED_TRIGGER_GRIDS"),
              "COLORED_TRIGGER_GRIDS_" + std::to_string(6 + 13 * 9 + 1) + "_" + std::to_string(7 + 13 * 9 + 1));
    // The arrow at (6, 6) has two directions as well, so only the part for (3, 1) is looked for,
    // wherever it stands in the text.
    const std::string changing = grid().GetTraceHavenSolutionString("CHANGING_ARROWS");
    EXPECT_NE(changing.find("_17W"), std::string::npos) << changing;  // (3, 1) is cell 17, active Left
    // With position 0, rfind tests only the start of the text. What follows the name is left open
    // here.
    EXPECT_EQ(grid().GetTraceHavenSolutionString("NOSE_ARROWS").rfind("NOSE_ARROWS", 0), 0u);
    // A name the grid does not know comes back unchanged, with no cells added.
    EXPECT_EQ(grid().GetTraceHavenSolutionString("SOMETHING"), "SOMETHING");
}

TEST_F(ZozuzidivureRedidTilesTest, LookupsPassOverEmptyCellsAndPadsAndStopAtTheEdge) {
    StartWith(T(0, 6, R"("_tileType": "Start", "_right": true)") + ", " + T(9, 6, R"("_tileType": "Abyss")"));
    // From the left edge to the right over empty cells: the first tile found.
    auto* found = ZozuzidivureRedidGrid::GetNextTileFromCoordInDirection({-1, 6}, Dir::Right);
    ASSERT_NE(found, nullptr) << "the pad on (0, 6) is passed over";
    // The search starts one cell after the given one, so x = -1 lets it look at the whole row,
    // column 0 included. It skips the pad and stops at (9, 6), cell 88.
    EXPECT_EQ(found->Cell(), 9 + 13 * 6 + 1);
    logs().Clear();
    // Column 12 is the last of the 13, so the very first step leaves the board. The caller gets
    // null and an error is logged, so anyone using this lookup has to allow for null.
    EXPECT_EQ(ZozuzidivureRedidGrid::GetNextTileFromCoordInDirection({12, 5}, Dir::Right), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Error, "Went out of range of the grid, this is not good."));
    EXPECT_EQ(ZozuzidivureRedidGrid::GetWumbelinBodyImage(WumbelinAttributes::HAIR, 5), "");
    EXPECT_TRUE(logs().Contains(LogType::Error, "Trait value must be between 0 and 4."));
    EXPECT_EQ(ZozuzidivureRedidGrid::GetWumbelinBodyImage(WumbelinAttributes::NONE, 1), "");
    EXPECT_TRUE(logs().Contains(LogType::Error, "Invalid Attribute NONE passed to funciton."));
    // Trait 4 is the highest one allowed, so this checks that the range test above does not also
    // shut out the upper end.
    EXPECT_NE(ZozuzidivureRedidGrid::GetWumbelinBodyImage(WumbelinAttributes::NOSE, 4), "");
}

TEST_F(ZozuzidivureRedidTilesTest, APadFacesOnlyUpOrRightAndItsBubbleHasNoOtherForm) {
    StartWith(T(0, 6, R"("_tileType": "Start", "_right": true)") + ", " + T(9, 6, R"("_tileType": "Abyss")"));
    ZozuzidivureRedidTilePlatformButton* pad = PadAt(0, 6);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetDirection(), Dir::Right);
    // A refused direction is reported twice, by the return value and in the log, and the pad keeps
    // the direction it had.
    EXPECT_FALSE(pad->SetDirection(Dir::Left));
    EXPECT_TRUE(logs().Contains(LogType::Error, "Direction not supported."));
    EXPECT_EQ(pad->GetDirection(), Dir::Right);
    ASSERT_NE(pad->Bubble(), nullptr);
    // Called on the bubble directly, since the pad cannot be made to face Down and would never ask
    // for this animation itself.
    pad->Bubble()->PlayFormingAnimation(Dir::Down);
    EXPECT_TRUE(logs().Contains(LogType::Error, "Attempting to play a forming direction, Down that does not have an animation."));
}

}  // namespace
