/*
 * Passes taps on an award building to the town and fades a newly earned one into view with a burst
 * of particles.
 */
#include "journey/town/WumbelinvilleBuildingController.h"

#include "platform/draw/ParticleSystem.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tweens/Tween.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void WumbelinvilleBuildingController::OnPointerClick(const PointerEventData&) {
    // A click without a listener or during a pause is dropped, not kept for later.
    if (buildingClick.Empty() || DataManager::GameIsPaused()) return;
    buildingClick.Raise(this);
}

void WumbelinvilleBuildingController::OnUpdateValue(float alpha) {
    for (SpriteRenderer* s : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) s->color.a = alpha;
}

void WumbelinvilleBuildingController::DisplayNewState() {
    // Set at once, so the building is not seen at its full alpha before the tween's first step.
    OnUpdateValue(0);
    TweenOptions options;
    options.name = kFadeTween;
    options.time = kFadeSeconds;
    options.ease = EaseType::EaseInCirc;
    Tween::ValueTo(gameObject(), 0, 1, options, [this](float v) { OnUpdateValue(v); });
    if (_particleSystem) _particleSystem->Play();
}

}  // namespace wbn
