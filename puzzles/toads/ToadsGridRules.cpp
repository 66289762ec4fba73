/*
 * Finds the first reason a grid collection cannot be played and returns it as text, or "" when
 * there is none. The first pass makes sure that each list exists and holds something, so the
 * second may dereference the lists freely. Each grid's complaint is a bare phrase, which the
 * caller completes with the list's key and the grid's number.
 */
#include "puzzles/toads/ToadsGridRules.h"

namespace wbn {

namespace {

// Paired by index with kFeatures, so both arrays must keep the same order.
constexpr const char* kListKeys[] = {"_lilyGridCollection", "_flowerGridCollection", "_colorGridCollection"};
constexpr ToadsFeature kFeatures[] = {ToadsFeature::Lily, ToadsFeature::Flower, ToadsFeature::Color};

std::string WhyGridUnplayable(const ToadsTileGrid& grid, ToadsFeature feature) {
    const int kinds = KindCount(feature);
    if (grid._tiles.size() != static_cast<std::size_t>(kPondCells))
        return "holds " + std::to_string(grid._tiles.size()) + " values, not " + std::to_string(kPondCells);
    for (std::size_t i = 0; i < grid._tiles.size(); ++i)
        if (grid._tiles[i] < 0 || grid._tiles[i] > kinds)
            return "holds " + std::to_string(grid._tiles[i]) + " at cell " + std::to_string(i + 1) + ", outside 0 to " +
                   std::to_string(kinds);
    if (!grid.HasCrabFlags()) return "has no crab flags (144 of them)";
    // Both edge columns must pass on their own: a colour grid with 5 flags in column 0 but 4 in
    // column 11 is refused.
    for (int x : {0, kPondSize - 1}) {
        int entries = 0;
        for (int y = 0; y < kPondSize; ++y) entries += grid.CrabFlag(x, y) == 1;
        if (entries < kinds)
            return "has " + std::to_string(entries) + " crab entries in column " + std::to_string(x) + ", not " +
                   std::to_string(kinds) + ": the crabs of levels 2 and 3 would not all come up";
    }
    return "";
}

}  // namespace

std::string ToadsGridRules::WhyUnplayable(const ToadsTileGridCollection& collection) {
    for (int f = 0; f < 3; ++f) {
        const auto& list = collection.List(kFeatures[f]);
        if (!list || list->empty()) return std::string(kListKeys[f]) + " holds no grid";
    }
    for (int f = 0; f < 3; ++f) {
        const GridList& list = *collection.List(kFeatures[f]);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string why = list[i] ? WhyGridUnplayable(*list[i], kFeatures[f]) : "is missing";
            if (!why.empty()) return std::string(kListKeys[f]) + " grid " + std::to_string(i + 1) + " " + why;
        }
    }
    return "";
}

}  // namespace wbn
