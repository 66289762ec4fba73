#pragma once
// The drop target of one ground slot at a rest stop (and of one seat on the
// ferry): a drop target whose glow, a sprite fader among its children, pulses
// while a dragged creature hovers over it and the target accepts drops. Its
// object also carries the slot's GroundSpotMarker (or a marker derived from it).
#include "actors/DropTargetController.h"
#include "actors/SpriteFader.h"

namespace wbn {

class RestStopDropTargetController : public DropTargetController {
public:
    // Finds the glow (inactive ones too), then the base's start step.
    void Start() override;
    // Starts the glow on game time when the target accepts drops; then the base's look.
    void Show() override;
    // Stops the glow; then the base's look.
    void Hide() override;

    SpriteFader* Glow() const { return _glow.get(); }

private:
    platform::Ref<SpriteFader> _glow;
};

}  // namespace wbn
