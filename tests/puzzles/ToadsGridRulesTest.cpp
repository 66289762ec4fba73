// The rules a pond grid collection keeps before the authoring tool saves or loads it and before the
// game plays it: every list there with a grid, whole grids of known kinds, and crab entries enough
// at both sides for the crabs of levels 2 and 3.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "puzzles/toads/ToadsGridRules.h"
#include "puzzles/toads/ToadsTileGridCollection.h"
#include "support/TestSupport.h"

using namespace wbn;

namespace {

// A grid of one kind with one crab entry per kind in the first and the last column: as few as a
// level can do with.
std::shared_ptr<ToadsTileGrid> Grid(ToadsFeature feature) {
    auto g = std::make_shared<ToadsTileGrid>();
    for (int i = 0; i < kPondCells; ++i) g->_tiles[static_cast<std::size_t>(i)] = 1;
    for (int y = 0; y < KindCount(feature); ++y) {
        g->SetCrabFlag(0, y, 1);
        g->SetCrabFlag(kPondSize - 1, kPondSize - 1 - y, 1);
    }
    return g;
}

ToadsTileGridCollection Playable() {
    ToadsTileGridCollection c;
    for (ToadsFeature f : {ToadsFeature::Lily, ToadsFeature::Flower, ToadsFeature::Color}) c.Add(f, Grid(f));
    return c;
}

ToadsTileGrid& First(ToadsTileGridCollection& c, ToadsFeature f) { return *c.List(f)->front(); }

struct Case {
    std::string name;
    std::function<void(ToadsTileGridCollection&)> change;
    std::string why;  // a part of the reason; "" for a collection the game can play
};

class ToadsGridRuleCases : public ::testing::TestWithParam<Case> {};

TEST_P(ToadsGridRuleCases, AcceptWhatALevelCanPlayAndNameWhatItCannot) {
    ToadsTileGridCollection c = Playable();
    GetParam().change(c);
    const std::string why = ToadsGridRules::WhyUnplayable(c);
    if (GetParam().why.empty())
        EXPECT_EQ(why, "");
    else
        EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsGridRuleCases,
    ::testing::Values(
        Case{"one grid of each with the fewest entries", [](ToadsTileGridCollection&) {}, ""},
        Case{"more entries and grids", [](ToadsTileGridCollection& c) {
                 First(c, ToadsFeature::Lily).SetCrabFlag(0, 9, 1);
                 c.AddColorGrid(Grid(ToadsFeature::Color));
             }, ""},
        Case{"no flower list", [](ToadsTileGridCollection& c) { c._flowerGridCollection.reset(); },
             "_flowerGridCollection holds no grid"},
        Case{"an empty colour list", [](ToadsTileGridCollection& c) { c._colorGridCollection->clear(); },
             "_colorGridCollection holds no grid"},
        Case{"a grid without crab flags", [](ToadsTileGridCollection& c) {
                 First(c, ToadsFeature::Flower)._crabStartLocations.reset();
             }, "_flowerGridCollection grid 1 has no crab flags"},
        Case{"crab flags of another length", [](ToadsTileGridCollection& c) {
                 First(c, ToadsFeature::Lily)._crabStartLocations->resize(12);
             }, "_lilyGridCollection grid 1 has no crab flags"},
        Case{"a crab entry short in the first column", [](ToadsTileGridCollection& c) {
                 First(c, ToadsFeature::Color).SetCrabFlag(0, 0, 0);
             }, "_colorGridCollection grid 1 has 4 crab entries in column 0, not 5"},
        Case{"a crab entry short in the last column", [](ToadsTileGridCollection& c) {
                 First(c, ToadsFeature::Lily).SetCrabFlag(kPondSize - 1, kPondSize - 1, 0);
             }, "_lilyGridCollection grid 1 has 3 crab entries in column 11, not 4"},
        Case{"a second grid short", [](ToadsTileGridCollection& c) {
                 auto g = Grid(ToadsFeature::Lily);
                 g->_crabStartLocations->assign(kPondCells, 0);
                 c.AddLilyGrid(g);
             }, "_lilyGridCollection grid 2 has 0 crab entries"},
        Case{"a value past the kinds", [](ToadsTileGridCollection& c) { First(c, ToadsFeature::Flower)._tiles[7] = 4; },
             "_flowerGridCollection grid 1 holds 4 at cell 8"},
        Case{"a grid of 143 cells", [](ToadsTileGridCollection& c) { First(c, ToadsFeature::Lily)._tiles.pop_back(); },
             "_lilyGridCollection grid 1 holds 143 values, not 144"}),
    wbn::testing::CaseName());

}  // namespace
