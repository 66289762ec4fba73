#pragma once
// The creator's design panel on the left of the isle: the preview of the
// creation with its name and the one die, the four picker rows (a card per
// trait, the part drawn on a body outline), the make arrow with the
// cannot-create button over it, and the all-dice button. Frame units
// (2048 x 1536, origin lower-left), over the world and under the HUD.
#include "platform/object/Object.h"

namespace wbn {

class CreatorController;

// Builds the panel under `parent` and wires its widgets to the creator's fields and handlers.
void BuildDesignPanel(CreatorController& creator, platform::Transform* parent);

}  // namespace wbn
