/*
 * Maps a fireworks size to a labelled range of one clip and plays that range once, doing nothing
 * when the clip is absent or inactive.
 */
#include "journey/town/FireworksAnimationController.h"

#include "actors/SortedEntityAnimationController.h"

namespace wbn {

SortedEntityAnimationController* FireworksAnimationController::LiveAnimation() const {
    SortedEntityAnimationController* a = _animation.get();
    return a && a->gameObject()->activeInHierarchy() ? a : nullptr;
}

void FireworksAnimationController::PlayFireworksOnce(FireworksSize size, std::function<void()> completion) {
    SortedEntityAnimationController* a = LiveAnimation();
    if (!a) return;
    switch (size) {
        case FireworksSize::BIG: a->GoToAndPlay(big_start, big_end, false, std::move(completion)); break;
        case FireworksSize::MEDIUM: a->GoToAndPlay(medium_start, medium_end, false, std::move(completion)); break;
        // NONE lands here as well and plays the small range, so a caller that wants no show must
        // not call.
        default: a->GoToAndPlay(small_start, small_end, false, std::move(completion)); break;
    }
}

void FireworksAnimationController::StopFireworks() {
    if (SortedEntityAnimationController* a = LiveAnimation()) a->GoToAndStop(small_end);
}

}  // namespace wbn
