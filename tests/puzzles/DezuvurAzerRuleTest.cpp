// Dezuvur Azer's wall rule: the hidden layout drawn at each level (binding, value orders, shifts), the
// tile lookup, hatch and location numbers, the dotted tiles of every configuration row, the start
// record's texts, the near-miss test, the judging of a hit, and the configuration asset's checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Random.h"
#include "puzzles/dezuvur_azer/DezuvurAzerAttributeMap.h"
#include "puzzles/dezuvur_azer/DezuvurAzerConfig.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGrid.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGridController.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using D = MudballDimensions;
using A = MudballAttributes;

namespace {

// ---- The layout's pure parts ----

TEST(DezuvurAzerShift, EachLevelShiftsAtMostOneFieldByOneToFour) {
    struct Case {
        int level;
        std::set<std::string> fields;  // the fields a draw may shift
    };
    // Levels 0 and 2 draw no shift. Level 1 may shift rows or columns, and level 3 may also shift
    // panels.
    for (const Case& c : {Case{0, {}}, Case{1, {"yx", "xy"}}, Case{2, {}}, Case{3, {"yx", "xy", "yz"}}}) {
        // Collects the fields shifted over all 200 seeds. Comparing it with the case's set proves
        // two things: no other field is drawn, and each allowed one does turn up.
        std::set<std::string> seen;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            Random::InitState(seed);
            const DezuvurAzerShift s = DezuvurAzerShift::Draw(c.level);
            // These three fields stay zero at all four levels.
            EXPECT_EQ(s._fzx, 0);
            EXPECT_EQ(s._fzy, 0);
            EXPECT_EQ(s._fxz, 0);
            // Counts the shifted fields of a single draw. Where a shift is allowed there must be
            // exactly one, so a draw may neither skip it nor combine two.
            int shifted = 0;
            for (const auto& [name, value] : {std::pair{"yx", s._fyx}, {"xy", s._fxy}, {"yz", s._fyz}}) {
                if (value == 0) continue;
                ++shifted;
                seen.insert(name);
                EXPECT_GE(value, 1);
                EXPECT_LE(value, DezuvurAzerGridController::SHIFT_MAX_DISTANCE);
            }
            EXPECT_EQ(shifted, c.fields.empty() ? 0 : 1) << "level " << c.level << " seed " << seed;
        }
        EXPECT_EQ(seen, c.fields) << "level " << c.level;
    }
}

TEST(DezuvurAzerShift, IndicesAndTextFollowTheShiftedField) {
    // Each case gives a position (r, c, p), the three indices expected after the shift, and the
    // text for the record.
    struct Case {
        std::string name;
        DezuvurAzerShift shift;
        int r, c, p;
        int row, column, panel;
        std::string text;
    };
    // Sets the three fields that a draw can shift and leaves the others at their defaults.
    auto shift = [](int yx, int xy, int yz) {
        DezuvurAzerShift s;
        s._fyx = yx, s._fxy = xy, s._fyz = yz;
        return s;
    };
    // A shift grows along another axis. Rows up by 3 at column 4 adds 3 * 4 = 12, so row 2 becomes
    // 14 % 5 = 4. Columns left by 2 at row 1 adds 2, so column 4 becomes 1. Panels left by 1 at
    // column 3 adds 3, so panel 4 becomes 2.
    const std::vector<Case> cases = {
        {"none", shift(0, 0, 0), 2, 4, 1, 2, 4, 1, "."},
        {"rows up by 3", shift(3, 0, 0), 2, 4, 1, (2 + 12) % 5, 4, 1, "ROW_UP3"},
        {"columns left by 2", shift(0, 2, 0), 1, 4, 0, 1, (4 + 2) % 5, 0, "COLUMN_LEFT2"},
        {"panels left by 1", shift(0, 0, 1), 0, 3, 4, 0, 3, (4 + 3) % 5, "PANEL_LEFT1"},
    };
    // All three indices are checked in each case, which shows that a shift moves its own index and
    // leaves the other two alone.
    for (const Case& c : cases) {
        EXPECT_EQ(c.shift.RowIndex(c.r, c.c, c.p), c.row) << c.name;
        EXPECT_EQ(c.shift.ColumnIndex(c.r, c.c, c.p), c.column) << c.name;
        EXPECT_EQ(c.shift.PanelIndex(c.r, c.c, c.p), c.panel) << c.name;
        EXPECT_EQ(c.shift.TraceHavenText(), c.text) << c.name;
    }
}

