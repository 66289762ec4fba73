#include "shell/UserManagementController.h"

namespace wbn {

void UserManagementController::Show(UserManagementMode mode) {
    _modeStack.clear();
    gameObject()->SetActive(true);
    SetMode(mode);
}

void UserManagementController::SetMode(UserManagementMode mode) { _modeStack.push_back(mode); }

void UserManagementController::Hide() { gameObject()->SetActive(false); }

}  // namespace wbn
