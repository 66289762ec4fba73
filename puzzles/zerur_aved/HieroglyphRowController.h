#pragma once
// One row of five hieroglyph spots over Zeru'r Aved's floor. Spot i shows the
// creature part picture (PartMap) of trait values[i] of the row's attribute:
// the trait at position i of the row's order, so the spots read left to right
// in the order in which the traits follow one another on the tiles.
//
// Contracts:
// - UpdateDisplay hides (deactivates) the spot of every value below 0, and shows
//   the part picture of every other; a spot once hidden is not shown again. Under
//   a hidden spot the empty plaque shows, the look of an order not told.
// - A row that was given no attribute stands for no rule at all: UpdateDisplay
//   then hides its plaques too, so the floor never hints at a second order that
//   is not there.
// - BlinkSequence waits 3.5 s, then blinks the spots one after another from the
//   last to the first (each spot's own single blink, hidden ones included), waits
//   one more frame and ends.
#include <vector>

#include "core/records/Wumbelin.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn {

class SpriteFader;

class HieroglyphRowController : public platform::Component {
public:
    static constexpr int SPOT_COUNT = 5;
    static constexpr float BLINK_DELAY = 3.5f;

    // Editor-set, left to right as laid out: the spots (each with a sprite and its fader) and
    // the plaques that stay when a spot is hidden.
    std::vector<platform::Ref<SpriteFader>> _spots;
    std::vector<platform::Ref<platform::GameObject>> _plaques;

    void Attribute(WumbelinAttributes attribute) { _attribute = attribute; }
    WumbelinAttributes Attribute() const { return _attribute; }
    void TraitValues(std::vector<int> values) { _traitValues = std::move(values); }
    const std::vector<int>& TraitValues() const { return _traitValues; }

    void UpdateDisplay();
    platform::Routine BlinkSequence();

private:
    WumbelinAttributes _attribute = WumbelinAttributes::NONE;
    std::vector<int> _traitValues = std::vector<int>(SPOT_COUNT, -1);
};

}  // namespace wbn