TEST(DezuvurAzerAttributeMap, TheBindingIsOneToOneAndTheEasyWallNeverBindsTheFill) {
    for (bool hard : {false, true}) {
        for (std::uint32_t seed = 1; seed <= 100; ++seed) {
            // Seeding before each draw makes a failing seed repeatable.
            Random::InitState(seed);
            DezuvurAzerAttributeMap map;
            map.DrawBinding(hard);
            std::set<A> attributes;
            for (D d : {D::Row, D::Column, D::Panel}) {
                const auto* order = map.GetAttributeMapping(d);
                // The easy wall has one panel and binds nothing to it. Callers then get a null
                // order, the Invalid attribute and -1 for an index, and must be ready for all
                // three.
                if (d == D::Panel && !hard) {
                    EXPECT_EQ(order, nullptr);
                    EXPECT_EQ(map.GetAttribute(d), A::Invalid);
                    EXPECT_EQ(map.GetAttributeAtIndex(d, 0), -1);
                    continue;
                }
                ASSERT_NE(order, nullptr);
                // A sorted copy equal to 0 to 4 proves that no value is missing or doubled, while
                // the map's own order stays untouched.
                std::vector<int> sorted(order->begin(), order->end());
                std::sort(sorted.begin(), sorted.end());
                EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4})) << "a permutation";
                attributes.insert(map.GetAttribute(d));
                // The lookup from attribute back to dimension must agree with the one from
                // dimension to attribute.
                EXPECT_EQ(map.GetDimension(map.GetAttribute(d)), d);
            }
            // A set drops duplicates, so its size reaches 3, or 2 on the easy wall, only if no two
            // dimensions share an attribute.
            EXPECT_EQ(attributes.size(), hard ? 3u : 2u);
            if (!hard) {
                // With two dimensions to bind, the easy wall uses colour and shape, and asking
                // where the fill went gives Invalid.
                EXPECT_EQ(map.GetDimension(A::FillColor), D::Invalid);
            }
        }
    }
}

TEST(DezuvurAzerAttributeMap, TheSolutionTextNamesTheAttributeAndTheOrderFromOne) {
    DezuvurAzerAttributeMap map;
    // Added by hand instead of drawn, so the text is known beforehand. The order 2, 0, 4, 1, 3 is
    // written with one added to each value, which gives 31524.
    map.AddMapping(D::Column, A::Shape, {2, 0, 4, 1, 3});
    map.AddMapping(D::Panel, A::FillColor, {0, 1, 2, 3, 4});
    EXPECT_EQ(map.GetSolutionStringForDimension(D::Column), "BALL_SHAPE_31524");
    EXPECT_EQ(map.GetSolutionStringForDimension(D::Panel), "BALL_FILLCOLOR_12345");
    EXPECT_EQ(map.GetAttributeAtIndex(D::Column, 2), 4);
    // Index 5 is one past the end and gives -1, the same answer as for a dimension without a
    // mapping.
    EXPECT_EQ(map.GetAttributeAtIndex(D::Column, 5), -1);
}

// ---- The wall: a hierarchy built by code as the scene's layout builds it ----

DezuvurAzerGrid* MakeWall(GameObject* parent, const std::string& name, int panels) {
    // The wall is built from the bottom up: tiles before their column component, columns before
    // their row component, rows before the grid. Keep this order, so that a component which
    // gathers its children as it is added finds them there.
    GameObject* wall = GameObject::Create(name, parent->transform());
    for (int r = 0; r < 5; ++r) {
        GameObject* row = GameObject::Create("Row" + std::to_string(r), wall->transform());
        for (int p = 0; p < panels; ++p) {
            GameObject* cell = GameObject::Create("Panel" + std::to_string(p), row->transform());
            for (int c = 0; c < 5; ++c) {
                GameObject* tile = GameObject::Create("Tile" + std::to_string(c), cell->transform());
                // Columns are 100 apart and each panel is five columns wide, so column 2 of panel
                // 3 stands at x = 1700. Rows run downwards.
                tile->transform()->SetPosition({100.0f * (5 * p + c), -100.0f * r, 0});
                // The picture starts switched off, so a tile shows nothing until the wall lights
                // it or gives it dots.
                tile->AddComponent<SpriteRenderer>()->SetEnabled(false);
                tile->AddComponent<DezuvurAzerTile>();
            }
            cell->AddComponent<DezuvurAzerGridColumn>();
        }
        row->AddComponent<DezuvurAzerGridRow>();
    }
    return wall->AddComponent<DezuvurAzerGrid>();
}

