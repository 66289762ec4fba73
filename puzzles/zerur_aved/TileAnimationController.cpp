/*
 * Moves a creature through the tile floor, down or back up, in step with the floor's clip. Play
 * remembers the creature, loads the movement recorded for its kind of feet and starts clip and
 * creature together. While the clip runs, its events call back here to play the creature's sound
 * or to change its sorting, and they act on whichever creature was remembered last.
 */
#include "puzzles/zerur_aved/TileAnimationController.h"

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinSoundController.h"
#include "platform/object/Log.h"

namespace wbn {

using namespace platform;

void TileAnimationController::Start() { SortedEntityAnimationController::Start(); }

void TileAnimationController::InitMovieClip() {
    SortedEntityAnimationController::InitMovieClip();
    if (MovieClip* clip = Clip()) Listen(*clip);
}

// The clip and the tokens are kept together, since CleanupMovieClip needs both to take the
// listeners off again. The events look up the creature when they fire, so one registration serves
// every later animation.
void TileAnimationController::Listen(MovieClip& clip) {
    listenedClip_ = &clip;
    tokens_.emplace_back(OUCH_EVENT, clip.AddEventListener(OUCH_EVENT, [this](const ClipEvent&) { OnOuch(); }));
    tokens_.emplace_back(SINK_EVENT, clip.AddEventListener(SINK_EVENT, [this](const ClipEvent&) {
        if (WumbelinController* wc = CurrentWumbelin()) SinkBelowFloor(*wc);
    }));
    tokens_.emplace_back(RISE_EVENT, clip.AddEventListener(RISE_EVENT, [this](const ClipEvent&) {
        if (WumbelinController* wc = CurrentWumbelin()) RiseAboveFloor(*wc);
    }));
}

void TileAnimationController::CleanupMovieClip() {
    SortedEntityAnimationController::CleanupMovieClip();
    // Works on the clip that was listened to, not on Clip(), because the base clean-up has already
    // run by now.
    if (MovieClip* clip = listenedClip_.get())
        for (const auto& [name, token] : tokens_) clip->RemoveEventListener(name, token);
    tokens_.clear();
    listenedClip_.reset();
}

// The foot value is a direct index into _animationSetNames; one out of range is logged and gives
// an empty name.
std::string TileAnimationController::GetAnimationSetFromFoot(int footValue) const {
    if (footValue < 0 || footValue >= static_cast<int>(_animationSetNames.size())) {
        Log::Error("No tile animation set for feet " + std::to_string(footValue));
        return "";
    }
    return _animationSetNames[static_cast<std::size_t>(footValue)];
}

// Slots count from 0 and labels from 1, so slot 0 plays "tile1_fallThrough".
std::string TileAnimationController::FallThroughLabel(int slot) { return "tile" + std::to_string(slot + 1) + "_fallThrough"; }

std::string TileAnimationController::PopUpLabel(int slot) { return "tile" + std::to_string(slot + 1) + "_popUp"; }

WumbelinController* TileAnimationController::CurrentWumbelin() const { return _currentWumbelin.get(); }

void TileAnimationController::PlayWumbelinFallThrough(int slot, WumbelinController* wc, ClipCallback callback) {
    Play(slot, FallThroughLabel(slot), FALL_ANIMATION, true, wc, std::move(callback));
}

void TileAnimationController::PlayWumbelinPopUp(int slot, WumbelinController* wc, ClipCallback callback) {
    // Our recording rises from under the creature's own place and lands on it, so the creature is
    // not moved first: it already stands on the tile it pops up through.
    Play(slot, PopUpLabel(slot), POP_UP_ANIMATION, false, wc, std::move(callback));
}

void TileAnimationController::Play(int slot, const std::string& label, const char* animation, bool offsetByFirstFrame,
                                   WumbelinController* wc, ClipCallback callback) {
    // Set before anything plays, because the clip's events reach the creature only through this
    // field.
    _currentWumbelin = wc;
    CustomWumbelinAnimationSync* sync = customWumbelinAnimationSync.get();
    if (!sync || !wc) {
        Log::Error("The tile floor cannot move a creature on tile " + std::to_string(slot) +
                   (sync ? ": there is none" : ": it has no frame-data player"));
        // The floor's clip still plays through and the callback is still passed on, so a puzzle
        // waiting for the end is not held up; only the creature's recorded movement is left out.
        GoToAndPlay(label, label + "_end", false, std::move(callback));
        return;
    }
    // The order matters: the previous creature is released first, and the new one must be set
    // before its foot value is read to pick the animation set.
    sync->ClearSyncedWumbelinController();
    sync->SetSyncedWumbelinController(wc);
    sync->SetAnimationBeginFrameName(label, "");
    sync->LoadDataForAnimation(GetAnimationSetFromFoot(sync->GetSyncedWumbelinFootValue()), animation,
                               offsetByFirstFrame, nullptr);
    sync->SyncAndPlay(std::move(callback));
}

// Puts the creature on the floor's lower layer and order so that the tiles can cover it;
// RiseAboveFloor undoes both.
void TileAnimationController::SinkBelowFloor(WumbelinController& wc) const {
    wc.SetSortingLayer(_belowFloorSortingLayer, false);
    wc.SetSortingOrder(_belowFloorSortingOrder, false);
}

void TileAnimationController::RiseAboveFloor(WumbelinController& wc) {
    wc.ReturnToDefaultSortLayer();
    wc.ReturnToDefaultSortOrder();
}

void TileAnimationController::OnOuch() {
    if (WumbelinController* wc = CurrentWumbelin()) WumbelinSoundController::PlaySound(wc, WumbelinSound::Ouch);
}

}  // namespace wbn
