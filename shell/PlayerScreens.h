#pragma once
// The player screens' objects in the HUD scene: the flow's layer (built switched
// off; it wakes at its first Show) with the name entry in it, and the templates
// the flow and its name list make their parts from: "HUD/Panel - Choose Game",
// its " LARGE" form and "HUD/Toggle - Username".
#include "platform/object/Engine.h"

namespace wbn {

class UserManagementController;

UserManagementController* BuildUserManagement(platform::Transform* root);
void RegisterPlayerScreenTemplates(platform::TemplateRegistry& templates);

}  // namespace wbn
