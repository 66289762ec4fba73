/*
 * Ties the glow's fade loop to the base class's show and hide steps, and carries on without one
 * when no child has it.
 */
#include "journey/reststop/RestStopDropTargetController.h"

namespace wbn {

void RestStopDropTargetController::Start() {
    _glow = GetComponentInChildren<SpriteFader>(true);
    DropTargetController::Start();
}

void RestStopDropTargetController::Show() {
    if (_glow && DropEnabled()) _glow->StartFadeLoop(false);
    DropTargetController::Show();
}

void RestStopDropTargetController::Hide() {
    if (_glow) _glow->StopFadeLoop();
    DropTargetController::Hide();
}

}  // namespace wbn
