/*
 * Rearranges and queries the cell values of one pond grid. The mirrors and the turn give Permute a
 * rule for where a cell goes, and it applies that rule to the values and to the crab flags, so
 * both stay aligned.
 */
#include "puzzles/toads/ToadsTileGrid.h"

#include "platform/object/Random.h"

namespace wbn {

std::shared_ptr<ToadsTileGrid> ToadsTileGrid::Clone() const {
    auto copy = std::make_shared<ToadsTileGrid>();
    copy->_tiles = _tiles;
    if (HasCrabFlags()) copy->_crabStartLocations = _crabStartLocations;
    return copy;
}

// The rule must send different cells to different targets; a cell that nothing lands on would end
// up 0.
template <typename Move>
void ToadsTileGrid::Permute(Move move) {
    auto permute = [&move](std::vector<std::int32_t>& cells) {
        if (cells.size() != kPondCells) return;
        // Filled apart from the source, since writing in place would overwrite cells not yet
        // moved.
        std::vector<std::int32_t> moved(kPondCells, 0);
        for (int y = 0; y < kPondSize; ++y)
            for (int x = 0; x < kPondSize; ++x) {
                const GridCell to = move(x, y);
                moved[static_cast<std::size_t>(CellIndex(to.x, to.y))] = cells[static_cast<std::size_t>(CellIndex(x, y))];
            }
        cells = std::move(moved);
    };
    permute(_tiles);
    if (_crabStartLocations) permute(*_crabStartLocations);
}

void ToadsTileGrid::FlipHorizontal() {
    Permute([](int x, int y) { return GridCell(kPondSize - 1 - x, y); });
}

void ToadsTileGrid::FlipVertical() {
    Permute([](int x, int y) { return GridCell(x, kPondSize - 1 - y); });
}

// The top left corner (0, 0) goes to (11, 0), and (11, 0) goes to (11, 11).
void ToadsTileGrid::Rotate90() {
    Permute([](int x, int y) { return GridCell(kPondSize - 1 - y, x); });
}

void ToadsTileGrid::SwapTiles(int x1, int y1, int x2, int y2) {
    std::swap(_tiles[static_cast<std::size_t>(CellIndex(x1, y1))], _tiles[static_cast<std::size_t>(CellIndex(x2, y2))]);
}

// Cells are visited once, so a drawn value equal to tileType stays.
void ToadsTileGrid::RandomizeTilesOfType(int tileType, int lowerBound, int upperBound) {
    for (auto& v : _tiles)
        if (v == tileType) v = platform::Random::Range(lowerBound, upperBound);
}

std::vector<std::string> ToadsTileGrid::FindAllTraceHavenIndicesOf(int find) const {
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < _tiles.size(); ++i)
        if (_tiles[i] == find) codes.push_back(std::to_string(i + 1));
    return codes;
}

int ToadsTileGrid::CrabFlag(int x, int y) const {
    return HasCrabFlags() ? (*_crabStartLocations)[static_cast<std::size_t>(CellIndex(x, y))] : 0;
}

// Absent or wrongly sized flags are first replaced by 144 zeros.
void ToadsTileGrid::SetCrabFlag(int x, int y, int flag) {
    if (!HasCrabFlags()) _crabStartLocations = std::vector<std::int32_t>(kPondCells, 0);
    (*_crabStartLocations)[static_cast<std::size_t>(CellIndex(x, y))] = flag;
}

}  // namespace wbn
