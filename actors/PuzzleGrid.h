#pragma once
// A scene grid: a board of tiles in rows, laid out in the scene. At wake-up the
// board numbers its active rows in scene order and each row collects its active
// tiles; at the rows' start steps every tile learns its (column, row) address, so
// addresses hold from the start steps on, not during the wake-ups. Rows may hold
// different numbers of tiles. An address outside the board answers none.
//
// Boards of the puzzles (a 13 by 13 board, a stone field) derive from these and
// call the base wake-up first.
#include <vector>

#include "platform/object/Object.h"

namespace wbn {

class PuzzleTile : public platform::Component {
public:
    int rowNumber = 0;     // y
    int columnNumber = 0;  // x

    platform::Vector2 GetTilePosition() const;
    void SetTilePosition(int x, int y);
};

class PuzzleGridRow : public platform::Component {
public:
    void Awake() override;
    void Start() override;

    // None when x is outside the row.
    PuzzleTile* GetTile(int x) const;
    void SetRowNumber(int row) { _rowNumber = row; }
    int RowNumber() const { return _rowNumber; }
    int TileCount() const { return static_cast<int>(_tiles.size()); }

protected:
    std::vector<platform::Ref<PuzzleTile>> _tiles;
    int _rowNumber = 0;
};

class PuzzleGrid : public platform::Component {
public:
    void Awake() override;

    // None when y is outside the board or x outside row y.
    PuzzleTile* GetTile(int x, int y) const;
    // Both coordinates cut toward zero, so (2.9, 1.2) is (2, 1) and (-0.5, 0) is (0, 0).
    PuzzleTile* GetTile(platform::Vector2 coords) const;
    int RowCount() const { return static_cast<int>(_rows.size()); }

protected:
    std::vector<platform::Ref<PuzzleGridRow>> _rows;
};

}  // namespace wbn
