#pragma once
// The journey map's scene ("Map") and the object templates it uses
// ("Map/SingleAchievement", the achievements panel's entry). The scene's
// places, paths, labels and legend come from the layout "scenes/Map" (written
// by scripts/make-map-art); the builder wires the map's controllers to them
// and adds the words and the panels.
#include "platform/object/Engine.h"

namespace wbn {

void RegisterMapScenes(platform::SceneRegistry& registry);
void RegisterMapTemplates(platform::TemplateRegistry& templates);

}  // namespace wbn
