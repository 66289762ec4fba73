#pragma once
// The home town's scene ("Wumbelinville") and its object templates: the four views'
// backgrounds ("Wumbelinville/Wumbelinville_{NORTH,EAST,SOUTH,WEST}_BG") and the end
// banner ("Wumbelinville/EndGameBanner"). The scene's objects come from the layout
// "scenes/Wumbelinville"; each background from "scenes/Wumbelinville/{direction}_BG".
//
// Layout names the builder wires: "Views/<DIRECTION>" with "Crowd" (the slot group),
// "NoBuildings" (optional), "Buildings/Building<id>", "Houses/House<id>", and
// "Edges/Building<id>" and "Edges/House<id>" (the copies at the view's edges); and
// "Fireworks" (the fireworks clip).
#include "platform/object/Engine.h"

namespace wbn {

void RegisterWumbelinvilleScenes(platform::SceneRegistry& registry);
void RegisterWumbelinvilleTemplates(platform::TemplateRegistry& registry);

}  // namespace wbn
