/*
 * Turns the look calls into boolean animator flags, all through SetLook.
 */
#include "actors/DropTargetController.h"

namespace wbn {

using namespace platform;

void DropTargetController::Start() {
    _animator = GetComponent<Animator>();
    Hide();
}

void DropTargetController::SetLook(const char* flag, bool on) {
    Animator* animator = _animator.get();
    // A call dropped here is not queued: a look asked for before Start or while inactive has to be
    // asked for again.
    if (!animator || !animator->gameObject()->activeInHierarchy()) return;
    animator->SetBool(flag, on);
}

void DropTargetController::SolidOn() { SetLook(kSolid, true); }
void DropTargetController::SolidOff() { SetLook(kSolid, false); }
void DropTargetController::Show() { SetLook(kBlinking, true); }
void DropTargetController::Hide() { SetLook(kBlinking, false); }

}  // namespace wbn
