/*
 * Keeps one optional list of shared grids per feature, with List choosing the one that the
 * feature-based Add and Remove work on.
 */
#include "puzzles/toads/ToadsTileGridCollection.h"

#include <algorithm>

namespace wbn {

std::optional<GridList>& ToadsTileGridCollection::List(ToadsFeature feature) {
    switch (feature) {
        case ToadsFeature::Flower: return _flowerGridCollection;
        case ToadsFeature::Color: return _colorGridCollection;
        case ToadsFeature::Lily: break;
    }
    return _lilyGridCollection;
}

// Reuses the switch above; the cast is undone by the const return type.
const std::optional<GridList>& ToadsTileGridCollection::List(ToadsFeature feature) const {
    return const_cast<ToadsTileGridCollection*>(this)->List(feature);
}

void ToadsTileGridCollection::Add(std::optional<GridList>& list, std::shared_ptr<ToadsTileGrid> grid) {
    if (!list) list.emplace();
    list->push_back(std::move(grid));
}

// Compares addresses, not contents. Removing the last grid leaves an empty list, not an absent
// one.
void ToadsTileGridCollection::Remove(std::optional<GridList>& list, const ToadsTileGrid* grid) {
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [grid](const auto& g) { return g.get() == grid; });
    if (it != list->end()) list->erase(it);
}

}  // namespace wbn
