// Toads pond grids: turning, mirroring, copying, swapping and finding pads, and the collection's lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/object/Random.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/ToadsTileGridCollection.h"
#include "support/TestSupport.h"

using namespace wbn;

namespace {

// Every cell holds its own index, every flag the index's parity: any move shows.
ToadsTileGrid Numbered() {
    // A new grid already has its 144 flags, so the optional can be dereferenced here without a
    // check.
    ToadsTileGrid g;
    for (int i = 0; i < kPondCells; ++i) {
        g._tiles[static_cast<std::size_t>(i)] = i;
        (*g._crabStartLocations)[static_cast<std::size_t>(i)] = i % 2;
    }
    return g;
}

// A chain of grid operations that should cancel out, so a fresh numbered grid is the expected
// result.
struct Sequence {
    std::string name;
    std::function<void(ToadsTileGrid&)> apply;
};

class ToadsGridRestoringSequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(ToadsGridRestoringSequences, RestoreTheGridFlagsIncluded) {
    ToadsTileGrid g = Numbered();
    GetParam().apply(g);
    const ToadsTileGrid original = Numbered();
    EXPECT_EQ(g._tiles, original._tiles);
    EXPECT_EQ(*g._crabStartLocations, *original._crabStartLocations);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsGridRestoringSequences,
    ::testing::Values(Sequence{"four quarter turns", [](ToadsTileGrid& g) { for (int i = 0; i < 4; ++i) g.Rotate90(); }},
                      Sequence{"two left-right mirrors", [](ToadsTileGrid& g) { g.FlipHorizontal(); g.FlipHorizontal(); }},
                      Sequence{"two top-bottom mirrors", [](ToadsTileGrid& g) { g.FlipVertical(); g.FlipVertical(); }},
                      Sequence{"both mirrors then a half turn", [](ToadsTileGrid& g) {
                          // The two mirrors together send (x, y) to (11 - x, 11 - y), which is a
                          // half turn. The two quarter turns add another half turn and bring each
                          // cell home.
                          g.FlipVertical();
                          g.FlipHorizontal();
                          g.Rotate90();
                          g.Rotate90();
                      }}),
    wbn::testing::CaseName());

// One operation and a single cell traced through it: the value that was at (fromX, fromY) must be
// found at (toX, toY).
struct Move {
    std::string name;
    std::function<void(ToadsTileGrid&)> apply;
    int fromX, fromY, toX, toY;
};

class ToadsGridMoves : public ::testing::TestWithParam<Move> {};

TEST_P(ToadsGridMoves, CarryACellsValueAndFlagToItsNewPlace) {
    const Move& m = GetParam();
    ToadsTileGrid g = Numbered();
    m.apply(g);
    // In a numbered grid a cell's value is its index, so the source cell's index is what must turn
    // up at the target. For (7, 2) that is 12 * 2 + 7 = 31, an odd index, so a flag of 1 has to
    // travel with it.
    const int index = CellIndex(m.fromX, m.fromY);
    EXPECT_EQ(g.Value(m.toX, m.toY), index);
    EXPECT_EQ(g.CrabFlag(m.toX, m.toY), index % 2);
}

// A mirror replaces one coordinate c by 11 - c, so column 2 goes to 9 and row 5 to 6. A quarter
// turn sends (x, y) to (11 - y, x): (7, 2) goes to (9, 7). Three of them take (11, 3) through (8,
// 11) and (0, 8) to (3, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsGridMoves,
    ::testing::Values(Move{"left-right mirror", [](ToadsTileGrid& g) { g.FlipHorizontal(); }, 2, 5, 9, 5},
                      Move{"top-bottom mirror", [](ToadsTileGrid& g) { g.FlipVertical(); }, 2, 5, 2, 6},
                      // One quarter turn puts the former column 0 on row 0, bottom cell first.
                      Move{"quarter turn, column 0 to row 0", [](ToadsTileGrid& g) { g.Rotate90(); }, 0, 3, 8, 0},
                      Move{"quarter turn, any cell", [](ToadsTileGrid& g) { g.Rotate90(); }, 7, 2, 9, 7},
                      // Three quarter turns put the former column 11 on row 0, top cell first.
                      Move{"three quarter turns, column 11 to row 0", [](ToadsTileGrid& g) {
                          for (int i = 0; i < 3; ++i) g.Rotate90();
                      }, 11, 3, 3, 0}),
    wbn::testing::CaseName());

TEST(ToadsTileGrid, ANewGridHolds144ZeroValuesAnd144ZeroFlags) {
    ToadsTileGrid g;
    EXPECT_EQ(g._tiles, std::vector<std::int32_t>(kPondCells, 0));
    ASSERT_TRUE(g.HasCrabFlags());
    EXPECT_EQ(*g._crabStartLocations, std::vector<std::int32_t>(kPondCells, 0));
}

