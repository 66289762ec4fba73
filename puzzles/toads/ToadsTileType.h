#pragma once
// The words of the pond every Toads unit shares.
//
// A pad carries three features at once: a lily-pad shape (4 kinds), a flower
// shape (3 kinds) and a colour (5 kinds). A tile type names one kind of one
// feature, so there are twelve, and every mover (toad or crab) follows exactly
// one of them. Cells are (x, y): x the column from the left shore (0) to the
// right (11), y the row from the top (0) to the bottom (11); cell index
// x + 12 * y; a cell's code in research records is index + 1.
#include <array>
#include <string>

#include "core/util/MathfEx.h"

namespace wbn {

using GridCell = MathfEx::IntVector2;

inline constexpr int kPondSize = 12;
inline constexpr int kPondCells = kPondSize * kPondSize;

enum class ToadsTileType : int {
    NONE = -1,
    LILY1 = 0,
    LILY2 = 1,
    LILY3 = 2,
    LILY4 = 3,
    DIAMOND = 4,
    FLOWER = 5,
    CROSS = 6,
    BLUE = 7,
    YELLOW = 8,
    AQUA = 9,
    PINK = 10,
    RED = 11,
};
inline constexpr int kTileTypeCount = 12;

// The three feature grids, in the order the pond keeps them (0 lily, 1 flower, 2 colour).
enum class ToadsFeature : int { Lily = 0, Flower = 1, Color = 2 };
inline constexpr int kLilyKinds = 4;
inline constexpr int kFlowerKinds = 3;
inline constexpr int kColorKinds = 5;

// Kinds of a feature grid: 4 lily shapes, 3 flower shapes, 5 colours.
int KindCount(ToadsFeature feature);
// The first tile type of a feature: 0 lily, 4 flower, 7 colour.
int FirstTileType(ToadsFeature feature);
// The feature a type 0 to 11 belongs to, and its kind within that feature's grid.
ToadsFeature FeatureOf(ToadsTileType type);
int KindOf(ToadsTileType type);
// The type of a feature's kind (a kind outside the feature gives NONE).
ToadsTileType TileTypeOf(ToadsFeature feature, int kind);
bool IsRealTileType(ToadsTileType type);

// "AQUA", "LILY1", ...; "NONE" for NONE and any value outside the table.
const char* TileTypeName(ToadsTileType type);
// The research-log prefix heading a type's list of pads ("LT_BLUE_" for AQUA).
const char* TileTypeLogPrefix(ToadsTileType type);
// The child part of a mover's clip that shows the type ("aqua"); "" for NONE.
const char* TileTypePartName(ToadsTileType type);
inline constexpr std::array<const char*, kTileTypeCount> kTileTypePartNames = {
    "lily1", "lily2", "lily3", "lily4", "diamond", "flower", "cross", "blue", "yellow", "aqua", "pink", "red"};

enum class JumpDirection : int { RIGHT = 0, UP = 1, DOWN = 2, LEFT = 3, NONE = 4 };
enum class PathStatus : int { BLOCKED = 0, CONTINUE = 1, HIT_TOP = 2, HIT_RIGHT = 3, HIT_LEFT = 4, HIT_BOTTOM = 5 };

// The grid step of a direction (y grows downward); NONE steps up, as (0, -1).
GridCell StepOf(JumpDirection direction);

// Cell index, cell and location code.
inline int CellIndex(int x, int y) { return x + kPondSize * y; }
inline bool InPond(int x, int y) { return x >= 0 && x < kPondSize && y >= 0 && y < kPondSize; }
inline bool InPond(const GridCell& c) { return InPond(c.x, c.y); }
inline int LocationCode(int x, int y) { return CellIndex(x, y) + 1; }
inline int LocationCode(const GridCell& c) { return LocationCode(c.x, c.y); }

}  // namespace wbn