// Builds both walls in code, so that the layout, the dots and the hit rules can be checked without
// loading the scene.
class DezuvurAzerWallTest : public wbn::testing::EngineTest {
protected:
    // Makes the controller with both walls under it, as it stands before SetupWall picks one. The
    // level is not chosen here.
    DezuvurAzerGridController* MakeWalls() {
        GameObject* root = GameObject::Create("Walls");
        auto* grid = root->AddComponent<DezuvurAzerGridController>();
        // The large and small walls share their pictures here, as these checks look at whether an
        // image is shown and not at which one.
        grid->_large1 = grid->_small1 = "art/DezuvurAzer/DotsLarge1";
        grid->_large2 = grid->_small2 = "art/DezuvurAzer/DotsLarge2";
        grid->_large3 = grid->_small3 = "art/DezuvurAzer/DotsLarge3";
        grid->_largeGlow = grid->_smallGlow = "art/DezuvurAzer/GlowLarge";
        // One panel gives the easy wall 25 tiles, and five panels give the hard wall 125.
        grid->_largeGrid = MakeWall(root, "LargeWall", 1);
        grid->_smallGrid = MakeWall(root, "SmallWall", 5);
        auto* picture = GameObject::Create("HardWallFrame", root->transform())->AddComponent<SpriteRenderer>();
        grid->_hardWallImage = picture;
        return grid;
    }
    // A wall at the level with the row's dots, its layout drawn from the seed (no dots yet).
    DezuvurAzerGridController* Wall(int level, std::uint32_t seed, DezuvurAzerConfig config = {}) {
        DezuvurAzerGridController* grid = MakeWalls();
        grid->SetupWall(config, level);
        // The seed is set after the setup and right before the draw, so no earlier random number
        // can change the layout a seed stands for.
        Random::InitState(seed);
        grid->InitializeGrid();
        return grid;
    }
    // Returns the tiles that carry dots at the time of the call. The pointers belong to the wall
    // and must not be used after it is destroyed.
    static std::vector<DezuvurAzerTile*> Dotted(DezuvurAzerGridController& grid) {
        std::vector<DezuvurAzerTile*> out;
        for (DezuvurAzerTile* t : grid.Grid()->AllTiles())
            if (t->_value > 0) out.push_back(t);
        return out;
    }
};

// The lookup's tile of a combination given as numbers (fill 5: none).
DezuvurAzerTile* Lookup(const DezuvurAzerGrid& wall, int color, int shape, int fill) {
    // The numbers are cast unchecked, so a combination that is not on the wall can be asked for as
    // well and gives null.
    return wall.GetTile(static_cast<DezuvurAzerColors>(color), static_cast<DezuvurAzerShapes>(shape),
                        static_cast<DezuvurAzerColors>(fill));
}

// The value a dimension shows at a tile, by the map and the shift.
int Expected(const DezuvurAzerGridController& g, D d, int r, int c, int p) {
    // Works out the value from the position instead of reading it off the tile. The shift turns
    // the position into an index, and the map's order turns the index into a value. Without a
    // shift, row 2 under the order 2, 0, 4, 1, 3 shows 4.
    const DezuvurAzerShift& s = g.Shift();
    const int index = d == D::Row      ? s.RowIndex(r, c, p)
                      : d == D::Column ? s.ColumnIndex(r, c, p)
                                       : s.PanelIndex(r, c, p);
    return g.AttributeMap().GetAttributeAtIndex(d, index);
}

// Anything other than colour or shape is answered with the fill. A caller must therefore sort out
// Invalid first, as the layout check does.
int ValueOf(const DezuvurAzerTile& t, A a) {
    return a == A::Color   ? static_cast<int>(t._color)
           : a == A::Shape ? static_cast<int>(t._shape)
                           : static_cast<int>(t._fillColor);
}

struct LevelCase {
    std::string name;
    int level;
};

// Joins the wall helpers with a level parameter, so each level is reported as a case of its own.
class DezuvurAzerLayout : public DezuvurAzerWallTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DezuvurAzerLayout, EveryTileHasItsOwnCombinationByTheMapAndTheShift) {
    const int level = GetParam().level;
    // From level 2 up the small wall with five panels is used, and below that the large wall with
    // one.
    const bool hard = level >= 2;
    const int panels = hard ? 5 : 1;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        DezuvurAzerGridController* grid = Wall(level, seed);
        ASSERT_NE(grid->Grid(), nullptr);
        // Collects the combinations of one wall, so that duplicates show up as a set that is too
        // small.
        std::set<DezuvurAzerGrid::Key> keys;
        for (int p = 0; p < panels; ++p)
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < 5; ++r) {
                    DezuvurAzerTile* t = grid->Grid()->GetTile(r, c, p);
                    ASSERT_NE(t, nullptr);
                    for (D d : {D::Row, D::Column, D::Panel}) {
                        const A a = grid->AttributeMap().GetAttribute(d);
                        // On the easy wall the panel has no attribute, so there is no value to
                        // compare.
                        if (a == A::Invalid) continue;
                        EXPECT_EQ(ValueOf(*t, a), Expected(*grid, d, r, c, p)) << "seed " << seed;
                    }
                    if (!hard) {
                        EXPECT_EQ(t->_fillColor, DezuvurAzerColors::None);
                    }
                    const DezuvurAzerShift& s = grid->Shift();
                    // The hatch follows the shifted index, not the plain position: the panel index
                    // on the hard wall and the column index on the easy one.
                    EXPECT_EQ(t->_hatch, hard ? s.PanelIndex(r, c, p) : s.ColumnIndex(r, c, p)) << "seed " << seed;
                    keys.insert(t->Key());
                    // The round trip: looking up a tile's own combination must lead back to that
                    // very tile.
                    EXPECT_EQ(
                        grid->GetTileToShootAt(std::get<0>(t->Key()), std::get<1>(t->Key()), std::get<2>(t->Key())), t);
                }
        // The set reaches 25 or 125 only if no two tiles share a combination, which is what lets a
        // ball point to a single tile.
        EXPECT_EQ(keys.size(), static_cast<std::size_t>(25 * panels)) << "seed " << seed;
        // The lookup must hold no further entries, such as ones left under an older key.
        EXPECT_EQ(grid->Grid()->_tileLookup.size(), keys.size());
        EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
        Destroy(grid->gameObject());
        // The frame lets the destruction go through before the next wall is built.
        RunFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(DezuvurAzer, DezuvurAzerLayout,
                         ::testing::Values(LevelCase{"Level0", 0}, LevelCase{"Level1", 1}, LevelCase{"Level2", 2},
                                           LevelCase{"Level3", 3}),
                         wbn::testing::CaseName());

