// Zeru'r Aved's end: the lion lifts its paw, the creatures on the first three
// tiles walk out through its doorway, and the exit is reported with everyone
// still on the ledge left behind.
#include <functional>
#include <memory>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "puzzles/zerur_aved/LionAnimationController.h"
#include "puzzles/zerur_aved/ZerurAvedController.h"
#include "shell/MusicController.h"

namespace wbn {

using namespace platform;

void ZerurAvedController::BeginExitSequence() {
    if (MusicController* music = MusicController::Instance()) music->StopMusic();
    if (CelebrationController* celebration = CelebrationController::Instance()) celebration->HaltCelebration();
    _exitAnimationInProgress = true;
    EnableDragging(false);
    // The frame's exit routine: this walk-out, the exit cue (or 2 s without sound effects), the exit.
    // A second press of the arrow drops whatever of it is still to come.
    StartExitRoutine(WalkOut());
}

Routine ZerurAvedController::WalkOut() {
    _lionDone = !_lionAnimation;
    if (LionAnimationController* lion = _lionAnimation.get()) lion->PlayEndSequence([this] { _lionDone = true; });
    // A creature still falling through a tile or into the abyss lands first: taken along from the
    // tile it is falling through, it would walk out while its pop-up put it on another tile.
    std::function<bool()> ready = [this] { return _lionDone && !_sequenceRunning; };
    co_await Until(std::move(ready));
    LionEndSequenceComplete();
}

void ZerurAvedController::LionEndSequenceComplete() {
    DestinationGroup* tiles = _tileDestinationGroup.get();
    DestinationGroup* exit = _exitDestinationGroup.get();
    if (!tiles || !exit) return;
    for (int slot = 0; slot < EXIT_WALKERS; ++slot) {
        MultipartBodyController* body = tiles->GetControllerAtIndex(slot);
        if (!body) continue;
        tiles->Remove(body);
        body->LastSlot(-1);
        exit->AddToSlot(body, slot);
    }
    exit->AllWumbelinMoveIntoPositionSingleFile(EXIT_WALK_SPACING, EXIT_WALK_TIME, nullptr, nullptr);
}

std::vector<int> ZerurAvedController::CollectLostIds() {
    DestinationGroup* intro = _introDestinationGroup.get();
    return intro ? intro->GetIdsForAll() : std::vector<int>{};
}

PuzzleExitValues ZerurAvedController::ExitValues(const std::vector<int>& lostIds) {
    return PuzzleExitValues::AfterMoving(_wumbelinCount, static_cast<int>(lostIds.size()), false);
}

bool ZerurAvedController::PuzzleOver() const { return WaitingCount() == 0; }

PuzzleExitValues ZerurAvedController::PracticeEndValues(bool) {
    PuzzleExitValues v;
    v.reason = WBNLogExitReason::SUCCESSFULLY_MOVED_ALL;
    v.numWumbelinsDeparting = _wumbelinCount;
    return v;
}

}  // namespace wbn
