#pragma once
// The entree machine's buttons as the player presses them: a canvas of their
// own laid over the machine's picture, with one topping toggle per socket
// (its picture on a tile, and a green frame with a tick while it is on) inside
// a holder that the level shows, and the big submit button with its glow. The
// places come from the layout's named points "PizzaToggle0".."4",
// "SundaeToggle0".."2" and "Submit" (world units; the canvas covers the frame).
namespace wbn::platform {
class GameObject;
}

namespace wbn {

class DovavOzavEntreeMachineController;

void BuildMachineUi(DovavOzavEntreeMachineController& machine, platform::GameObject* root,
                    platform::GameObject* layout);

}  // namespace wbn
