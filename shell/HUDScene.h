#pragma once
// The scene "HUD" and the shell's object templates ("HUD/Wait Screen"): the
// round icon buttons in each layout, the overlays (dialog, help box, rest-area
// box, achievement popup, player screens, name tag, caption line), in the
// game's look (shared art under art/HUD/).
#include "platform/object/Engine.h"

namespace wbn {

void BuildHUDScene(platform::Scene& scene);
void RegisterShellTemplates(platform::TemplateRegistry& templates);

}  // namespace wbn
