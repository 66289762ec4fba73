/*
 * Draws and answers for the wall's hidden layout. DrawBinding pairs dimensions with attributes and
 * hands each pair to AddMapping, which stores the attribute and a shuffled value order under the
 * same key. DezuvurAzerShift is independent of the map: its index functions turn a tile's place
 * into an index from 0 to 4, the range GetAttributeAtIndex accepts. Every draw comes from the
 * shared generator, so reordering or adding calls changes the wall a seed gives.
 */
#include "puzzles/dezuvur_azer/DezuvurAzerAttributeMap.h"

#include <vector>

#include "platform/object/Random.h"
#include "platform/ui/TextCase.h"

namespace wbn {

using platform::Random;

namespace {

// The non-negative remainder (the shift factors make indices grow past 5).
int Mod5(int x) { return ((x % dezuvur::kValues) + dezuvur::kValues) % dezuvur::kValues; }

}  // namespace

void DezuvurAzerAttributeMap::AddMapping(MudballDimensions dimension, MudballAttributes attribute) {
    std::vector<int> left{0, 1, 2, 3, 4};
    Order order{};
    for (int position = 0; position < dezuvur::kValues; ++position) {
        // Draws without replacement, so no value repeats: index 2 of {0,1,2,3,4} takes 2, and
        // index 2 again then takes 3 from {0,1,3,4}.
        const int i = Random::Range(0, static_cast<int>(left.size()));
        order[static_cast<std::size_t>(position)] = left[static_cast<std::size_t>(i)];
        left.erase(left.begin() + i);
    }
    AddMapping(dimension, attribute, order);
}

// Binding a dimension again replaces both entries. Nothing here stops two dimensions from sharing
// an attribute; GetDimension then returns the first in key order.
void DezuvurAzerAttributeMap::AddMapping(MudballDimensions dimension, MudballAttributes attribute, const Order& order) {
    _map[dimension] = attribute;
    _attributeMap[dimension] = order;
}

MudballAttributes DezuvurAzerAttributeMap::GetAttribute(MudballDimensions dimension) const {
    const auto it = _map.find(dimension);
    return it == _map.end() ? MudballAttributes::Invalid : it->second;
}

MudballDimensions DezuvurAzerAttributeMap::GetDimension(MudballAttributes attribute) const {
    for (const auto& [dimension, bound] : _map)
        if (bound == attribute) return dimension;
    return MudballDimensions::Invalid;
}

const DezuvurAzerAttributeMap::Order* DezuvurAzerAttributeMap::GetAttributeMapping(MudballDimensions dimension) const {
    const auto it = _attributeMap.find(dimension);
    // Points into the map itself, so a later AddMapping for this dimension changes what the caller
    // sees.
    return it == _attributeMap.end() ? nullptr : &it->second;
}

int DezuvurAzerAttributeMap::GetAttributeAtIndex(MudballDimensions dimension, int index) const {
    const Order* order = GetAttributeMapping(dimension);
    if (!order || index < 0 || index >= dezuvur::kValues) return -1;
    return (*order)[static_cast<std::size_t>(index)];
}

// Order {2,0,4,1,3} is written as 31524. An unbound dimension gets the name of Invalid and no
// digits.
std::string DezuvurAzerAttributeMap::GetSolutionStringForDimension(MudballDimensions dimension) const {
    std::string text = "BALL_" + platform::ToUpperCase(dezuvur::AttributeName(GetAttribute(dimension))) + "_";
    if (const Order* order = GetAttributeMapping(dimension))
        for (int value : *order) text += std::to_string(value + 1);
    return text;
}

void DezuvurAzerAttributeMap::DrawBinding(bool hardMode) {
    std::vector<MudballDimensions> dimensions{MudballDimensions::Row, MudballDimensions::Column};
    std::vector<MudballAttributes> attributes{MudballAttributes::Color, MudballAttributes::Shape};
    if (hardMode) {
        dimensions.push_back(MudballDimensions::Panel);
        attributes.push_back(MudballAttributes::FillColor);
    }
    // Both lists have equal length and lose one entry per round, so neither runs out early.
    // AddMapping draws the pair's value order before the next pair is picked.
    while (!dimensions.empty()) {
        const int d = Random::Range(0, static_cast<int>(dimensions.size()));
        const MudballDimensions dimension = dimensions[static_cast<std::size_t>(d)];
        dimensions.erase(dimensions.begin() + d);
        const int a = Random::Range(0, static_cast<int>(attributes.size()));
        const MudballAttributes attribute = attributes[static_cast<std::size_t>(a)];
        attributes.erase(attributes.begin() + a);
        AddMapping(dimension, attribute);
    }
}

DezuvurAzerShift DezuvurAzerShift::Draw(int level) {
    DezuvurAzerShift shift;
    // Stays -1 for levels without a shift, which return before the amount is drawn and so leave
    // the generator untouched.
    int pick = -1;
    if (level == 1) pick = Random::Range(0, 2);
    if (level == 3) pick = Random::Range(0, 3);
    if (pick < 0) return shift;
    // The upper bound is exclusive, giving 1 to 4; an amount of 5 would vanish in the modulo and
    // shift nothing.
    const int amount = Random::Range(1, 5);
    if (pick == 0) shift._fyx = amount;
    if (pick == 1) shift._fxy = amount;
    if (pick == 2) shift._fyz = amount;
    return shift;
}

std::string DezuvurAzerShift::TraceHavenText() const {
    if (_fyx != 0) return "ROW_UP" + std::to_string(_fyx);
    if (_fxy != 0) return "COLUMN_LEFT" + std::to_string(_fxy);
    if (_fyz != 0) return "PANEL_LEFT" + std::to_string(_fyz);
    return ".";
}

// With _fyx = 2 and the other factor 0, row 3 in column 4 reads index (3 + 8) mod 5 = 1. With zero
// factors a tile reads its own coordinate.
int DezuvurAzerShift::RowIndex(int r, int c, int p) const { return Mod5(r + _fyx * c + _fzx * p); }
int DezuvurAzerShift::ColumnIndex(int r, int c, int p) const { return Mod5(c + _fxy * r + _fzy * p); }
int DezuvurAzerShift::PanelIndex(int r, int c, int p) const { return Mod5(p + _fxz * r + _fyz * c); }

}  // namespace wbn
