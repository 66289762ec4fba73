#pragma once
// The Ruvaz Uzuz module scene: the stone circle from the layout
// "scenes/RuvazUzuz" (drawn by scripts/draw-ruvaz-uzuz), its board of stone
// tiles wired as the power graph's grid, and the puzzle's controller. Register
// after the shell's stand-ins, whose scene of the same name it replaces.
#include <string>

#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* RUVAZ_UZUZ_SCENE = "RuvazUzuz";
constexpr const char* RUVAZ_UZUZ_LAYOUT = "scenes/RuvazUzuz";

void RegisterRuvazUzuzScenes(platform::SceneRegistry& registry);
// Builds the scene from a layout (tests pass a broken one).
void BuildRuvazUzuzScene(const std::string& layoutPath);

}  // namespace wbn
