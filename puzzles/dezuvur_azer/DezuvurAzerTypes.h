#pragma once
// The attribute values of Dezuvur Azer's mud balls and wall tiles, and the
// wall's dimensions that carry them. A ball has a colour and a shape, and at
// the hard levels (2 and 3) a fill colour for its shape; each of the wall's
// dimensions (rows, columns and, on the hard wall, panels) carries one of
// those attributes in a hidden order. None (5) means "not set"; -1 is an
// attribute or dimension that is not bound.
#include <string>

namespace wbn {

enum class DezuvurAzerColors { Blue = 0, Red = 1, Yellow = 2, Pink = 3, Green = 4, None = 5 };
enum class DezuvurAzerShapes { Square = 0, Triangle = 1, Star = 2, Circle = 3, Diamond = 4, None = 5 };
enum class MudballAttributes { Invalid = -1, Color = 0, Shape = 1, FillColor = 2 };
enum class MudballDimensions { Invalid = -1, Row = 0, Column = 1, Panel = 2 };

namespace dezuvur {

constexpr int kValues = 5;  // colours 0..4, shapes 0..4
constexpr int kNone = 5;
constexpr int GRID_ROWS = 5;
constexpr int GRID_COLUMNS = 5;
constexpr int GRID_PANELS = 5;
constexpr int kLargeWallTiles = GRID_ROWS * GRID_COLUMNS;                // levels 0 and 1
constexpr int kSmallWallTiles = GRID_ROWS * GRID_COLUMNS * GRID_PANELS;  // levels 2 and 3
constexpr int HARD_MODE = 2;  // the first level with the fill colour and the small wall

inline bool IsHardLevel(int level) { return level >= HARD_MODE; }

// The member names ("Blue", "Star", "FillColor", "Panel"); "None" or "Invalid" for the rest.
std::string ColorName(int color);
std::string ShapeName(int shape);
std::string AttributeName(MudballAttributes attribute);
std::string DimensionName(MudballDimensions dimension);

}  // namespace dezuvur
}  // namespace wbn
