#pragma once
// The Toads module scene: the pond, its pads, the row starts, the twelve toads,
// the crabs, the fairy and her wand, from the layout "scenes/Toads" and the
// motion tuning "Toads/ToadsMotion", wired to the puzzle's controller.
// Register after the shell's stand-ins, whose scene of the same name it replaces.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* TOADS_SCENE = "Toads";
constexpr const char* TOADS_LAYOUT = "scenes/Toads";
constexpr const char* TOADS_MOTION = "Toads/ToadsMotion";

void RegisterToadsScenes(platform::SceneRegistry& registry);

}  // namespace wbn
