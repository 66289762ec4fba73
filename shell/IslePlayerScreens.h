#pragma once
// What the home isle does while nobody plays: it opens the player screens (the
// name entry when no player exists yet, else the list of players) and follows a
// chosen player's journey. The creator keeps its own start on the isle and
// closes the screens itself.
#include <functional>

namespace wbn {

class UserManagementController;

// Opens the screens in the mode the device needs; none without a HUD or a game-state service.
UserManagementController* ShowIslePlayerScreens();
// A chosen player goes on where their journey stands: `startHere` when that is the isle, else
// that module loads. The log says what the saved game holds.
void ChosenPlayerGoesOn(const std::function<void()>& startHere);
// The practice-only player: practice mode, then the map.
void StartPracticeFromIsle();
// The intro, after which the isle opens again.
void ViewIntroFromIsle();

}  // namespace wbn