TEST_F(DezuvurAzerWallTest, AtLevelZeroRowsAndColumnsEachCarryOneValueAndHatchesAreColumns) {
    DezuvurAzerGridController* grid = Wall(0, 5);
    const A rowAttribute = grid->AttributeMap().GetAttribute(D::Row);
    const A columnAttribute = grid->AttributeMap().GetAttribute(D::Column);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            DezuvurAzerTile* t = grid->Grid()->GetTile(r, c, 0);
            // Each tile is compared with the first one of its row, and below with the first one of
            // its column. This holds only without a shift, which is why level 0 is used.
            EXPECT_EQ(ValueOf(*t, rowAttribute), ValueOf(*grid->Grid()->GetTile(r, 0, 0), rowAttribute));
            EXPECT_EQ(ValueOf(*t, columnAttribute), ValueOf(*grid->Grid()->GetTile(0, c, 0), columnAttribute));
            EXPECT_EQ(t->_hatch, c);
        }
    EXPECT_EQ(grid->GetTraceHavenShiftString(), ".");
}

TEST_F(DezuvurAzerWallTest, TheWallForTheLevelStaysAndTheOtherGoes) {
    struct Case {
        int level;
        bool small;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        DezuvurAzerGridController* grid = MakeWalls();
        // Both pointers are taken before the setup, because one of the walls is about to go and
        // the controller's own field for it will be empty.
        DezuvurAzerGrid* large = grid->_largeGrid.get();
        DezuvurAzerGrid* small = grid->_smallGrid.get();
        grid->SetupWall({}, c.level);
        EXPECT_EQ(grid->Grid(), c.small ? small : large) << c.level;
        // The large wall lights one tile a step and the small wall eight, to suit 25 and 125
        // tiles.
        EXPECT_EQ(grid->GlowTilesPerStep(), c.small ? 8 : 1) << c.level;
        EXPECT_EQ(grid->_hardWallImage->enabled(), c.small) << c.level;
        // The unused wall is gone only after a frame, so the fields are checked after it has run.
        RunFrames(1);
        EXPECT_EQ(grid->_largeGrid.get() == nullptr, c.small) << c.level;
        EXPECT_EQ(grid->_smallGrid.get() == nullptr, !c.small) << c.level;
        Destroy(grid->gameObject());
        RunFrames(1);
    }
}

TEST_F(DezuvurAzerWallTest, TileIdsAndLocationsNumberTheWallRowByRow) {
    // The id is the position, written as row, column and panel from one, with 0 for the panel on
    // the easy wall. It looks like a ball id but says nothing of colour or shape. The location
    // counts across all panels of a row before it goes down: row 1, column 2, panel 3 on the hard
    // wall is 1 * 25 + 3 * 5 + 2 + 1 = 43.
    struct Case {
        int level, r, c, p;
        std::string id;
        int location;
    };
    const std::vector<Case> cases = {{0, 2, 4, 0, "350", 15}, {1, 0, 0, 0, "110", 1},  {0, 4, 4, 0, "550", 25},
                                     {2, 0, 0, 0, "111", 1},  {3, 1, 2, 3, "234", 43}, {2, 4, 4, 4, "555", 125}};
    for (const Case& c : cases) {
        DezuvurAzerGridController* grid = Wall(c.level, 3);
        DezuvurAzerTile* t = grid->Grid()->GetTile(c.r, c.c, c.p);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->TraceHavenID, c.id);
        EXPECT_EQ(t->TraceHavenLocation, c.location);
        Destroy(grid->gameObject());
        RunFrames(1);
    }
}

