#include "puzzles/rizud_ezer_arira/CaveProps.h"

#include "core/records/Module.h"
#include "shell/MainController.h"

namespace wbn {

void CaveInAnimationController::PlayWarning() {
    if (animations.empty()) return;
    // The clip controller ignores the range it is already playing: a trickle is not restarted.
    GoToAndPlay(animations[0], animations[0] + "_end", false);
}

void CaveInAnimationController::PlayCaveIn() {
    if (animations.size() < 2) {
        CaveInFinished();
        return;
    }
    GoToAndPlay(animations[1], animations[1] + "_end", false, [this] { CaveInFinished(); });
}

void CaveInAnimationController::CaveInFinished() {
    if (animations.size() >= 2) GoToAndStop(animations[1] + "_end");
    if (MainController* shell = MainController::Instance()) shell->PlayNarratorLose(Module::RizudEzerArira);
}

}  // namespace wbn
