#pragma once
// The Dezuvur Azer module scene: the wall (both walls, the one for the level
// stays), the mud machine with its ball, gauge, disk and arm, the catapult,
// hatches and boulder, from the layout "scenes/DezuvurAzer" (written by
// scripts/draw-dezuvur-azer), wired to the puzzle's controller; the machine's
// toggles and launch arrow on a canvas of their own over the machine's panel.
// Register after the shell's stand-ins, whose scene of the same name it
// replaces.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* DEZUVUR_AZER_SCENE = "DezuvurAzer";
constexpr const char* DEZUVUR_AZER_LAYOUT = "scenes/DezuvurAzer";

void RegisterDezuvurAzerScenes(platform::SceneRegistry& registry);

}  // namespace wbn
