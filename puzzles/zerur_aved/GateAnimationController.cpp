/*
 * Plays the gate's peg and crash animations and keeps surplus pegs and holes off its clip. Both
 * kinds of animation go through Play, which stores the callback, listens to the clip's frames so
 * that the surplus is removed again on each one, and starts the clip. InternalCallback ends the
 * listening and then hands control to the stored callback.
 */
#include "puzzles/zerur_aved/GateAnimationController.h"

#include "platform/object/Log.h"

namespace wbn {

using namespace platform;

std::string GateAnimationController::Name(const char* format, int value) {
    std::string name = format;
    const std::size_t at = name.find("{0}");
    if (at != std::string::npos) name.replace(at, 3, std::to_string(value));
    return name;
}

void GateAnimationController::MaxPegCount(int count) {
    _maxPegCount = count;
    UpdatePegAndHoleDisplay();
}

void GateAnimationController::UpdatePegAndHoleDisplay() {
    Log::Info("updaing peg with max count " + std::to_string(_maxPegCount));
    MovieClip* clip = Clip();
    if (!clip) return;
    // With a count of 5, index 4 stays and 5 and 6 go, which leaves pegs 0 to 4. Children are only
    // ever removed here, so raising the count later brings none back.
    for (int i = FIRST_REMOVABLE_PEG; i < PEG_SLOTS; ++i) {
        if (i < _maxPegCount) continue;
        clip->RemoveChild(Name(pegClipName, i));
        clip->RemoveChild(Name(holeClipName, i));
    }
}

void GateAnimationController::InitMovieClip() {
    SortedEntityAnimationController::InitMovieClip();
    UpdatePegAndHoleDisplay();
}

void GateAnimationController::PlayGateAnimation(int pegIndex, ClipCallback callback) {
    // Labels count from 1 and pegs from 0: pegIndex 0 plays "peg1" to "peg1_end".
    Play(Name(startFrameFormat, pegIndex + 1), Name(endFrameFormat, pegIndex + 1), std::move(callback));
}

void GateAnimationController::PlayGateCrash(ClipCallback callback) {
    Play(crashStartFrameName, crashEndFrameName, std::move(callback));
}

void GateAnimationController::Play(const std::string& start, const std::string& end, ClipCallback callback) {
    _savedAction = std::move(callback);
    MovieClip* clip = Clip();
    // A second animation started before the first ends keeps the existing listener instead of
    // adding another.
    if (clip && !listenedClip_) {
        listenedClip_ = clip;
        frameToken_ = clip->AddEventListener(ClipEvent::kEnterFrame, [this](const ClipEvent&) { OnEnterFrame(); });
    }
    GoToAndPlay(start, end, false, [this] { InternalCallback(); });
}

void GateAnimationController::StopListening() {
    if (MovieClip* clip = listenedClip_.get()) clip->RemoveEventListener(ClipEvent::kEnterFrame, frameToken_);
    listenedClip_.reset();
    frameToken_ = 0;
}

void GateAnimationController::InternalCallback() {
    StopListening();
    // The callback is moved out before it runs, so an action that starts the next animation can
    // store a new one without losing it.
    if (ClipCallback action = std::move(_savedAction)) {
        _savedAction = nullptr;
        action();
    }
}

void GateAnimationController::OnEnterFrame() { UpdatePegAndHoleDisplay(); }

}  // namespace wbn
