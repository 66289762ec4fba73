#pragma once
// The hidden layout of the Dezuvur Azer wall: which ball attribute each of the
// wall's dimensions carries, and in what order each dimension lists its five
// values; plus the shift that moves one dimension's pattern along another, and
// the index arithmetic that turns a tile's place into the values it stands for.
//
// Contracts:
// - AddMapping draws the dimension's value order from the engine's shared
//   generator (a permutation of 0..4: entry i is the value shown at index i).
// - Lookups on an unbound dimension give -1 (attributes, values) or none (the
//   order); GetDimension of an attribute no dimension carries gives Invalid.
// - Binding and shift draws use the shared generator in the order the puzzle
//   has always used (dimension, then attribute; shifted field, then amount), so
//   a seed gives the same wall every time.
#include <array>
#include <map>
#include <string>

#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"

namespace wbn {

class DezuvurAzerAttributeMap {
public:
    using Order = std::array<int, dezuvur::kValues>;

    // Binds the dimension to the attribute with a freshly drawn value order.
    void AddMapping(MudballDimensions dimension, MudballAttributes attribute);
    // The same with a given order (for a wall built by hand).
    void AddMapping(MudballDimensions dimension, MudballAttributes attribute, const Order& order);

    MudballAttributes GetAttribute(MudballDimensions dimension) const;
    MudballDimensions GetDimension(MudballAttributes attribute) const;
    // None when the dimension is unbound.
    const Order* GetAttributeMapping(MudballDimensions dimension) const;
    int GetAttributeAtIndex(MudballDimensions dimension, int index) const;
    // "BALL_SHAPE_31524": the bound attribute's upper-case name and the order's entries + 1.
    std::string GetSolutionStringForDimension(MudballDimensions dimension) const;

    // The random one-to-one binding of dimensions to attributes: (Row, Column[, Panel]) to
    // (Color, Shape[, FillColor]), each with its drawn order.
    void DrawBinding(bool hardMode);

private:
    std::map<MudballDimensions, MudballAttributes> _map;
    std::map<MudballDimensions, Order> _attributeMap;
};

// The shift factors of the wall: at most one is non-zero. _fyx = n moves the row attribute's
// pattern n rows up for each column to the right; _fxy = n the column attribute's n columns left
// for each row down; _fyz = n the panel attribute's n panels left for each column to the right.
struct DezuvurAzerShift {
    int _fyx = 0, _fzx = 0, _fxy = 0, _fzy = 0, _fxz = 0, _fyz = 0;

    // Level 1 shifts rows or columns, level 3 rows, columns or panels, each by 1 to 4; levels 0 and
    // 2 have no shift (nothing is drawn for them).
    static DezuvurAzerShift Draw(int level);
    // "ROW_UP3", "COLUMN_LEFT2", "PANEL_LEFT1", or "." without a shift.
    std::string TraceHavenText() const;

    // Where tile (r, c, p) reads each dimension's order.
    int RowIndex(int r, int c, int p) const;
    int ColumnIndex(int r, int c, int p) const;
    int PanelIndex(int r, int c, int p) const;
};

}  // namespace wbn