TEST(ToadsTileGrid, AClonesCopyIsItsOwn) {
    ToadsTileGrid g = Numbered();
    auto copy = g.Clone();
    copy->SetValue(0, 0, 99);
    // Cell (1, 0) has index 1 and so starts with flag 1. Clearing it in the copy would show in the
    // original if the two shared their flags.
    copy->SetCrabFlag(1, 0, 0);
    EXPECT_EQ(g.Value(0, 0), 0);
    EXPECT_EQ(g.CrabFlag(1, 0), 1);
    EXPECT_EQ(copy->Value(5, 5), CellIndex(5, 5));
}

TEST(ToadsTileGrid, FlagsOfAnotherLengthCloneToNoFlags) {
    // Both a list of 12 flags and no list at all must clone to a full set of 144 zeros, so a clone
    // has flags even where its source had none it could use.
    for (auto flags : {std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>(12, 1)),
                       std::optional<std::vector<std::int32_t>>()}) {
        ToadsTileGrid g = Numbered();
        g._crabStartLocations = flags;
        auto copy = g.Clone();
        EXPECT_EQ(*copy->_crabStartLocations, std::vector<std::int32_t>(kPondCells, 0));
        EXPECT_EQ(copy->_tiles, g._tiles);
    }
}

TEST(ToadsTileGrid, TurnsLeaveFlagsOfAnotherLengthAlone) {
    ToadsTileGrid g = Numbered();
    g._crabStartLocations = std::vector<std::int32_t>{1, 0, 1};
    // Three flags cannot be mapped onto 144 cells, so the turn and the mirror move the values and
    // leave this list as it is.
    g.Rotate90();
    g.FlipHorizontal();
    EXPECT_EQ(*g._crabStartLocations, (std::vector<std::int32_t>{1, 0, 1}));
}

TEST(ToadsTileGrid, SwappingMovesValuesButNotFlagsAndACellWithItselfChangesNothing) {
    ToadsTileGrid g = Numbered();
    // The two cells have indices 1 and 88, one odd and one even. Their flags therefore differ, and
    // a swap that moved flags too would be noticed.
    g.SwapTiles(1, 0, 4, 7);
    EXPECT_EQ(g.Value(1, 0), CellIndex(4, 7));
    EXPECT_EQ(g.Value(4, 7), CellIndex(1, 0));
    EXPECT_EQ(g.CrabFlag(1, 0), 1);
    EXPECT_EQ(g.CrabFlag(4, 7), CellIndex(4, 7) % 2);
    const ToadsTileGrid before = g;
    g.SwapTiles(3, 3, 3, 3);
    EXPECT_EQ(g._tiles, before._tiles);
}

TEST(ToadsTileGrid, FindsTheLocationCodesOfAValueAscending) {
    ToadsTileGrid g;
    EXPECT_EQ(g.FindAllTraceHavenIndicesOf(3), std::vector<std::string>{});
    std::vector<std::string> all;
    for (int i = 1; i <= kPondCells; ++i) all.push_back(std::to_string(i));
    EXPECT_EQ(g.FindAllTraceHavenIndicesOf(0), all);
    g.SetValue(2, 0, 1);
    g.SetValue(2, 1, 1);
    g.SetValue(2, 2, 1);
    // The codes are index + 1, so column 2 gives 3, 15 and 27 in rows 0 to 2. The order is
    // numeric; sorted as strings, "15" would come before "3".
    EXPECT_EQ(g.FindAllTraceHavenIndicesOf(1), (std::vector<std::string>{"3", "15", "27"}));
}

TEST(ToadsTileGrid, RandomisingATypeRedrawsOnlyItsCellsWithinTheBounds) {
    platform::Random::InitState(4);
    ToadsTileGrid g = Numbered();
    // No cell of a numbered grid holds a negative value, so -7 marks row 3 alone for the redraw.
    // The upper bound is exclusive: only 20, 21 and 22 may be drawn.
    for (int x = 0; x < kPondSize; ++x) g.SetValue(x, 3, -7);
    g.RandomizeTilesOfType(-7, 20, 23);
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x) {
            if (y == 3) {
                EXPECT_GE(g.Value(x, y), 20);
                EXPECT_LT(g.Value(x, y), 23);
            } else {
                EXPECT_EQ(g.Value(x, y), CellIndex(x, y));
            }
        }
}

TEST(ToadsTileGridCollection, ListsComeWithTheirFirstGridAndLoseAGridByIdentity) {
    ToadsTileGridCollection c;
    EXPECT_FALSE(c._lilyGridCollection);
    auto a = std::make_shared<ToadsTileGrid>();
    auto twin = std::make_shared<ToadsTileGrid>();  // equal contents, another grid
    c.AddLilyGrid(a);
    ASSERT_TRUE(c._lilyGridCollection);
    EXPECT_FALSE(c._flowerGridCollection);
    // The twin has the same contents, so a removal that compared grids by value would wrongly take
    // out the first one.
    c.RemoveLilyGrid(twin.get());
    EXPECT_EQ(c._lilyGridCollection->size(), 1u);
    c.RemoveFlowerGrid(a.get());  // a list that does not exist: nothing happens
    c.RemoveLilyGrid(a.get());
    // Removing the last grid leaves an empty list; the list does not go back to being absent.
    EXPECT_TRUE(c._lilyGridCollection->empty());
}

}  // namespace
