/*
 * Turns animator step events into platform positions and reports progress through two stored
 * callbacks. Start subscribes to the animator, PlayRotate stores the callbacks and starts the
 * state, and each step event then advances the position. Update polls the animator for the end of
 * the turn.
 */
#include "puzzles/vivire_dirodiz/MirrorPlatformController.h"

#include "platform/draw/Animator.h"
#include "puzzles/vivire_dirodiz/MirrorSoundController.h"

namespace wbn {

using namespace platform;

void MirrorPlatformController::Start() {
    Animator* animator = _animator.get();
    if (!animator) return;
    // Remembered separately so that OnDestroy removes the token from the animator it was added to,
    // even if the editor-set reference has changed since.
    listened_ = animator;
    stepToken_ = animator->animationEvent.Add([this](const std::string& name) {
        if (name == kStepEvent) PlatformRotateUpdate();
    });
}

void MirrorPlatformController::OnDestroy() {
    if (Animator* animator = listened_.get()) animator->animationEvent.Remove(stepToken_);
}

void MirrorPlatformController::PlayRotate(std::function<void(int)> callbackOnUpdate,
                                          std::function<void()> callbackOnComplete) {
    _callbackOnUpdate = std::move(callbackOnUpdate);
    _callbackOnComplete = std::move(callbackOnComplete);
    if (Animator* animator = _animator.get()) animator->Play(kRotateState);
}

void MirrorPlatformController::Update() {
    Animator* animator = _animator.get();
    if ((animator && animator->isPlaying()) || !_callbackOnComplete) return;
    // Taken out and cleared before the call, so a callback that starts another turn can store its
    // own completion without losing it.
    std::function<void()> done = std::move(_callbackOnComplete);
    _callbackOnComplete = nullptr;
    done();
}

void MirrorPlatformController::PlatformRotateUpdate() {
    UpdateCrystals();
    MirrorSoundController::PlayPlatformRotate();
    if (_callbackOnUpdate) _callbackOnUpdate(_rotatePosition);
}

void MirrorPlatformController::UpdateCrystals() {
    DisableAllCrystals();
    _rotatePosition = (_rotatePosition + 1) % ROTATE_POSITIONS;
    // At position 6 the opposite is (6 + 4) % 8 = 2, so crystals 6 and 2 show.
    for (int p : {_rotatePosition, (_rotatePosition + 4) % ROTATE_POSITIONS})
        if (GameObject* crystal = _crystalPositions[static_cast<std::size_t>(p)].get()) crystal->SetActive(true);
}

void MirrorPlatformController::DisableAllCrystals() {
    for (auto& crystal : _crystalPositions)
        if (crystal) crystal->SetActive(false);
}

}  // namespace wbn
