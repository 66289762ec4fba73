#pragma once
// The Zodidivo Zavidi module scene: the gorge and its two bridges from the
// layout "scenes/ZodidivoZavidi", wired to the puzzle's controller. Register
// after the shell's stand-ins, whose scene of the same name it replaces.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* ZODIDIVO_ZAVIDI_SCENE = "ZodidivoZavidi";
constexpr const char* ZODIDIVO_ZAVIDI_LAYOUT = "scenes/ZodidivoZavidi";

void RegisterZodidivoZavidiScenes(platform::SceneRegistry& registry);

}  // namespace wbn
