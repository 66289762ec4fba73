#pragma once
// The Zozuzidivure Redid module scene: the bubble workshop from the layout
// "scenes/ZozuzidivureRedid" (drawn by scripts/draw-zozuzidivure-redid), its
// 13 by 13 board wired as the puzzle's grid with the pictures and templates of
// its tiles, pads, hoops and bubbles (their measures from
// "scenes/ZozuzidivureRedidProps"), the bubble machine, the five slot groups,
// the three drag boxes, and the puzzle's controller. Register after the shell's
// stand-ins, whose scene of the same name it replaces.
#include <string>

#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* ZOZUZIDIVURE_REDID_SCENE = "ZozuzidivureRedid";
constexpr const char* ZOZUZIDIVURE_REDID_LAYOUT = "scenes/ZozuzidivureRedid";
constexpr const char* ZOZUZIDIVURE_REDID_PROPS = "scenes/ZozuzidivureRedidProps";

void RegisterZozuzidivureRedidScenes(platform::SceneRegistry& registry);
// Builds the scene from a layout (tests pass a broken one).
void BuildZozuzidivureRedidScene(const std::string& layoutPath);

}  // namespace wbn
