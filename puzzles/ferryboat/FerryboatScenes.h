#pragma once
// The Ferryboat module scene: the harbour, the dock, the ferry, its captain and
// each level's boat from the layout "scenes/Ferryboat", the boats' seats (their
// location ids and neighbours) and the boat's speed from "scenes/FerryboatBoats",
// wired to the puzzle's controller. Register after the shell's stand-ins, whose
// scene of the same name it replaces.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* FERRYBOAT_SCENE = "Ferryboat";
constexpr const char* FERRYBOAT_LAYOUT = "scenes/Ferryboat";
constexpr const char* FERRYBOAT_BOATS = "scenes/FerryboatBoats";

void RegisterFerryboatScenes(platform::SceneRegistry& registry);

}  // namespace wbn
