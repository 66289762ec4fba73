#pragma once
// One 12 x 12 grid of the pond: the values of one feature (lily shape, flower
// shape or colour) by cell index x + 12 * y, and the crab entry flags. The same
// record holds authored grids (0 any kind, 1 to K a kind), working grids (0 to
// K - 1) and the pond's pad instance ids.
//
// Contracts:
// - A new grid holds 144 zero values and 144 zero flags. `_tiles` keeps 144
//   values in every grid the game uses (the grid file's reader refuses others);
//   `_crabStartLocations` may be absent or of another length (a file may say so),
//   and turns and mirrors then leave it as it is.
// - Turns and mirrors move values and flags together; SwapTiles moves values only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/toads/ToadsTileType.h"

namespace wbn {

class ToadsTileGrid {
public:
    std::vector<std::int32_t> _tiles = std::vector<std::int32_t>(kPondCells, 0);
    std::optional<std::vector<std::int32_t>> _crabStartLocations = std::vector<std::int32_t>(kPondCells, 0);

    // A new record with a copy of the values, and of the flags when there are exactly 144 of
    // them (otherwise the copy's flags are all 0).
    std::shared_ptr<ToadsTileGrid> Clone() const;

    // (x, y) moves to (11 - x, y).
    void FlipHorizontal();
    // (x, y) moves to (x, 11 - y).
    void FlipVertical();
    // A quarter turn clockwise as drawn (rows grow downward): (x, y) moves to (11 - y, x).
    void Rotate90();
    void SwapTiles(int x1, int y1, int x2, int y2);
    // Every cell holding tileType takes a new value from the engine's generator, drawn for that
    // cell alone, in [lowerBound, upperBound).
    void RandomizeTilesOfType(int tileType, int lowerBound, int upperBound);
    // The location codes (index + 1) of the cells holding `find`, ascending, as decimal texts.
    std::vector<std::string> FindAllTraceHavenIndicesOf(int find) const;

    int Value(int x, int y) const { return _tiles[static_cast<std::size_t>(CellIndex(x, y))]; }
    void SetValue(int x, int y, int value) { _tiles[static_cast<std::size_t>(CellIndex(x, y))] = value; }
    // The flags as the game reads them: a 144-entry array, else none.
    bool HasCrabFlags() const { return _crabStartLocations && _crabStartLocations->size() == kPondCells; }
    int CrabFlag(int x, int y) const;
    void SetCrabFlag(int x, int y, int flag);

private:
    template <typename Move>
    void Permute(Move move);
};

}  // namespace wbn
