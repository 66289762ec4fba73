#pragma once
// The scene "HUD": the round icon buttons in each layout, the overlays (dialog,
// help box, rest-area box, achievement popup, player screens, name tag, caption
// line), in the game's look (shared art under art/HUD/).
#include "platform/object/Engine.h"

namespace wbn {

void BuildHUDScene(platform::Scene& scene);

}  // namespace wbn
