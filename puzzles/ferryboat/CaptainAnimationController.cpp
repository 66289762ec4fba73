/*
 * Plays labelled ranges of one clip and passes three clip events on to stored callbacks. The play
 * calls choose a label and hand it to PlayLabel, which starts the range through GoToAndPlay. An
 * operation with an event stores that callback before its range starts, so the event finds it,
 * while the completion callback travels with the range. Events are heard only between
 * InitMovieClip and CleanupMovieClip.
 */
#include "puzzles/ferryboat/CaptainAnimationController.h"

#include <utility>

#include "platform/clips/ClipPlayer.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/object/Random.h"

namespace wbn {

using namespace platform;

const std::vector<std::string>* CaptainAnimationController::LabelsOf(AnimationType type) const {
    switch (type) {
        case AnimationType::INTRO: return &intro;
        case AnimationType::ACCEPT_FIRST: return &accept_first;
        case AnimationType::ACCEPT: return &accept;
        case AnimationType::REJECT: return &reject;
        case AnimationType::SPLASH: return &splashFollowup;
        case AnimationType::TWO_IN_ONE: return &twoWBNoneSeat;
        case AnimationType::WAITING: return &waitingTooLong;
        case AnimationType::FISHOUT: return nullptr;
    }
    return nullptr;
}

void CaptainAnimationController::PlayAnimationOfType(AnimationType type, ClipCallback callback, int specificIndex) {
    if (type == AnimationType::FISHOUT) {
        // Same range as PlayFishOutAnimation, but no event callback is stored here, so a fling
        // event reaches the one stored last.
        PlayLabel(fishOut, std::move(callback));
        return;
    }
    const std::vector<std::string>* labels = LabelsOf(type);
    // With no label to play, the callback is dropped and not run.
    if (!labels || labels->empty()) return;
    const int count = static_cast<int>(labels->size());
    int index = Random::Range(0, count);
    // For the four intro labels, index 2 gives "intro3", while -1 or 4 keeps the random draw.
    if (specificIndex >= 0 && specificIndex < count) index = specificIndex;
    PlayLabel((*labels)[static_cast<std::size_t>(index)], std::move(callback));
}

void CaptainAnimationController::PlayEjectAnimation(ClipCallback ejectCallback, ClipCallback finalCallback) {
    const std::string label = eject[static_cast<std::size_t>(Random::Range(0, static_cast<int>(eject.size())))];
    // Replaced even if PlayLabel then finds this very range still playing; in that case the new
    // event callback counts, though finalCallback is dropped.
    _ejectCallback = std::move(ejectCallback);
    PlayLabel(label, std::move(finalCallback));
}

void CaptainAnimationController::PlayExitAnimation(ClipCallback pushOffCallback, ClipCallback finalCallback) {
    _pushOffCallback = std::move(pushOffCallback);
    PlayLabel(exit, std::move(finalCallback));
}

void CaptainAnimationController::PlayFishOutAnimation(ClipCallback fishOutCallback, ClipCallback finalCallback) {
    _fishOutCallback = std::move(fishOutCallback);
    PlayLabel(fishOut, std::move(finalCallback));
}

std::string CaptainAnimationController::PlayingLabel() {
    MovieClip* clip = _clip.get() ? _clip.get() : Clip();
    if (!clip || startFrame() < 1) return "";
    // Works back from the start frame to a name, so if several labels share that frame, the first
    // one in the clip's order is returned.
    for (const auto& [name, frame] : clip->definition().labels())
        if (frame == startFrame()) return name;
    return "";
}

void CaptainAnimationController::PlayLabel(const std::string& label, ClipCallback callback) {
    MovieClip* clip = Clip();
    if (!clip) return;
    // Both ends must match for the request to count as the same range; a range that has finished
    // does not count and can be played again.
    const bool samePlaying = IsPlaying() && startFrame() == clip->FrameOfLabel(label) &&
                             endFrame() == clip->FrameOfLabel(label + "_end");
    // The same range still playing is left alone (the clip controller ignores it), line and all.
    if (IsPlaying() && !samePlaying) StopOwnLines();
    // Comes after the sounds are cleared, so the clearing cannot cut off a sound the new range
    // starts.
    GoToAndPlay(label, label + "_end", false, std::move(callback));
}

void CaptainAnimationController::StopOwnLines() { ClipSoundManager::Instance().ClearSoundCache(); }

// ---- Clip events ----

void CaptainAnimationController::InitMovieClip() {
    SortedEntityAnimationController::InitMovieClip();
    MovieClip* clip = _clip.get();
    if (!clip) return;
    // Remembered apart from _clip, so cleanup can reach the clip that carries the listeners even
    // after the base class has done its own teardown.
    listenedClip_ = clip;
    // The order matters: the tokens below are stored by position, and cleanup removes each one
    // under the name in the same entry.
    listeners_ = {{EJECT_EVENT}, {PUSH_OFF_EVENT}, {FLING_EVENT}};
    listeners_[0].token = clip->AddEventListener(EJECT_EVENT, [this](const ClipEvent&) { OnEject(); });
    listeners_[1].token = clip->AddEventListener(PUSH_OFF_EVENT, [this](const ClipEvent&) { OnPushOff(); });
    listeners_[2].token = clip->AddEventListener(FLING_EVENT, [this](const ClipEvent&) { OnFishOut(); });
}

void CaptainAnimationController::CleanupMovieClip() {
    SortedEntityAnimationController::CleanupMovieClip();
    MovieClip* clip = listenedClip_.get();
    for (const Listener& l : listeners_)
        if (clip && clip->HasEventListener(l.name)) clip->RemoveEventListener(l.name, l.token);
    // Emptying the list and the reference makes a second cleanup find no listeners to remove.
    listeners_.clear();
    listenedClip_.reset();
}

void CaptainAnimationController::OnEject() {
    // A copy: the callback may store the next one.
    if (ClipCallback callback = _ejectCallback) callback();
}

void CaptainAnimationController::OnPushOff() {
    // A copy: the callback may store the next one.
    if (ClipCallback callback = _pushOffCallback) callback();
}

void CaptainAnimationController::OnFishOut() {
    // A copy: the callback may store the next one.
    if (ClipCallback callback = _fishOutCallback) callback();
}

}  // namespace wbn
