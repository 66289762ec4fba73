#pragma once
// The Rizud Ezer Arira module scene: the valley, its four paths, caves and
// trolls from the layout "scenes/RizudEzerArira", wired to the puzzle's
// controller. Register after the shell's stand-ins, whose scene of the same
// name it replaces.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* RIZUD_EZER_ARIRA_SCENE = "RizudEzerArira";
constexpr const char* RIZUD_EZER_ARIRA_LAYOUT = "scenes/RizudEzerArira";

void RegisterRizudEzerAriraScenes(platform::SceneRegistry& registry);

}  // namespace wbn
