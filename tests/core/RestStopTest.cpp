// Rest-stop records: the cubby grid (growth, trimming on save, stored form)
// and the view state with its easter eggs.
#include <gtest/gtest.h>

#include "core/progress/CubbyData.h"
#include "core/progress/RestStopState.h"
#include "core/save/SaveCodec.h"
#include "core/save/SavedGameContext.h"

namespace wbn {
namespace {

// std::span has no operator==, so a column is copied into a vector before EXPECT_EQ can compare
// it.
std::vector<int> Cells(std::span<const int> column) { return {column.begin(), column.end()}; }

// Builds the flat form a grid is read from: cells follow one another column by column, five to a
// column, with -1 for an empty cell.
JSONNode Ints(std::initializer_list<int> values) {
    JSONNode a = JSONNode::MakeArray();
    for (int v : values) a.Append(JSONNode::MakeInt(v));
    return a;
}

class RestStopCubbies : public ::testing::Test {
protected:
    void TearDown() override { SavedGameContext::Reset(); }
    static void ActiveModule(std::optional<Module> m) {
        SavedGameContext::SetActiveModuleSource([m] { return m; });
    }
};

TEST_F(RestStopCubbies, NewGridIsWrittenAsOneEmptyColumn) {
    CubbyData grid;
    EXPECT_EQ(grid.ColumnCount(), 5);
    EXPECT_EQ(grid.ToJSON().ToString(), R"(["-1","-1","-1","-1","-1"])");
    EXPECT_EQ(grid.ColumnCount(), 1);  // writing trims the grid in memory
}

TEST_F(RestStopCubbies, TrimKeepsOneEmptyColumnOnEachSide) {
    CubbyData grid;
    grid.AddNewColumn();  // 6 columns
    // Columns 0 to 2 and 4 to 5 stay empty. One empty column is kept on each side of column 3, so
    // columns 2, 3 and 4 remain: 15 cells, with 42 at index 1 * 5 + 1 = 6.
    ASSERT_TRUE(grid.PutWumbelinInCubby(3, 1, 42));
    JSONNode n = grid.ToJSON();
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(n.ToString(), R"(["-1","-1","-1","-1","-1","-1","42","-1","-1","-1","-1","-1","-1","-1","-1"])");

    // Creatures at both edges: nothing to trim.
    CubbyData edges;
    edges.PutWumbelinInCubby(0, 0, 1);
    edges.PutWumbelinInCubby(4, 4, 2);
    edges.TrimEmptyColumns();
    EXPECT_EQ(edges.ColumnCount(), 5);
}

TEST_F(RestStopCubbies, OpenRestStopKeepsEveryColumn) {
    // Whether writing trims depends on the active module: these two keep all five columns, while
    // Map, like having no source installed, trims an empty grid to one.
    for (Module m : {Module::ZirovuzArad, Module::ZizadAdar}) {
        ActiveModule(m);
        CubbyData grid;
        grid.ToJSON();
        EXPECT_EQ(grid.ColumnCount(), 5) << ModuleName(m);
    }
    ActiveModule(Module::Map);
    CubbyData grid;
    grid.ToJSON();
    EXPECT_EQ(grid.ColumnCount(), 1);
}

TEST_F(RestStopCubbies, PuttingGrowsTheGridAndRefusesOccupiedCells) {
    CubbyData grid;
    // Column 7 is past the five existing ones, so the put adds columns up to index 7. The refused
    // puts below (an occupied cell, a negative column, row 5) leave the size as it was.
    EXPECT_TRUE(grid.PutWumbelinInCubby(7, 2, 5));
    EXPECT_EQ(grid.ColumnCount(), 8);
    EXPECT_EQ(grid.GetColumn(7)[2], 5);
    EXPECT_FALSE(grid.PutWumbelinInCubby(7, 2, 6));
    EXPECT_EQ(grid.GetColumn(7)[2], 5);
    EXPECT_FALSE(grid.PutWumbelinInCubby(-1, 0, 6));
    EXPECT_FALSE(grid.PutWumbelinInCubby(0, 5, 6));
    EXPECT_EQ(grid.ColumnCount(), 8);
    // Outside the grid: an empty column of its own, which later calls leave empty.
    auto outside = grid.GetColumn(8);
    EXPECT_TRUE(outside.empty());
    EXPECT_TRUE(grid.GetColumn(-1).empty());
    EXPECT_TRUE(outside.empty());
    EXPECT_EQ(grid.ColumnCount(), 8);
    // Inside: the live cells.
    grid.GetColumn(6)[0] = 9;
    EXPECT_EQ(grid.GetAllWumbelinIds(), (std::vector<int>{9, 5}));
    grid.RemoveWumbelinFromCubby(6, 0);
    EXPECT_TRUE(grid.ColumnIsEmpty(20));

    grid.RemoveWumbelinFromCubby(7, 2);
    grid.RemoveWumbelinFromCubby(9, 9);
    EXPECT_TRUE(grid.ColumnIsEmpty(7));
    grid.AddNewColumnAtBeginning();
    EXPECT_EQ(grid.ColumnCount(), 9);
}

TEST_F(RestStopCubbies, FirstFreeCellScansColumnsThenRowsAndGrowsWhenFull) {
    CubbyData grid;
    grid.PutWumbelinInCubby(0, 0, 10);
    EXPECT_EQ(grid.FindFirstAvailableLocation(), (CubbyDataLocation{0, 1}));

    CubbyData full(Ints({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(full.ColumnCount(), 2);
    // The search itself adds a column when no cell is free, so this call changes the grid: ten ids
    // fill two columns, and the result is row 0 of a new third one.
    EXPECT_EQ(full.FindFirstAvailableLocation(), (CubbyDataLocation{2, 0}));
    EXPECT_EQ(full.ColumnCount(), 3);
    EXPECT_EQ(full.CountWumbelins(), 10);
    EXPECT_EQ(full.GetAllWumbelinIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(RestStopCubbies, ReadRules) {
    // Seven values round up to two columns. The first takes 1, -1, 2, -1, 3, the second 4 and 5,
    // and its missing cells are filled with -1.
    CubbyData seven(Ints({1, -1, 2, -1, 3, 4, 5}));
    ASSERT_EQ(seven.ColumnCount(), 2);
    EXPECT_EQ(Cells(seven.GetColumn(1)), (std::vector<int>{4, 5, -1, -1, -1}));
    EXPECT_EQ(CubbyData(JSONNode::MakeArray()).ColumnCount(), 0);
    EXPECT_EQ(CubbyData(JSONNode()).ColumnCount(), 5);  // absent: defaults
    EXPECT_THROW(CubbyData{JSONNode::MakeObject()}, SaveDataError);

    JSONNode odd = Ints({7});
    odd.Append(JSONNode::MakeScalar("x"));  // lenient: 0
    EXPECT_EQ(CubbyData(odd).GetColumn(0)[1], 0);

    CubbyData grid;
    grid.PutWumbelinInCubby(1, 3, 8);
    CubbyData back(SaveCodec::Decode(SaveCodec::Encode(grid.ToJSON())));
    // Equality holds because ToJSON has already trimmed grid itself to columns 0 to 2, the same
    // three columns that the decoded copy has.
    EXPECT_EQ(back, grid);
}

TEST(RestStopState, EggsOnceAndScrollReadLeniently) {
    RestStopState s;
    EXPECT_EQ(s.scrollPosition, -1);
    EXPECT_TRUE(s.UserFoundEasterEgg(3));
    EXPECT_FALSE(s.UserFoundEasterEgg(3));
    EXPECT_TRUE(s.UserFoundEasterEgg(1));
    EXPECT_EQ(s.GetFoundEasterEggCount(), 2);
    s.scrollPosition = 4;
    EXPECT_EQ(s.ToJSON().ToString(), R"({"scroll":"4","easterEggs":["3","1"]})");
    EXPECT_EQ(RestStopState(SaveCodec::Decode(SaveCodec::Encode(s.ToJSON()))), s);

    JSONNode noScroll = JSONNode::MakeObject();
    noScroll.Set("easterEggs", JSONNode::MakeArray());
    // A missing scroll reads as 0, not as the -1 of a new state, while a missing or non-array egg
    // list throws.
    EXPECT_EQ(RestStopState(noScroll).scrollPosition, 0);
    JSONNode noEggs = JSONNode::MakeObject();
    noEggs.Set("scroll", JSONNode::MakeInt(2));
    // Braces are needed: RestStopState(noEggs); as a statement would declare a new variable named
    // noEggs and throw nothing.
    EXPECT_THROW(RestStopState{noEggs}, SaveDataError);
    noEggs.Set("easterEggs", JSONNode::MakeInt(2));
    EXPECT_THROW(RestStopState{noEggs}, SaveDataError);
}

}  // namespace
}  // namespace wbn
