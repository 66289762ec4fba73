#pragma once
// What the home isle does while nobody plays: it opens the player screens (the
// name entry when no player exists yet, else the list of players) and follows a
// chosen player's journey. The creator keeps its own start on the isle and
// closes the screens itself.
#include <functional>
#include <string>

#include "core/records/Module.h"

namespace wbn {

class UserData;
class UserManagementController;

// Opens the screens in the mode the device needs; none without a HUD or a game-state service.
UserManagementController* ShowIslePlayerScreens();
// A chosen player goes on where their journey stands: `startHere` when that is the isle, else
// that module loads. The log says what the saved game holds.
void ChosenPlayerGoesOn(const std::function<void()>& startHere);
// That log line: `Player "NAME" chosen: N Wumbelins made, T travelling, W waiting on the isle; the
// journey goes on at MODULE` (what a restart on a saved game says, so that a run can be checked).
std::string ChosenPlayerLine(const std::string& name, const UserData& ud, Module goesOnAt);
// The practice-only player: practice mode, then the map.
void StartPracticeFromIsle();
// The intro, after which the isle opens again.
void ViewIntroFromIsle();

}  // namespace wbn
