/*
 * Drives a door's clip by filling a look number into range labels, and pairs the clip with a
 * creature's recording when that creature is dropped. The start step puts a listener on the clip,
 * and each fall stores its creature, so the later clip event knows whose sound to play.
 * InitAppearance picks the look and row that later labels and recording names are built from;
 * until it runs they are look 1 and row 0.
 */
#include "puzzles/vivur_izudivur/DoorAnimationController.h"

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinSoundController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

using namespace platform;

std::string DoorAnimationController::Label(const char* format, int look) {
    std::string out(format);
    const auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(look));
    return out;
}

std::string DoorAnimationController::GetAnimationSetFromFoot(int foot) {
    if (foot < 0 || foot >= static_cast<int>(_animationSetNames.size())) {
        Log::Error("No hotel fall for feet " + std::to_string(foot));
        return "";
    }
    return _animationSetNames[static_cast<std::size_t>(foot)];
}

// ---- The "ouchEvent" listener ----

void DoorAnimationController::InitMovieClip() {
    SortedEntityAnimationController::InitMovieClip();
    if (!customWumbelinAnimationSync) customWumbelinAnimationSync = CustomWumbelinAnimationSync::Create();
    ListenForOuch();
}

void DoorAnimationController::CleanupMovieClip() {
    SortedEntityAnimationController::CleanupMovieClip();
    StopListeningForOuch();
}

void DoorAnimationController::ListenForOuch() {
    MovieClip* clip = _clip.get();
    // A nonzero token means the listener is already on; without this check a second start step
    // would add another handler and lose the first one's token.
    if (!clip || ouchToken_) return;
    ouchClip_ = clip;
    ouchToken_ = clip->AddEventListener(OUCH_EVENT, [this](const ClipEvent& e) { OnOuch(e); });
}

void DoorAnimationController::StopListeningForOuch() {
    // The listener comes off the clip it was put on, kept in ouchClip_, so this does not depend on
    // what _clip holds after the base class's cleanup, which runs first.
    MovieClip* clip = ouchClip_.get();
    if (clip && clip->HasEventListener(OUCH_EVENT)) clip->RemoveEventListener(OUCH_EVENT, ouchToken_);
    ouchToken_ = 0;
    ouchClip_.reset();
}

void DoorAnimationController::OnOuch(const ClipEvent&) {
    if (WumbelinController* wc = _currentWumbelin.get()) WumbelinSoundController::PlaySound(wc, WumbelinSound::Ouch);
}

// ---- Looks and ranges ----

void DoorAnimationController::InitAppearance(int row, bool randomizeAppearance) {
    _doorRow = row;
    // The upper bound is exclusive, hence the + 1: Range(1, 4) gives 1, 2 or 3.
    _doorType = randomizeAppearance ? Random::Range(MIN_DOOR_TYPE, MAX_DOOR_TYPE + 1) : MIN_DOOR_TYPE;
    GoToAndStop(Label(closedFrame, _doorType));
}

void DoorAnimationController::PlayRange(const std::string& label, ClipCallback callback) {
    GoToAndPlay(label, label + "_end", false, std::move(callback));
}

void DoorAnimationController::PlayWumbelinFallDown(WumbelinController* view, bool doorIsOpened,
                                                   ClipCallback callback) {
    _currentWumbelin = view;
    CustomWumbelinAnimationSync* sync = customWumbelinAnimationSync.get();
    const std::string begin = Label(rejectFrame, doorIsOpened ? 0 : _doorType);
    if (!sync) {
        PlayRange(begin, std::move(callback));
        return;
    }
    sync->ClearSyncedWumbelinController();
    // The creature has to be set before the next line, which reads the feet of the synced creature
    // to choose the recording set.
    sync->SetSyncedWumbelinController(view);
    const std::string set = GetAnimationSetFromFoot(sync->GetSyncedWumbelinFootValue());
    sync->SetAnimationController(this);
    sync->SetAnimationBeginFrameName(begin, "");
    // Recording names count rows from 1 while _doorRow counts from 0, so row 0 loads
    // "reject_row1".
    sync->LoadDataForAnimation(set, "reject_row" + std::to_string(_doorRow + 1), false, nullptr);
    // The player is kept alive by the clip's commands; its end lets the creature go.
    std::weak_ptr<CustomWumbelinAnimationSync> weak = customWumbelinAnimationSync;
    sync->SyncAndPlay([weak, callback = std::move(callback)] {
        // The creature is released before the caller's callback runs, so the callback can move or
        // animate it without the recording still holding it.
        if (auto s = weak.lock()) s->ClearSyncedWumbelinController();
        if (callback) callback();
    });
}

void DoorAnimationController::RetractPlatform(bool doorIsOpened) {
    // Nobody falls with this retraction; a later clip event would sound an Ouch for nobody.
    StopListeningForOuch();
    PlayRange(Label(rejectFrame, doorIsOpened ? 0 : _doorType), nullptr);
}

void DoorAnimationController::ReextendPlatform(bool doorIsOpened) {
    PlayRange(Label(platformExtendFrame, doorIsOpened ? 0 : _doorType), nullptr);
}

void DoorAnimationController::PlayDoorOpen(ClipCallback callback) {
    // The look is never swapped for 0 here: look 0 is the door already open and has no opening
    // range.
    PlayRange(Label(openFrame, _doorType), std::move(callback));
}

}  // namespace wbn
