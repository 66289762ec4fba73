/*
 * Switches an optional glow object along with the base drop target's showing and hiding.
 */
#include "journey/CaveDoor.h"

namespace wbn {

void CaveDoor::Show() {
    DropTargetController::Show();
    if (_glow) _glow->SetActive(true);
}

void CaveDoor::Hide() {
    DropTargetController::Hide();
    if (_glow) _glow->SetActive(false);
}

}  // namespace wbn
