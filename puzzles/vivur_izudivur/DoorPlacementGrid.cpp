/*
 * Turns rows of marker objects placed in the scene into positions looked up by [row][column],
 * numbered by their order among the children, so GetPos gives (0, 0) until Awake has run.
 */
#include "puzzles/vivur_izudivur/DoorPlacementGrid.h"

namespace wbn {

using namespace platform;

void DoorPlacementGrid::Awake() {
    _markers.clear();
    for (Transform* row : transform()->children()) {
        std::vector<Ref<GameObject>> markers;
        for (Transform* marker : row->children()) markers.emplace_back(marker->gameObject());
        _markers.push_back(std::move(markers));
    }
    // Markers only mark places: once collected they are hidden.
    for (auto& row : _markers)
        for (auto& marker : row)
            if (marker) marker->SetActive(false);
}

Vector2 DoorPlacementGrid::GetPos(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(_markers.size())) return {0, 0};
    const auto& markers = _markers[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(markers.size()) || !markers[static_cast<std::size_t>(column)])
        return {0, 0};
    // The position is read at each call, so a marker that moves is followed; hiding it leaves its
    // transform usable.
    return markers[static_cast<std::size_t>(column)]->transform()->position().xy();
}

}  // namespace wbn
