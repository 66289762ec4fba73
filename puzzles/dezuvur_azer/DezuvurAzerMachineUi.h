#pragma once
// The mud machine's controls as the player presses them: a canvas of their own
// over the machine's panel with three rows of five toggles (ball colours,
// shapes, fill colours; one on per row), and the big launch arrow with its
// glow. Places come from the layout's named points "Controls/ColorToggle0".."4",
// "Controls/ShapeToggle0".."4", "Controls/FillToggle0".."4" and
// "Controls/LaunchButton" (world units; the canvas covers the frame).
namespace wbn::platform {
class GameObject;
}

namespace wbn {

class MudballMachineController;

void BuildMachineUi(MudballMachineController& machine, platform::GameObject* root, platform::GameObject* layout);

}  // namespace wbn
