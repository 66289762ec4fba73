#pragma once
// The words of the Ruvaz Uzuz stone board: the glyph a stone shows (one of the
// creature's four attributes), the three directions in which a stone passes
// power on to a child, and the board's shape.
//
// The board has 12 rows (y 0 to 11, row 0 nearest the player). Even rows hold
// tiles x 0 to 8, odd rows x 0 to 9, and even rows sit half a stone further
// toward high x, so a stone's children lie toward lower x:
//
//   direction        from an even-row stone (x, y)   from an odd-row stone (x, y)
//   DiagonalLeft     (x, y - 1)                      (x - 1, y - 1)
//   DiagonalRight    (x, y + 1)                      (x - 1, y + 1)
//   Horizontal       (x - 1, y)                      (x - 1, y)
#include <string>

#include "core/records/Wumbelin.h"
#include "core/util/MathfEx.h"

namespace wbn {

using GridPoint = MathfEx::IntVector2;

enum class RuvazUzuzSymbols { Invalid = -1, Feet = 0, Eyes = 1, Hair = 2, Nose = 3 };

enum class RuvazUzuzConnection { DiagonalLeft = 0, DiagonalRight = 1, Horizontal = 2 };

struct RuvazUzuzBoard {
    static constexpr int VALID_ROWS = 12;
    static constexpr int EVEN_ROW_TILES = 8;  // the x of an even row's right-most tile
    static constexpr int ODD_ROW_TILES = 9;   // the x of an odd row's right-most tile

    static bool Contains(GridPoint p) {
        if (p.y < 0 || p.y >= VALID_ROWS || p.x < 0) return false;
        return p.x <= (p.y % 2 == 1 ? ODD_ROW_TILES : EVEN_ROW_TILES);
    }
    // The child position of a stone at `from` in that direction (the table above).
    static GridPoint Step(GridPoint from, RuvazUzuzConnection direction);
    // "(x, y)", as the log names a position.
    static std::string Where(GridPoint p);
};

// Feet for FEET, Eyes for EYES, Hair for HAIR, Nose for NOSE; NONE for any other value.
WumbelinAttributes GetWumbelinAttributeFromSymbol(RuvazUzuzSymbols symbol);
// The reverse; Invalid for any other attribute.
RuvazUzuzSymbols GetWumbelinSymbolFromAttribute(WumbelinAttributes attribute);
// "Feet", "Eyes", "Hair", "Nose"; "Invalid" otherwise.
std::string RuvazUzuzSymbolName(RuvazUzuzSymbols symbol);

}  // namespace wbn
