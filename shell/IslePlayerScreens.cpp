/*
 * Connects the home isle with the player screens and the shell's modules. The player list or name
 * entry is opened first; once a player is chosen, the saved journey decides whether the isle
 * starts or another module loads. Each step copes with a missing service or shell by doing less.
 */
#include "shell/IslePlayerScreens.h"

#include <string>

#include "core/save/UserData.h"
#include "core/util/TextUtil.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/UserManagementController.h"

namespace wbn {

using namespace platform;

UserManagementController* ShowIslePlayerScreens() {
    HUDController* hud = HUDController::Instance();
    const DataManager* dm = DataManager::Instance();
    if (!hud || !dm) return nullptr;
    const auto mode = dm->GetUserNames().empty() ? UserManagementMode::SAVE_REQUIRED : UserManagementMode::LOAD_REQUIRED;
    return hud->ShowUserManagement(mode);
}

void ChosenPlayerGoesOn(const std::function<void()>& startHere) {
    DataManager* dm = DataManager::Instance();
    // Without a player there is no journey to look up, so the isle simply starts.
    if (!dm || !dm->CurrentUserData()) {
        if (startHere) startHere();
        return;
    }
    // Must come before the log line: this call can send a stranded party back to its camp, and the
    // counts logged next should show the result.
    const Module m = dm->GetStartupModuleForCurrentUser();
    Log::Info(ChosenPlayerLine(dm->CurrentUserName(), *dm->CurrentUserData(), m));
    if (m == Module::WumbelinIsle) {
        if (startHere) startHere();
    } else if (MainController* shell = MainController::Instance()) {
        shell->LoadModule(m);
    }
}

std::string ChosenPlayerLine(const std::string& name, const UserData& ud, Module goesOnAt) {
    return "Player " + JsonQuote(name) + " chosen: " + std::to_string(ud.createdWumbelins.CountWumbelins()) +
           " Wumbelins made, " + std::to_string(ud.currentParty.CountParty()) + " travelling, " +
           std::to_string(ud.creatorParty.CountParty()) + " waiting on the isle; the journey goes on at " +
           ModuleName(goesOnAt);
}

void StartPracticeFromIsle() {
    if (DataManager* dm = DataManager::Instance()) dm->CurrentPuzzleMode(PuzzleMode::PRACTICE);
    if (MainController* shell = MainController::Instance()) shell->LoadModule(Module::Map);
}

void ViewIntroFromIsle() {
    // Set before the intro is started, so that the way back is known however soon it ends.
    if (DataManager* dm = DataManager::Instance()) dm->moduleAfterIntro = Module::WumbelinIsle;
    if (MainController* shell = MainController::Instance()) shell->PlayIntro();
}

}  // namespace wbn
