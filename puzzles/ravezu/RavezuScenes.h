#pragma once
// The Ravezu module scene: the forest, the tree and its branches, the bee
// branch and beehive, the platforms, cliffs and path, from the layout
// "scenes/Ravezu" (written by scripts/draw-ravezu), wired to the puzzle's
// controller. Register after the shell's stand-ins, whose scene of the same
// name it replaces; the durur's template comes from RegisterRavezuTemplates
// (DururController.h).
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* RAVEZU_SCENE = "Ravezu";
constexpr const char* RAVEZU_LAYOUT = "scenes/Ravezu";

void RegisterRavezuScenes(platform::SceneRegistry& registry);

}  // namespace wbn
