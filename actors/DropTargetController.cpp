#include "actors/DropTargetController.h"

namespace wbn {

using namespace platform;

void DropTargetController::Start() {
    _animator = GetComponent<Animator>();
    Hide();
}

void DropTargetController::SetLook(const char* flag, bool on) {
    Animator* animator = _animator.get();
    if (!animator || !animator->gameObject()->activeInHierarchy()) return;
    animator->SetBool(flag, on);
}

Animator* DropTargetController::AddBlinkLook(GameObject* go) {
    auto* animator = go->AddComponent<Animator>();
    for (const char* state : {"idle", "blink"}) {
        AnimatorState& s = animator->AddState(state);
        s.clipLabel = state;
        s.loop = true;
    }
    animator->AddTransition({Animator::kAnyState, "blink", {AnimatorCondition::If(kBlinking)}});
    animator->AddTransition({Animator::kAnyState, "idle", {AnimatorCondition::IfNot(kBlinking)}});
    return animator;
}

void DropTargetController::SolidOn() { SetLook(kSolid, true); }
void DropTargetController::SolidOff() { SetLook(kSolid, false); }
void DropTargetController::Show() { SetLook(kBlinking, true); }
void DropTargetController::Hide() { SetLook(kBlinking, false); }

}  // namespace wbn
