/*
 * Switches the pressed highlight and turns a tap into an event, putting the light out before
 * listeners run.
 */
#include "shell/OptionsButtonController.h"

namespace wbn {

void OptionsButtonController::Start() { ShowPressedLook(false); }

void OptionsButtonController::ShowPressedLook(bool on) {
    if (_activeState) _activeState->SetActive(on);
}

void OptionsButtonController::OnTapped() {
    ShowPressedLook(false);
    optionsButtonClicked.Raise();
}

}  // namespace wbn
