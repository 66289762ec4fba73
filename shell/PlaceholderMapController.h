#pragma once
// Stands in for the journey map until it is built, carrying the map's panels
// so that they can be played: its options button opens the options panel,
// whose credits and log entries open the credits and the developer log. It
// binds the panels as the map will (SetParent, then hidden) and does the map's
// part of the developer entries: "visit all" counts a visit of every location;
// a redraw has nothing to draw here.
#include "shell/MapPanelHost.h"
#include "shell/MapPanels.h"
#include "shell/PlaceholderModuleController.h"

namespace wbn {

class PlaceholderMapController : public PlaceholderModuleController, public MapPanelHost {
public:
    PlaceholderMapController() { module = Module::Map; }

    // Set in the scene builder.
    MapPanels panels;

    void Start() override;

    void OnOptionsButton();
    void CheatVisitAll() override;
    void UpdateButtonStates() override;
    void OnLogButton() override;
    void OnCredits() override;
};

}  // namespace wbn
