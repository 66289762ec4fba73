#pragma once
// The journey map's panels, built under the map's root: the options button (a
// picture with a hit area in the world), the options panel, the credits panel
// and the developer log panel, each on its own UI layer and hidden. The map
// binds them (OptionsController::SetParent, its events and the button's) and
// opens them; RegisterMapPanelTemplates adds the credits' text box template
// "Map/CreditsTextBox".
#include "platform/object/Engine.h"

namespace wbn {

class CreditsController;
class LogPanelController;
class OptionsButtonController;
class OptionsController;

struct MapPanels {
    OptionsButtonController* optionsButton = nullptr;
    OptionsController* options = nullptr;
    CreditsController* credits = nullptr;
    LogPanelController* log = nullptr;
};

MapPanels BuildMapPanels(platform::Transform* parent);
void RegisterMapPanelTemplates(platform::TemplateRegistry& templates);

}  // namespace wbn