TEST_F(DezuvurAzerWallTest, ASecondTileUnderATakenKeyIsRefusedAndTheFirstKeepsIt) {
    DezuvurAzerGridController* grid = Wall(0, 1);
    DezuvurAzerGrid& wall = *grid->Grid();
    DezuvurAzerTile* first = wall.GetTile(0, 0, 0);
    // Any other tile would do. It lies in another row and column, so it cannot be the same tile as
    // the first.
    DezuvurAzerTile* second = wall.GetTile(1, 1, 0);
    const auto [color, shape, fill] = first->Key();
    // Offers the second tile under the first one's key. It must be refused with an error, because
    // overwriting would leave the first tile with no ball that reaches it.
    wall.SetTile(second, color, shape, fill);
    EXPECT_TRUE(logs().Contains(LogType::Error, "Tile lookup key already exists - this is bad."));
    EXPECT_EQ(Lookup(wall, color, shape, fill), first);
    // The easy wall's 25 tiles use up all pairs of five colours and five shapes, so colour 0 with
    // shape 0 is there whatever the seed.
    EXPECT_NE(Lookup(wall, 0, 0, 5), nullptr) << "a ball that carries no fill at level 0 finds its tile";
    EXPECT_EQ(Lookup(wall, 0, 0, 0), nullptr) << "nor does a fill at level 0";
    EXPECT_EQ(Lookup(wall, 5, 5, 5), nullptr);
    // A position off the wall gives null, so callers can test the result instead of checking the
    // range first.
    EXPECT_EQ(wall.GetTile(9, 0, 0), nullptr) << "outside the wall";
}

// ---- The dots ----

TEST_F(DezuvurAzerWallTest, EveryShippedRowPutsItsDotsOnDistinctTilesOfBothWalls) {
    const DezuvurAzerConfigData data = DezuvurAzerConfigData::Load();
    for (int party = 1; party <= 16; ++party) {
        const DezuvurAzerConfig& row = data.Row(party);
        // One level for each wall is enough, as the number of dots comes from the row and not from
        // the level.
        for (int level : {0, 2}) {
            DezuvurAzerGridController* grid = Wall(level, static_cast<std::uint32_t>(party), row);
            grid->PopulateGrid();
            // Counts tiles by their dots. Reading a missing entry gives 0, so a row that asks for
            // no tiles of some kind still compares correctly.
            std::map<int, int> counts;
            std::set<int> locations;
            for (DezuvurAzerTile* t : Dotted(*grid)) {
                ++counts[t->_value];
                locations.insert(t->TraceHavenLocation);
                EXPECT_TRUE(t->ImageEnabled());
                EXPECT_FALSE(t->_hit);
            }
            EXPECT_EQ(counts[1], row._1dotTiles) << "party " << party;
            EXPECT_EQ(counts[2], row._2dotTiles) << "party " << party;
            EXPECT_EQ(counts[3], row._3dotTiles) << "party " << party;
            // Locations are unique, so a set as large as the number of dotted tiles proves that
            // none was used twice.
            EXPECT_EQ(locations.size(), static_cast<std::size_t>(row.DottedTiles())) << "party " << party;
            for (int n = 1; n <= 3; ++n) {
                // Rebuilds the record's text from the wall itself: the count, "TILES_", then the
                // locations joined by underscores. One-dot tiles at 3 and 17 give "1TILES_3_17",
                // and with no such tile only the prefix stays.
                std::string text = std::to_string(n) + "TILES_";
                std::vector<int> sorted;
                for (DezuvurAzerTile* t : Dotted(*grid))
                    if (t->_value == n) sorted.push_back(t->TraceHavenLocation);
                // Sorted as numbers, so 9 comes before 12, which sorting as text would turn round.
                std::sort(sorted.begin(), sorted.end());
                for (std::size_t i = 0; i < sorted.size(); ++i) text += (i ? "_" : "") + std::to_string(sorted[i]);
                EXPECT_EQ(grid->GetTileLocationsWithDots(n), text) << "party " << party;
            }
            Destroy(grid->gameObject());
            RunFrames(1);
        }
    }
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
}

TEST_F(DezuvurAzerWallTest, MoreDotsThanTilesFillTheWallAndStopWithAnError) {
    DezuvurAzerConfig greedy;
    // Asks for 30 tiles on a wall of 25. The twenty single dots are placed first, five of the ten
    // threes fill the rest, and the error names the five left over.
    greedy._1dotTiles = 20;
    greedy._3dotTiles = 10;
    DezuvurAzerGridController* grid = Wall(0, 7, greedy);
    grid->PopulateGrid();  // never searches for a free tile without end
    EXPECT_EQ(Dotted(*grid).size(), 25u);
    EXPECT_TRUE(logs().Contains(LogType::Error, "no free tile left for 5 more tiles of 3 dots"));
}

TEST_F(DezuvurAzerWallTest, TheFlickerLightsItsTilesEachStepAndTheDotsComeOnceAfterFourSeconds) {
    struct Case {
        int level;
        int glowing;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 8}}) {
        DezuvurAzerConfig row;
        row._1dotTiles = 2;
        DezuvurAzerGridController* grid = MakeWalls();
        grid->SetupWall(row, c.level);
        // Counts the calls of the ready event, so that a second one would be noticed.
        int ready = 0;
        grid->initComplete.Add([&ready] { ++ready; });
        // The flicker leads on to the layout and the dots by itself, so there is no separate call
        // to draw or populate here.
        grid->RandomizeWall();
        for (int step = 0; step < 30; ++step) {
            RunFrames(1);
            // The check of the lit tiles holds only while the wall flickers, so the loop ends as
            // soon as that does.
            if (!grid->Randomizing()) break;
            int lit = 0;
            for (DezuvurAzerTile* t : grid->Grid()->AllTiles()) lit += t->ImageEnabled() ? 1 : 0;
            // An exact count shows that the tiles of one step go dark again before the next ones
            // light up.
            EXPECT_EQ(lit, c.glowing) << "level " << c.level << " step " << step;
        }
        // Longer than the four seconds of flicker, with some room for the last step.
        RunSeconds(4.5);
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(Dotted(*grid).size(), 2u);
        int lit = 0;
        for (DezuvurAzerTile* t : grid->Grid()->AllTiles()) lit += t->ImageEnabled() ? 1 : 0;
        EXPECT_EQ(lit, 2) << "only the dots are shown once they are placed";
        Destroy(grid->gameObject());
        RunFrames(1);
    }
}

