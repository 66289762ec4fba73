#pragma once
// Stands in for the home isle until the creator is built, with the one part of
// it the game cannot do without: when no player is chosen, it opens the player
// screens (a new name when nobody has played yet, else the list) and follows
// their outcome. A new player, or a chosen one whose journey resumes here, stays
// on the isle; any other chosen player's module is loaded; practice goes to the map.
#include "shell/PlaceholderModuleController.h"
#include "shell/UserManagementController.h"

namespace wbn {

class PlaceholderIsleController : public PlaceholderModuleController {
public:
    PlaceholderIsleController() { module = Module::WumbelinIsle; }

    void Start() override;
    void OnDestroy() override;

    void ShowUserManagement();
    void OnNewUserCreated();
    void OnUserSelected();
    void OnPracticeUserSelected();
    void OnViewIntro();

private:
    void HideUserManagement();
    // Where the creator begins with its player; here it only says so.
    void DelayedStart();

    UserManagementSubscription _umc;
};

}  // namespace wbn
