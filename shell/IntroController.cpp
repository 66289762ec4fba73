#include "shell/IntroController.h"

#include "shell/DataManager.h"

namespace wbn {

void IntroController::Start() {
    if (!CheckForMainScene()) return;
    _dm = DataManager::Instance();
    if (_clickToSkip) _clickToSkip->SetActive(false);
    if (_clickToSkip && _dm && _dm->HavePlayedIntro()) _clickToSkip->SetActive(true);
}

void IntroController::OnAnimationDone() {
    if (!_dm) return;
    _dm->SetIntroAsPlayed();
    _dm->IntroDone();
}

void IntroController::OnPlayClick() {
    if (_dm) _dm->IntroDone();
}

}  // namespace wbn