// ---- Near misses and hits ----

// The ball id of a tile's combination ("ab0" on the easy wall, "abf" on the hard).
std::string IdOf(const DezuvurAzerTile& t) {
    const auto [c, s, f] = t.Key();
    return std::to_string(c + 1) + std::to_string(s + 1) + (f == 5 ? "0" : std::to_string(f + 1));
}

// Gives a value that differs from v for 0 to 4, with 4 wrapping to 0. It must not be used for a
// missing fill: 5 would become 1, a real colour.
int Other(int v) { return (v + 1) % 5; }

TEST_F(DezuvurAzerWallTest, ANearMissNamesTheAttributesWhoseChangeAloneReachesLiveDots) {
    DezuvurAzerGridController* grid = Wall(3, 11);
    DezuvurAzerGrid& wall = *grid->Grid();
    ASSERT_EQ(Lookup(wall, 0, 0, 5), nullptr) << "the hard wall keys every tile with a fill";
    // The shot under test has colour 1, shape 2 and fill 3. Its neighbours below differ in one
    // attribute, and farAway differs in two.
    DezuvurAzerTile* ball = Lookup(wall, 1, 2, 3);
    ASSERT_NE(ball, nullptr);
    DezuvurAzerTile* otherColour = Lookup(wall, Other(1), 2, 3);
    DezuvurAzerTile* otherFill = Lookup(wall, 1, 2, Other(3));
    DezuvurAzerTile* farAway = Lookup(wall, Other(1), Other(2), 3);
    ASSERT_TRUE(otherColour && otherFill && farAway);
    // The three flags say for which attribute a change on its own would reach dots that can still
    // launch.
    struct Case {
        std::string name;
        std::vector<std::pair<DezuvurAzerTile*, bool>> dots;  // dotted tiles and whether they launched already
        bool color, shape, fill;
    };
    // Dots that have already launched do not count as near, and neither do dots that need two
    // changes. With live dots along two attributes, both are reported.
    const std::vector<Case> cases = {
        {"no dots anywhere", {}, false, false, false},
        {"dots one colour away", {{otherColour, false}}, true, false, false},
        {"those dots launched already", {{otherColour, true}}, false, false, false},
        {"dots one fill away", {{otherFill, false}}, false, false, true},
        {"dots two changes away", {{farAway, false}}, false, false, false},
        {"colour and fill", {{otherColour, false}, {otherFill, false}}, true, false, true},
    };
    const std::string id = IdOf(*ball);
    for (const Case& c : cases) {
        // The cases share one wall, so the dots and the hit marks of the previous case are wiped
        // first.
        for (DezuvurAzerTile* t : wall.AllTiles()) t->_value = 0, t->_hit = false;
        for (auto [t, launched] : c.dots) t->_value = 2, t->_hit = launched;
        EXPECT_EQ(grid->AxisContainsValidTargets(A::Color, id), c.color) << c.name;
        EXPECT_EQ(grid->AxisContainsValidTargets(A::Shape, id), c.shape) << c.name;
        EXPECT_EQ(grid->AxisContainsValidTargets(A::FillColor, id), c.fill) << c.name;
        EXPECT_FALSE(grid->AxisContainsValidTargets(A::Invalid, id)) << c.name;
    }
    // A text that is too short, or that has a letter among the digits, is answered with false
    // instead of being read as a combination.
    EXPECT_FALSE(grid->AxisContainsValidTargets(A::Color, "12")) << "not a ball id";
    EXPECT_FALSE(grid->AxisContainsValidTargets(A::Color, "1x3")) << "not a ball id";
}

