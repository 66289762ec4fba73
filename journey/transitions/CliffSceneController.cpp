/*
 * Runs the shore scene: Start fetches the data manager, advances the path position and launches
 * the party, then PostStart starts the narration and the prop clips side by side. The next module
 * and the path are constants here, so the choice of narration does not use what
 * GetNextPuzzleOnPath returns.
 */
#include "journey/transitions/CliffSceneController.h"

#include "actors/SortedEntityAnimationController.h"
#include "core/save/UserData.h"
#include "journey/transitions/TransitionNarration.h"
#include "journey/transitions/WholeClip.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void CliffSceneController::Start() {
    if (!StartTransition()) return;
    _dm->GetNextPuzzleOnPath(true);
    InitializeWumbelins();
}

Routine CliffSceneController::PostStart() {
    StartCoroutine(PlayNarration());
    StartCoroutine(DoBackgroundAnimations());
    co_await ModuleControllerBase::PostStart();
}

std::string CliffSceneController::GetNarrationForModule() {
    const NarrationType type = NarrationTypes::GetNarrationTypeForModule(_nextModule, _pathIndex);
    const UserData* ud = _dm ? _dm->CurrentUserData() : nullptr;
    // Without user data the level counts as 0, so a generic narration draws from all six lines;
    // level 3 would leave out Transition1E.
    const int level = ud ? ud->pathLevels.GetLevelForPath(_pathIndex) : 0;
    return TransitionNarration::NARRATOR_FOLDER +
           TransitionNarration::Pick(TransitionNarration::DepartureCandidates(type, level));
}

Routine CliffSceneController::DoBackgroundAnimations() {
    PlayWholeClip(_wavesAnimation.get(), true);
    PlayWholeClip(_crabAnimation.get(), false);
    // Only the seagull waits: this routine runs beside the narration and holds up nothing else.
    co_await Seconds(SEAGULL_DELAY);
    PlayWholeClip(_seagullAnimation.get(), false);
}

}  // namespace wbn
