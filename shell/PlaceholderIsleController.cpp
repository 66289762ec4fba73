/*
 * Makes sure a player is chosen before the isle begins. Start either opens the player screens or
 * goes straight to DelayedStart, and the outcome of the screens leads to DelayedStart, another
 * module or practice. The outcomes that leave the screens close them through HideUserManagement
 * before they go on.
 */
#include "shell/PlaceholderIsleController.h"

#include "core/util/TextUtil.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/IslePlayerScreens.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

void PlaceholderIsleController::Start() {
    if (!CheckForMainScene()) return;
    const DataManager* dm = DataManager::Instance();
    // Without any DataManager the isle starts as well, and DelayedStart then logs an empty name.
    if (dm && !dm->CurrentUserData())
        ShowUserManagement();
    else
        DelayedStart();
}

void PlaceholderIsleController::OnDestroy() {
    // The callbacks capture `this`, so they are dropped before the base class tears down.
    _umc.Unsubscribe();
    PlaceholderModuleController::OnDestroy();
}

void PlaceholderIsleController::ShowUserManagement() {
    _umc.Subscribe(ShowIslePlayerScreens(), {.newUserCreated = [this] { OnNewUserCreated(); },
                                             .userSelected = [this] { OnUserSelected(); },
                                             .userCancelled = nullptr,
                                             .userDeleted = nullptr,
                                             .viewIntro = [this] { OnViewIntro(); },
                                             .practiceUserSelected = [this] { OnPracticeUserSelected(); }});
}

// Unsubscribes first, so nothing raised while the screens are being hidden comes back here.
void PlaceholderIsleController::HideUserManagement() {
    _umc.Unsubscribe();
    if (HUDController* hud = HUDController::Instance()) hud->HideUserManagement();
}

void PlaceholderIsleController::OnNewUserCreated() {
    HideUserManagement();
    DelayedStart();
}

void PlaceholderIsleController::OnUserSelected() {
    HideUserManagement();
    // DelayedStart is handed over as a continuation: it runs only if the player's journey resumes
    // on the isle.
    ChosenPlayerGoesOn([this] { DelayedStart(); });
}

void PlaceholderIsleController::OnPracticeUserSelected() {
    HideUserManagement();
    StartPracticeFromIsle();
}

void PlaceholderIsleController::OnViewIntro() { ViewIntroFromIsle(); }

void PlaceholderIsleController::DelayedStart() {
    const DataManager* dm = DataManager::Instance();
    Log::Info("The home isle starts with player " + JsonQuote(dm ? dm->CurrentUserName() : ""));
}

}  // namespace wbn
