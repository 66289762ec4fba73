/*
 * Switches a stop's path images so that only the asked level shows, starts that image's pulse on
 * request and keeps the label hidden.
 */
#include "journey/transitions/InterstitialSet.h"

#include "actors/SpriteFader.h"

namespace wbn {

using namespace platform;

void InterstitialLocationController::Start() {
    _showLabel = false;
    HideLabel();
}

void InterstitialLocationController::SetPathLevel(int level, bool loopingFadeAnimation) {
    for (size_t i = 0; i < _pathImages.size(); ++i) {
        GameObject* image = _pathImages[i].get();
        // A null entry still uses up its index, so level 2 selects the third entry even when the
        // second is null.
        if (!image) continue;
        const bool shown = static_cast<int>(i) == level;
        image->SetActive(shown);
        if (!shown || !loopingFadeAnimation) continue;
        if (auto* fader = image->GetComponent<SpriteFader>()) fader->StartFadeLoop(false);
    }
}

void InterstitialLocationController::HideLabel() {
    if (_label) _label->SetActive(false);
}

}  // namespace wbn
