#pragma once
// The cave door on the home isle: the drop target that sends a Wumbelin back
// into the cave. While a dragged Wumbelin hangs over it a warm light shows in
// the doorway, so a child sees where it will go before letting go.
#include "actors/DropTargetController.h"

namespace wbn {

class CaveDoor : public DropTargetController {
public:
    platform::Ref<platform::GameObject> _glow;  // the light in the doorway; hidden at start

    void Show() override;
    void Hide() override;
};

}  // namespace wbn
