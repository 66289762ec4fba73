// The shipped pond grids: every kind of every grid can be crossed, and the crabs find their entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/toads/ToadsData.h"
#include "puzzles/toads/ToadsGridRules.h"
#include "support/TestSupport.h"
#include "tests/puzzles/ToadsFixture.h"

using namespace wbn;

namespace {

// Can a walker on the cells holding `value` get from column 0 to column 11 (authored values,
// so cells of any kind, 0, do not count)?
bool Crossable(const ToadsTileGrid& g, int value) {
    std::vector<GridCell> starts;
    for (int y = 0; y < kPondSize; ++y) starts.push_back({0, y});
    return wbn::testing::ReachesFarShore(starts, [&](GridCell c) { return g.Value(c.x, c.y) == value; });
}

TEST(ToadsShippedGrids, EveryKindCanCrossAndHasOneCrabEntryAtEitherSide) {
    const auto data = ToadsData::LoadShipped();
    ASSERT_EQ(ToadsGridRules::WhyUnplayable(*data->gridCollection), "");
    for (ToadsFeature f : {ToadsFeature::Lily, ToadsFeature::Flower, ToadsFeature::Color}) {
        const int kinds = KindCount(f);
        const auto& list = *data->gridCollection->List(f);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const ToadsTileGrid& g = *list[i];
            SCOPED_TRACE("feature " + std::to_string(static_cast<int>(f)) + " grid " + std::to_string(i + 1));
            ASSERT_TRUE(g.HasCrabFlags());
            for (int kind = 1; kind <= kinds; ++kind) {
                EXPECT_TRUE(Crossable(g, kind)) << "kind " << kind;
                for (int x : {0, kPondSize - 1}) {
                    int flags = 0;
                    for (int y = 0; y < kPondSize; ++y) flags += g.CrabFlag(x, y) == 1 && g.Value(x, y) == kind;
                    EXPECT_EQ(flags, 1) << "kind " << kind << " in column " << x;
                }
            }
            // Every row start carries some kind (an authored 0 there would make the row's first pad random).
            for (int y = 0; y < kPondSize; ++y) EXPECT_GT(g.Value(0, y), 0) << "row " << y;
        }
    }
}

}  // namespace
