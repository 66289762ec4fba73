/*
 * Turns a tap into one run of a clip range and reports its start and end. OnTap sets _isPlaying,
 * hands the range to the animation controller and raises the start event; the controller's
 * completion callback leads to OnAnimationDone, which clears the flag and raises the end event.
 */
#include "actors/EasterEggAnimation.h"

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void EasterEggAnimation::OnTap() {
    if (_isPlaying || DataManager::GameIsPaused()) return;
    auto* controller = _animation.get();
    MovieClip* clip = controller ? controller->Clip() : nullptr;
    if (!clip) {
        Log::Warning("The easter egg " + gameObject()->name + " has no clip to play");
        return;
    }
    _isPlaying = true;
    // The controller keeps the callback for the whole run, so it holds a Ref that turns empty if
    // the egg is destroyed first.
    Ref<EasterEggAnimation> self(this);
    // Our frames count from 1, so the whole clip ends on its last frame, which it always reaches.
    controller->GoToAndPlay(1, clip->totalFrames(), false, [self] {
        if (self) self->OnAnimationDone();
    });
    easterEggAnimationPlaying.Raise(true);
    OnEasterEggStarted();
}

void EasterEggAnimation::OnAnimationDone() {
    _isPlaying = false;
    easterEggAnimationPlaying.Raise(false);
    OnEasterEggEnded();
}

void MultipartEasterEggAnimation::OnTap() {
    if (_isPlaying) return;
    auto* controller = _animation.get();
    if (!controller || _startFrames.empty()) {
        Log::Warning("The easter egg " + gameObject()->name + " has no parts to play");
        return;
    }
    _isPlaying = true;
    const std::string label = _startFrames[static_cast<std::size_t>(_currentIndex)];
    // Advances after the label is taken: with 3 parts, index 2 plays the third and becomes (2 + 1)
    // % 3 = 0.
    _currentIndex = (_currentIndex + 1) % static_cast<int>(_startFrames.size());
    Ref<MultipartEasterEggAnimation> self(this);
    controller->GoToAndPlay(label, label + "_end", false, [self] {
        if (self) self->OnAnimationDone();
    });
    OnEasterEggStarted();
}

void MultipartEasterEggAnimation::OnAnimationDone() {
    _isPlaying = false;
    OnEasterEggEnded();
}

}  // namespace wbn