TEST_F(DezuvurAzerWallTest, AHitIsJudgedByTheTilesDotsAndWhatLandedThereBefore) {
    // Sets up the tile's state and its neighbours' dots, and names the record, the reason and
    // whether a launch follows.
    struct Case {
        std::string name;
        int level;
        int value;
        bool hit, targeted;
        // 0 stands for the colour neighbour, 1 for shape and 2 for fill.
        std::vector<int> nearColourShapeFill;  // which one-change neighbours carry live dots
        WBNLogEventType code;
        std::string reason;
        bool launches;
    };
    using E = WBNLogEventType;
    // A dotted tile is judged by its hit mark alone and a plain tile by its targeted mark. A
    // repeat gives no reason, even with dots one colour away. For a fresh plain tile no near
    // attribute gives "Mismatch_ALL", one ends in "_ONLY", and several are joined with "_OR_".
    const std::vector<Case> cases = {
        {"a plain tile, nothing near", 0, 0, false, false, {}, E::HIT_EMPTY_TILE, "Mismatch_ALL", false},
        {"a plain tile, dots one shape away", 1, 0, false, false, {1}, E::HIT_EMPTY_TILE, "Mismatch_Shape_ONLY", false},
        {"a plain tile, colour or shape",
         0,
         0,
         false,
         false,
         {0, 1},
         E::HIT_EMPTY_TILE,
         "Mismatch_Color_OR_Shape",
         false},
        {"a plain tile, all three",
         2,
         0,
         false,
         false,
         {0, 1, 2},
         E::HIT_EMPTY_TILE,
         "Mismatch_Color_OR_Shape_OR_FillColor",
         false},
        {"a plain tile hit before", 0, 0, false, true, {0}, E::HIT_REPEAT_TILE, "", false},
        {"a dotted tile's first hit", 0, 3, false, false, {}, E::HIT_DOTS_TILE, "", true},
        {"dots that a ball hid before they came", 3, 2, false, true, {}, E::HIT_DOTS_TILE, "", true},
        {"a dotted tile that launched", 0, 2, true, true, {}, E::HIT_REPEAT_TILE, "", false},
    };
    for (const Case& c : cases) {
        DezuvurAzerGridController* grid = Wall(c.level, 4);
        DezuvurAzerGrid& wall = *grid->Grid();
        // The hard wall needs a real fill in the key, and the easy wall needs 5 for none.
        const int fill = c.level >= 2 ? 2 : 5;
        DezuvurAzerTile* tile = Lookup(wall, 1, 1, fill);
        ASSERT_NE(tile, nullptr) << c.name;
        tile->_value = c.value, tile->_hit = c.hit, tile->_hasBeenTargeted = c.targeted;
        // Neighbours get a single dot and keep their hit mark off, so they count as live. Number 2
        // changes the fill and so belongs only in cases on the hard wall.
        for (int which : c.nearColourShapeFill) {
            DezuvurAzerTile* n = which == 0   ? Lookup(wall, 2, 1, fill)
                                 : which == 1 ? Lookup(wall, 1, 2, fill)
                                              : Lookup(wall, 1, 1, Other(fill));
            ASSERT_NE(n, nullptr) << c.name;
            n->_value = 1;
        }
        // The judging is a static call on the tile, the id and the wall, so no puzzle scene has to
        // run.
        const DezuvurAzerHit hit = DezuvurAzerController::JudgeHit(*tile, IdOf(*tile), *grid);
        EXPECT_EQ(hit.code, c.code) << c.name;
        EXPECT_EQ(hit.reason, c.reason) << c.name;
        EXPECT_EQ(hit.launches, c.launches) << c.name;
        // Dots are reported only when they launch: a tile with two dots that has already launched
        // gives 0.
        EXPECT_EQ(hit.dots, c.launches ? c.value : 0) << c.name;
        Destroy(grid->gameObject());
        RunFrames(1);
    }
}

TEST_F(DezuvurAzerWallTest, TheEasyWallNeverBlamesTheFill) {
    DezuvurAzerGridController* grid = Wall(1, 9);
    DezuvurAzerGrid& wall = *grid->Grid();
    DezuvurAzerTile* tile = Lookup(wall, 0, 0, 5);
    ASSERT_NE(tile, nullptr);
    // With dots on the other 24 tiles, both a colour change and a shape change lead to some. The
    // reason must name those two and leave out the fill.
    for (DezuvurAzerTile* t : wall.AllTiles())
        if (t != tile) t->_value = 1;  // dots everywhere else
    EXPECT_EQ(DezuvurAzerController::JudgeHit(*tile, IdOf(*tile), *grid).reason, "Mismatch_Color_OR_Shape");
}

// ---- The configuration asset ----

TEST(DezuvurAzerConfig, EveryShippedRowIsSolvableWithinItsMud) {
    // The capture has to exist before the load, or errors logged while loading would be missed.
    wbn::testing::LogCapture logs;
    const DezuvurAzerConfigData data = DezuvurAzerConfigData::Load();
    EXPECT_EQ(logs.CountOfType(LogType::Error), 0) << logs.Dump();
    // A careful player learns even the hard wall with its shift in six balls: one, then one changing
    // only the colour and one changing only the shape (which dimension moves names the binding and the
    // shift), one changing only the fill, and two more with fresh values (four values of each order
    // known, the fifth follows). Every dotted tile then takes one ball.
    constexpr int kLearningBalls = 6;
    for (int party = 1; party <= DezuvurAzerConfigData::MAX_WUMBELINS; ++party) {
        const DezuvurAzerConfig& row = data.Row(party);
        // With fewer dots than Wumbelins, some could not reach the wall even in a perfect game.
        EXPECT_GE(row.Dots(), party) << "party " << party << ": every Wumbelin can be launched";
        // The limit is that of the easy wall, since the same row serves both walls.
        EXPECT_LE(row.DottedTiles(), 25) << "party " << party;
        // One ball for each dotted tile plus the six for learning. A party of five has 12
        // attempts, so its row may hold at most 6 dotted tiles.
        EXPECT_GE(row._attempts, row.DottedTiles() + kLearningBalls) << "party " << party;
    }
}

