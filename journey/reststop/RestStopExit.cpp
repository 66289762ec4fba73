// The exit: the ground party moves onto the chosen path's exit slots, walks
// off in single file and breaks camp on that path, once.
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopController.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"

namespace wbn {

using namespace platform;

void RestStopController::OnUpperPath() { BeginExit(_upperPathId); }

void RestStopController::OnLowerPath() { BeginExit(_lowerPathId); }

void RestStopController::BeginExit(int pathId) {
    if (_exitInProcess) {
        // The player is in a hurry: leave now, on the path chosen first.
        BreakCampOnce();
        return;
    }
    _currentExitPath = pathId;
    StartCoroutine(ExitRoutine());
}

void RestStopController::HideRestAreaBox() {
    if (!_restAreaBox) return;
    if (HUDController* hud = HUDController::Instance()) hud->HideRestAreaBox();
}

Routine RestStopController::ExitRoutine() {
    _exitInProcess = true;
    HideRestAreaBox();
    DestinationGroup* exit = _currentExitPath == _lowerPathId && _lowerExitGroup ? _lowerExitGroup.get()
                                                                                 : _upperExitGroup.get();
    DestinationGroup* ground = _groundDestinationGroup.get();
    if (ground && exit) {
        const auto occupants = ground->Occupants();
        for (int slot = 0; slot < static_cast<int>(occupants.size()); ++slot) {
            MultipartBodyController* body = occupants[static_cast<size_t>(slot)].get();
            if (!body) continue;
            ground->Remove(body);
            if (body->Walking()) body->StopTweening();  // a walk-in still on its way in turns to go
            body->LastSlot(-1);  // so that it walks the exit slot's path
            exit->AddToSlot(body, slot);
            body->Draggable(false);
        }
    }
    if (_cubbyController) _cubbyController->DisableAllWumbelinDragging();
    scrollingAllowed = false;
    if (exit) {
        exit->AllWumbelinMoveIntoPositionSingleFile(kExitTimeBetween, kExitWalkTime, nullptr, nullptr);
        exit->DepthSortOccupants();
    }
    const UserData* user = _dm ? _dm->CurrentUserData() : nullptr;
    if (user && !user->sfx) {
        co_await Seconds(kExitWaitWithoutSound);
        BreakCampOnce();
    } else {
        PlaySecondaryAudioResource(kExitCue, [this] { BreakCampOnce(); });
    }
}

// The cue's end, the wait and a second arrow press may all come: the camp breaks once.
void RestStopController::BreakCampOnce() {
    if (campBroken_ || !_dm) return;
    campBroken_ = true;
    _dm->BreakCamp(_thisRestStop, _currentExitPath);
}

}  // namespace wbn
