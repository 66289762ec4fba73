/*
 * Builds a two-state animator whose transitions from any state follow one boolean, so the look
 * depends on the flag alone.
 */
#include "actors/DropTargetLook.h"

#include "actors/DropTargetController.h"
#include "platform/draw/Animator.h"

namespace wbn {

using namespace platform;

Animator* AddBlinkLook(GameObject* zone) {
    if (!zone) return nullptr;
    auto* animator = zone->AddComponent<Animator>();
    for (const char* state : {"idle", "blink"}) {
        // State name and clip label are the same text, so the labels "idle" and "blink" must match
        // the clip's.
        AnimatorState& s = animator->AddState(state);
        s.clipLabel = state;
        s.loop = true;
    }
    animator->AddTransition({Animator::kAnyState, "blink", {AnimatorCondition::If(DropTargetController::kBlinking)}});
    animator->AddTransition({Animator::kAnyState, "idle", {AnimatorCondition::IfNot(DropTargetController::kBlinking)}});
    return animator;
}

}  // namespace wbn
