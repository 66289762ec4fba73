#pragma once
// The Zeru'r Aved module scene: the temple ledge, the abyss, the floor of
// sixteen tiles, the gate, the lion and the hieroglyph rows from the layout
// "scenes/ZerurAved", wired to the puzzle's controller. The layout's top-level
// "tiles" list gives each tile its research number, the pose a creature takes
// on it and its facing; "belowFloorOrder" where a falling creature is drawn and
// "wumbelinScale" the creatures' size. Register after the shell's stand-ins,
// whose scene of the same name it replaces.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* ZERUR_AVED_SCENE = "ZerurAved";
constexpr const char* ZERUR_AVED_LAYOUT = "scenes/ZerurAved";

void RegisterZerurAvedScenes(platform::SceneRegistry& registry);

}  // namespace wbn
