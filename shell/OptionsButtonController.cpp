#include "shell/OptionsButtonController.h"

#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void OptionsButtonController::Start() { Light(false); }

void OptionsButtonController::Light(bool on) {
    if (_activeState) _activeState->SetActive(on);
}

void OptionsButtonController::OnPointerDown(const PointerEventData&) {
    if (!DataManager::GameIsPaused()) Light(true);
}

void OptionsButtonController::OnPointerUp(const PointerEventData&) {
    if (!DataManager::GameIsPaused()) Light(false);
}

void OptionsButtonController::OnPointerClick(const PointerEventData&) {
    if (DataManager::GameIsPaused()) return;
    Light(false);
    optionsButtonClicked.Raise();
}

}  // namespace wbn
