#pragma once
// The Vivur Izudivur module scene and its object templates.
// - The scene: the party's intro places, each level's play area (the staging
//   area's slots and drop zone, the squirrel's place), the squirrel's two clips,
//   the clock with its dusk, and the door grid with its four layouts, from the
//   layout "scenes/VivurIzudivur"; the numbers an artist tunes (day lengths,
//   layout scales, the play creatures' scale, the dusk's colour) from
//   "scenes/VivurIzudivurSettings".
// - The templates the puzzle makes at set-up: the spots "VivurIzudivur/DoorWide"
//   (one door) and "VivurIzudivur/DoorsNarrow" (five, in hallway order), each
//   door with its clip, doormat, room, drop zone, interiors, bars and masks, and
//   the four backgrounds "VivurIzudivur/WBN_VivurIzudivur_...", each from its
//   layout under "scenes/VivurIzudivur/".
// Register after the shell's stand-ins, whose scene of the same name it replaces.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* VIVUR_IZUDIVUR_SCENE = "VivurIzudivur";
constexpr const char* VIVUR_IZUDIVUR_LAYOUT = "scenes/VivurIzudivur";
constexpr const char* VIVUR_IZUDIVUR_SETTINGS = "scenes/VivurIzudivurSettings";

void RegisterVivurIzudivurScenes(platform::SceneRegistry& registry);
void RegisterVivurIzudivurTemplates(platform::TemplateRegistry& registry);

}  // namespace wbn
