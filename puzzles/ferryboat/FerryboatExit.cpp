// The Ferryboat's departure: the captain pushes off with whoever is seated,
// the boat sails, and everybody still on the dock (or in the air) stays behind.
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "puzzles/ferryboat/FerryboatController.h"

namespace wbn {

using namespace platform;

void FerryboatController::BeginExitSequence() {
    // A press during a rejection only sets the leaving flag: its end comes back here.
    if (_rejectionInProgress || Exited()) return;
    EnableDragging(false);
    if (DestinationGroup* seats = Seats())
        if (GameObject* boat = _boatContainer.get())
            for (MultipartBodyController* body : seats->GetControllersForAll())
                body->transform()->SetParent(boat->transform());
    if (CaptainAnimationController* captain = CaptainCutsIn())
        captain->PlayExitAnimation([this] { BeginBoatMotion(); }, [this] { ExitPuzzle(); });
    else
        ExitPuzzle();
}

void FerryboatController::BeginBoatMotion() { _boatIsMoving = true; }

std::vector<int> FerryboatController::CollectLostIds() {
    std::vector<int> lost;
    bool listed = false;
    WumbelinController* inTheAir = _incorrectWumbelin.get();
    for (DestinationGroup* g : {_introDestinationGroup.get(), _otherWumbelinsOnDock.get()}) {
        if (!g) continue;
        for (int id : g->GetIdsForAll()) lost.push_back(id);
        listed = listed || (inTheAir && g->Contains(inTheAir));
    }
    // Listed by creature, not by id: practice creatures all share the id -1.
    if (inTheAir && !listed && inTheAir->Data()) lost.push_back(inTheAir->Data()->id());
    return lost;
}

PuzzleExitValues FerryboatController::ExitValues(const std::vector<int>& lostIds) {
    const int lost = static_cast<int>(lostIds.size());
    PuzzleExitValues v;
    v.reason = lost > 0 ? WBNLogExitReason::SUCCESSFULLY_MOVED_SOME : WBNLogExitReason::SUCCESSFULLY_MOVED_ALL;
    v.numWumbelinsDeparting = _wumbelinCount - lost;
    v.leftBehindCount = lost;
    return v;
}

bool FerryboatController::PuzzleOver() const { return FilledSeats() >= _wumbelinCount; }

PuzzleExitValues FerryboatController::PracticeEndValues(bool) {
    PuzzleExitValues v;
    v.reason = WBNLogExitReason::SUCCESSFULLY_MOVED_ALL;
    v.numWumbelinsDeparting = _wumbelinCount;
    return v;
}

}  // namespace wbn
