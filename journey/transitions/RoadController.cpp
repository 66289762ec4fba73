/*
 * Fills in the signpost, walks the party down the road and raises the shown population as
 * creatures step in front. Start reads the town's occupants once into _wumbelinvilleCount; after
 * that WalkOnStageTransition::AfterSetOff reports each creature through OnCreatureInFront, which
 * raises only this scene's copy and does not write to the saved town state.
 */
#include "journey/transitions/RoadController.h"

#include "actors/SortedEntityAnimationController.h"
#include "core/content/GameStringKeys.h"
#include "core/save/UserData.h"
#include "journey/transitions/TransitionNarration.h"
#include "journey/transitions/WholeClip.h"
#include "platform/draw/TextRenderer.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void RoadController::Start() {
    if (!StartTransition()) return;
    const UserData* ud = _dm->CurrentUserData();
    _pathIndex = ud ? ud->currentPath : -1;
    _dm->GetNextPuzzleOnPath(true);
    if (_signpostTitle) _signpostTitle->text = _dm->GetGameString(GameStringKeys::Wumbelinville);
    if (_signpostPopulationPrefix) _signpostPopulationPrefix->text = _dm->GetGameString(GameStringKeys::Population);
    // Has to be set before the party starts, since arrivals add to it: with 20 occupants, the
    // third creature to step in front makes the sign read 23.
    _wumbelinvilleCount = ud ? ud->wumbelinvilleState.CountOccupants() : 0;
    ShowCount();
    InitializeWumbelins();
}

Routine RoadController::PostStart() {
    StartCoroutine(PlayNarration());
    PlayWholeClip(_birdsAnimation.get(), false);
    PlayWholeClip(_beeAnimation.get(), false);
    co_await ModuleControllerBase::PostStart();
}

std::string RoadController::GetNarrationForModule() {
    // The town itself is passed as the next module. Only the generic kind leads to a draw among
    // four lines; other kinds get Transition2A.
    const NarrationType type = NarrationTypes::GetNarrationTypeForModule(Module::Wumbelinville, _pathIndex);
    return TransitionNarration::NARRATOR_FOLDER + TransitionNarration::Pick(TransitionNarration::RoadCandidates(type));
}

void RoadController::OnCreatureInFront(WumbelinController*) {
    ++_wumbelinvilleCount;
    ShowCount();
}

void RoadController::ShowCount() {
    if (_wumbelinvillePopulationValue) _wumbelinvillePopulationValue->text = std::to_string(_wumbelinvilleCount);
}

}  // namespace wbn
