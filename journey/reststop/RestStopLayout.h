#pragma once
// Where things stand in both rest stop scenes (world units of the 2048 x 1536
// frame, y up): the ground's sixteen spots, the cubby wall's cells, the signs
// and the ways off the screen. The scenes and the scenario scripts that play
// them share these numbers.
#include "platform/object/Math.h"

namespace wbn::reststop_layout {

constexpr int kGroundSlots = 16;
constexpr int kGroundColumns = 8;
// Ground spot i: back row first, left to right; the front row is set off half a spot.
inline platform::Vector3 GroundSpot(int i) {
    const int row = i / kGroundColumns, col = i % kGroundColumns;
    return {-250.0f + 128.0f * col + 64.0f * row, -250.0f - 250.0f * row, 0};
}

// The cubby wall: display column c (0 to 6) and row r (0 at the top). Columns 0 and 6 lie
// behind the wall's side posts.
constexpr float kCellWidth = 128;
constexpr float kCellHeight = 124;
constexpr float kWallLeft = -962;   // left edge of display column 1
constexpr float kWallTop = 700;     // top edge of row 0
constexpr float kCubbyScale = 0.58f;
inline platform::Vector3 CubbyCellCentre(int c, int r) {
    return {kWallLeft + kCellWidth * (c - 0.5f), kWallTop - kCellHeight * (r + 0.5f), 0};
}
// Where a creature in the cell stands: the cell's floor.
inline platform::Vector3 CubbySpot(int c, int r) {
    platform::Vector3 p = CubbyCellCentre(c, r);
    p.y -= kCellHeight * 0.5f - 10;
    return p;
}

constexpr float kGroundScale = 0.9f;
constexpr platform::Vector3 kSpawnPoint{-1180, -380, 0};

// The scroll buttons under the wall (centres) and their size.
constexpr float kScrollButtonY = -45;
constexpr float kScrollButtonSize = 130;
constexpr float kPageLeftX = -900, kColumnLeftX = -760, kColumnRightX = -512, kPageRightX = -372;

// The path signs' arrow boards (centres) and their size.
constexpr platform::Vector2 kUpperArrow{800, 250};
constexpr platform::Vector2 kLowerArrow{800, 20};
constexpr platform::Vector2 kArrowSize{380, 170};

}  // namespace wbn::reststop_layout
