#include "shell/PlaceholderIsleController.h"

#include "core/util/TextUtil.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

void PlaceholderIsleController::Start() {
    if (!CheckForMainScene()) return;
    const DataManager* dm = DataManager::Instance();
    if (dm && !dm->CurrentUserData())
        ShowUserManagement();
    else
        DelayedStart();
}

void PlaceholderIsleController::OnDestroy() {
    _umc.Unsubscribe();
    PlaceholderModuleController::OnDestroy();
}

void PlaceholderIsleController::ShowUserManagement() {
    HUDController* hud = HUDController::Instance();
    const DataManager* dm = DataManager::Instance();
    if (!hud || !dm) return;
    const auto mode = dm->GetUserNames().empty() ? UserManagementMode::SAVE_REQUIRED : UserManagementMode::LOAD_REQUIRED;
    _umc.Subscribe(hud->ShowUserManagement(mode), {.newUserCreated = [this] { OnNewUserCreated(); },
                                                   .userSelected = [this] { OnUserSelected(); },
                                                   .userCancelled = nullptr,
                                                   .userDeleted = nullptr,
                                                   .viewIntro = [this] { OnViewIntro(); },
                                                   .practiceUserSelected = [this] { OnPracticeUserSelected(); }});
}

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
    DataManager* dm = DataManager::Instance();
    const Module m = dm ? dm->GetStartupModuleForCurrentUser() : Module::WumbelinIsle;
    if (m == Module::WumbelinIsle) {
        DelayedStart();
    } else if (MainController* shell = MainController::Instance()) {
        shell->LoadModule(m);
    }
}

void PlaceholderIsleController::OnPracticeUserSelected() {
    HideUserManagement();
    if (DataManager* dm = DataManager::Instance()) dm->CurrentPuzzleMode(PuzzleMode::PRACTICE);
    if (MainController* shell = MainController::Instance()) shell->LoadModule(Module::Map);
}

void PlaceholderIsleController::OnViewIntro() {
    if (DataManager* dm = DataManager::Instance()) dm->moduleAfterIntro = Module::WumbelinIsle;
    if (MainController* shell = MainController::Instance()) shell->PlayIntro();
}

void PlaceholderIsleController::DelayedStart() {
    const DataManager* dm = DataManager::Instance();
    Log::Info("The home isle starts with player " + JsonQuote(dm ? dm->CurrentUserName() : ""));
}

}  // namespace wbn
