/*
 * Turns the puzzle's attribute and dimension values into fixed English names, with "None" or
 * "Invalid" for values outside the known ones. MudballShapeController builds frame labels from
 * ShapeName, so its spelling has to keep matching the clip.
 */
#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"

namespace wbn::dezuvur {

std::string ColorName(int color) {
    static const char* const kNames[] = {"Blue", "Red", "Yellow", "Pink", "Green"};
    // The range check comes before the lookup because the table has five entries: 4 gives "Green",
    // while 5 and -1 both give "None".
    return color >= 0 && color < kValues ? kNames[color] : "None";
}

std::string ShapeName(int shape) {
    static const char* const kNames[] = {"Square", "Triangle", "Star", "Circle", "Diamond"};
    return shape >= 0 && shape < kValues ? kNames[shape] : "None";
}

std::string AttributeName(MudballAttributes attribute) {
    switch (attribute) {
        case MudballAttributes::Color: return "Color";
        case MudballAttributes::Shape: return "Shape";
        case MudballAttributes::FillColor: return "FillColor";
        default: return "Invalid";
    }
}

std::string DimensionName(MudballDimensions dimension) {
    switch (dimension) {
        case MudballDimensions::Row: return "Row";
        case MudballDimensions::Column: return "Column";
        case MudballDimensions::Panel: return "Panel";
        default: return "Invalid";
    }
}

}  // namespace wbn::dezuvur
