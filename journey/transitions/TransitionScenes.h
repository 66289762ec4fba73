#pragma once
// The three transition scenes ("CliffScene", "MapInterstitial",
// "RoadToWumbelinville") and the map transition's pictures of the paths (the
// templates "MapInterstitial/Path0" to "MapInterstitial/Path3"). Their places,
// props, walking slots and clips come from the layouts under "scenes/"; each
// builder wires its controller to them and adds the words and the scene's
// control (a tap anywhere goes on).
#include "platform/object/Engine.h"

namespace wbn {

void RegisterTransitionScenes(platform::SceneRegistry& registry);
void RegisterTransitionTemplates(platform::TemplateRegistry& templates);

}  // namespace wbn
