/*
 * Moves its object along a path, one run at a time, raising the state event at both ends and the
 * completion event last.
 */
#include "actors/TweenPathFollower.h"

#include "platform/tweens/Tween.h"

namespace wbn {

using namespace platform;

void TweenPathFollower::TweenAlongPath(const std::vector<Vector3>& path, float time, std::function<void()> callback) {
    // A call during a run is dropped whole, its callback included.
    if (_isTweening) return;
    _isTweening = true;
    TweenOptions options;
    options.time = time;
    options.ease = easeType;
    // The callbacks test this Ref, in case the component goes before the tween.
    Ref<TweenPathFollower> self(this);
    options.onUpdate = [self] {
        if (self) self->OnUpdate();
    };
    options.onComplete = [self] {
        if (self) self->OnComplete();
    };
    Tween::MoveAlongPath(gameObject(), path, std::move(options));
    if (callback) OnTweenComplete.Add(std::move(callback));
    OnTweenStateChange.Raise(true);
}

void TweenPathFollower::TweenAlongPath(const TweenPath& path, float time, std::function<void()> callback) {
    TweenAlongPath(path.nodes, time, std::move(callback));
}

void TweenPathFollower::ClearAllCallbacks() {
    ClearCompleteCallback();
    ClearStateChangeCallback();
}

void TweenPathFollower::OnComplete() {
    // Cleared before the events, so a listener can start the next run.
    _isTweening = false;
    OnTweenStateChange.Raise(false);
    OnTweenComplete.Raise();
}

}  // namespace wbn
