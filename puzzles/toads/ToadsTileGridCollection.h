#pragma once
// The authored grids of the pond, by feature: lily grids, flower grids and
// colour grids. A new collection has no lists at all; a list comes into being
// with its first grid. Grids are held by reference, so the authoring tool edits
// the very grid the collection lists and removes a grid by identity.
#include <memory>
#include <optional>
#include <vector>

#include "puzzles/toads/ToadsTileGrid.h"

namespace wbn {

using GridList = std::vector<std::shared_ptr<ToadsTileGrid>>;

class ToadsTileGridCollection {
public:
    std::optional<GridList> _lilyGridCollection;
    std::optional<GridList> _flowerGridCollection;
    std::optional<GridList> _colorGridCollection;

    void AddLilyGrid(std::shared_ptr<ToadsTileGrid> grid) { Add(_lilyGridCollection, std::move(grid)); }
    void AddFlowerGrid(std::shared_ptr<ToadsTileGrid> grid) { Add(_flowerGridCollection, std::move(grid)); }
    void AddColorGrid(std::shared_ptr<ToadsTileGrid> grid) { Add(_colorGridCollection, std::move(grid)); }
    // The first occurrence of this very grid leaves the list; otherwise nothing changes.
    void RemoveLilyGrid(const ToadsTileGrid* grid) { Remove(_lilyGridCollection, grid); }
    void RemoveFlowerGrid(const ToadsTileGrid* grid) { Remove(_flowerGridCollection, grid); }
    void RemoveColorGrid(const ToadsTileGrid* grid) { Remove(_colorGridCollection, grid); }

    // The list of a feature (none while it does not exist).
    std::optional<GridList>& List(ToadsFeature feature);
    const std::optional<GridList>& List(ToadsFeature feature) const;
    void Add(ToadsFeature feature, std::shared_ptr<ToadsTileGrid> grid) { Add(List(feature), std::move(grid)); }
    void Remove(ToadsFeature feature, const ToadsTileGrid* grid) { Remove(List(feature), grid); }

private:
    static void Add(std::optional<GridList>& list, std::shared_ptr<ToadsTileGrid> grid);
    static void Remove(std::optional<GridList>& list, const ToadsTileGrid* grid);
};

}  // namespace wbn