TEST(DezuvurAzerConfig, BrokenRowsAreNamedAndCutToWhatTheWallHolds) {
    struct Case {
        std::string name;
        std::string text;
        std::string error;  // "" for none
        int row;            // the row checked (party size - 1)
        // Its numbers stand in the order attempts, three-dot, two-dot and one-dot tiles, the same
        // as in the comparison below.
        DezuvurAzerConfig expected;
    };
    // Puts the given row first and adds fifteen plain good ones. The list then has its full
    // sixteen rows, and an error can come only from the row under test.
    auto rows = [](const std::string& first) {
        std::string t = "{\"_data\": [" + first;
        for (int i = 1; i < 16; ++i)
            t += ", {\"_attempts\": 5, \"_3dotTiles\": 0, \"_2dotTiles\": 0, \"_1dotTiles\": 1}";
        return t + "]}";
    };
    // Too many tiles are cut from the one-dot count: 10 + 10 leaves room for 5 of the 25. A
    // negative or missing count becomes 0 and the rest of its row is kept. Rows that are absent,
    // or a text that cannot be read, leave zeros.
    const std::vector<Case> cases = {
        {"a good row",
         rows("{\"_attempts\": 9, \"_3dotTiles\": 1, \"_2dotTiles\": 2, \"_1dotTiles\": 3}"),
         "",
         0,
         {9, 1, 2, 3}},
        {"too many dotted tiles",
         rows("{\"_attempts\": 40, \"_3dotTiles\": 10, \"_2dotTiles\": 10, \"_1dotTiles\": 10}"),
         "row 0 (a party of 1) asks for 30 dotted tiles",
         0,
         {40, 10, 10, 5}},
        {"a negative count",
         rows("{\"_attempts\": 9, \"_3dotTiles\": -1, \"_2dotTiles\": 0, \"_1dotTiles\": 2}"),
         "row 0 (a party of 1) needs whole numbers",
         0,
         {9, 0, 0, 2}},
        {"a missing count",
         rows("{\"_attempts\": 9, \"_2dotTiles\": 1, \"_1dotTiles\": 2}"),
         "needs whole numbers",
         0,
         {9, 0, 1, 2}},
        {"too few rows",
         "{\"_data\": [{\"_attempts\": 3, \"_3dotTiles\": 0, \"_2dotTiles\": 0, \"_1dotTiles\": 1}]}",
         "has 1 rows, not 16",
         5,
         {0, 0, 0, 0}},
        {"not a configuration", "[1, 2]", "holds no \"_data\" list", 0, {0, 0, 0, 0}},
        {"not JSON", "{", "holds no \"_data\" list", 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that one case's errors cannot satisfy or spoil the
        // next.
        wbn::testing::LogCapture logs;
        const DezuvurAzerConfigData data = DezuvurAzerConfigData::Parse(c.text, "test config");
        // Read straight from the array, where the index is the party size less one.
        const DezuvurAzerConfig& got = data._data[static_cast<std::size_t>(c.row)];
        EXPECT_EQ(std::tie(got._attempts, got._3dotTiles, got._2dotTiles, got._1dotTiles),
                  std::tie(c.expected._attempts, c.expected._3dotTiles, c.expected._2dotTiles, c.expected._1dotTiles))
            << c.name;
        // A good row must log nothing. The broken ones must log the given text and still return
        // usable data.
        if (c.error.empty()) {
            EXPECT_EQ(logs.CountOfType(LogType::Error), 0) << c.name << logs.Dump();
        } else {
            EXPECT_TRUE(logs.Contains(LogType::Error, c.error)) << c.name << logs.Dump();
        }
    }
}

TEST(DezuvurAzerConfig, APartyOutsideOneToSixteenGetsAnEmptyRow) {
    DezuvurAzerConfigData data;
    // Only the first and last rows are filled, with different attempts, so that a lookup off by
    // one at either end would show.
    data._data[0] = {10, 0, 0, 2};
    data._data[15] = {18, 4, 2, 1};
    // Just below, far below and just above the range: each gets an empty row, not the nearest real
    // one.
    for (int party : {0, -1, 17}) EXPECT_EQ(data.Row(party)._attempts, 0) << party;
    // Party 1 reads index 0 and party 16 reads index 15.
    EXPECT_EQ(data.Row(1)._attempts, 10);
    EXPECT_EQ(data.Row(16)._attempts, 18);
}

}  // namespace
