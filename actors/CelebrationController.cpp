/*
 * Runs a celebration as one named coroutine over a shuffled copy of the caller's bodies.
 * DoCelebration stores the list, the voice flag and the pause range in members, which the
 * coroutine reads as it goes. The list also tells HaltCelebration whether there may be a routine
 * to stop; it is cleared when the routine reaches its end, so it outlasts a halt.
 */
#include "actors/CelebrationController.h"

#include "actors/MultipartBodyController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinSoundController.h"
#include "core/util/ListEx.h"
#include "platform/object/Random.h"

namespace wbn {

using namespace platform;

namespace {
constexpr const char* kRoutineName = "Celebration";
}

void CelebrationController::Awake() { _instance = this; }

void CelebrationController::OnDestroy() {
    // A newer controller may have registered by now; its entry must stay.
    if (_instance.get() == this) _instance = nullptr;
}

void CelebrationController::DoCelebration(const std::vector<MultipartBodyController*>& wumbelins, bool playSFX,
                                          float timeDeltaMin, float timeDeltaMax) {
    HaltCelebration();
    std::vector<Ref<MultipartBodyController>> copy(wumbelins.begin(), wumbelins.end());
    ListEx::Randomize(copy);
    _wumbelins = std::move(copy);
    _playSFX = playSFX;
    _timeDeltaMin = timeDeltaMin;
    _timeDeltaMax = timeDeltaMax;
    StartCoroutine(kRoutineName, Celebration());
}

void CelebrationController::HaltCelebration() {
    if (_wumbelins) StopCoroutine(kRoutineName);
}

Routine CelebrationController::Celebration() {
    // The loop walks a copy of its own, so its references hold across the waits even if the member
    // is replaced.
    const auto bodies = *_wumbelins;
    for (const auto& entry : bodies) {
        MultipartBodyController* body = entry.get();
        if (!body) continue;
        body->PlayAnimation(WumbelinAnimations::JUMP, false);
        const float pause = Random::Range(_timeDeltaMin, _timeDeltaMax);
        if (_playSFX)
            if (auto* wumbelin = dynamic_cast<WumbelinController*>(body))
                WumbelinSoundController::PlaySound(wumbelin, WumbelinSound::Excited);
        co_await Seconds(pause);
    }
    _wumbelins.reset();
}

}  // namespace wbn
