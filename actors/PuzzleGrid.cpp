/*
 * Gives the tiles of a scene board their addresses and finds them again by column and row. The
 * work takes two phases: PuzzleGrid::Awake numbers the rows, and PuzzleGridRow::Start hands that
 * number to the row's tiles, so it does not matter whether the grid or its rows wake first.
 */
#include "actors/PuzzleGrid.h"

namespace wbn {

using namespace platform;

Vector2 PuzzleTile::GetTilePosition() const {
    return {static_cast<float>(columnNumber), static_cast<float>(rowNumber)};
}

void PuzzleTile::SetTilePosition(int x, int y) {
    columnNumber = x;
    rowNumber = y;
}

void PuzzleGridRow::Awake() {
    _tiles.clear();
    for (auto* tile : gameObject()->GetComponentsInChildren<PuzzleTile>()) _tiles.emplace_back(tile);
}

void PuzzleGridRow::Start() {
    for (std::size_t i = 0; i < _tiles.size(); ++i)
        if (auto* tile = _tiles[i].get()) tile->SetTilePosition(static_cast<int>(i), _rowNumber);
}

PuzzleTile* PuzzleGridRow::GetTile(int x) const {
    // Checked while x is still signed, since -1 cast to size_t would become a huge index.
    if (x < 0 || x >= TileCount()) return nullptr;
    return _tiles[static_cast<std::size_t>(x)].get();
}

void PuzzleGrid::Awake() {
    _rows.clear();
    for (auto* row : gameObject()->GetComponentsInChildren<PuzzleGridRow>()) {
        // The size before the append is the row's own index: 0 for the first row, 1 for the
        // second.
        row->SetRowNumber(static_cast<int>(_rows.size()));
        _rows.emplace_back(row);
    }
}

PuzzleTile* PuzzleGrid::GetTile(int x, int y) const {
    if (y < 0 || y >= RowCount()) return nullptr;
    auto* row = _rows[static_cast<std::size_t>(y)].get();
    return row ? row->GetTile(x) : nullptr;
}

PuzzleTile* PuzzleGrid::GetTile(Vector2 coords) const {
    return GetTile(static_cast<int>(coords.x), static_cast<int>(coords.y));
}

}  // namespace wbn
