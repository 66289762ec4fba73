#pragma once
// The home isle's scene, "WumbelinIsle": the beach, the cave, the grid and the
// boat from the layout asset "scenes/WumbelinIsle", the design panel in front
// of them, and the creator (CreatorController) wired to both.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* CREATOR_LAYOUT = "scenes/WumbelinIsle";

// Registers the scene under the home isle's scene name; call after the stand-ins.
void RegisterCreatorScenes(platform::SceneRegistry& registry);
void BuildCreatorScene(platform::Scene& scene);

}  // namespace wbn
