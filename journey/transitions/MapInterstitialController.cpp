/*
 * Builds the picture of the current path, decides which stops it shows and walks the party through
 * it. Start only reads the path index; PostStart uses it to make the picture, moves the path
 * position on and stores the next stop in _next. Both the stop display and the narration read
 * _next, so GetNextPuzzleOnPath has to run before InitializeLocations and PlayNarration.
 */
#include "journey/transitions/MapInterstitialController.h"

#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "journey/transitions/InterstitialSet.h"
#include "journey/transitions/TransitionNarration.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void MapInterstitialController::Start() {
    if (!StartTransition()) return;
    const UserData* ud = _dm->CurrentUserData();
    // With -1 SetName returns "", and PostStart then skips the picture, the step along the path
    // and the party, but still plays its narration routine so that the scene can end.
    _pathIndex = ud ? ud->currentPath : -1;
}

std::string MapInterstitialController::SetName() const {
    // A position off the list of pictures (no path, or one the scene does not know) has no picture.
    if (_pathIndex < 0 || _pathIndex >= static_cast<int>(_interstitialSetNames.size())) return "";
    return _interstitialSetNames[static_cast<size_t>(_pathIndex)];
}

Routine MapInterstitialController::PostStart() {
    if (_dm) {
        const std::string name = SetName();
        if (!name.empty()) {
            GameObject* picture = Instantiate(SET_FOLDER + name, transform());
            _interstitialSet = picture ? picture->GetComponent<InterstitialSet>() : nullptr;
            // A failed picture does not stop the journey: the position still moves on and the
            // party still walks, while InitializeLocations returns at once on the null set.
            if (!_interstitialSet)
                Log::Error("The map transition picture " + std::string(SET_FOLDER) + name +
                           " cannot be made; the party travels on without it");
            _next = _dm->GetNextPuzzleOnPath(true);
            InitializeLocations();
            InitializeWumbelins();
        }
    }
    // The narration delay, and with it the moment from which presses count, starts only after
    // these two frames.
    co_await EndOfFrame();
    co_await EndOfFrame();
    StartCoroutine(PlayNarration());
    co_await ModuleControllerBase::PostStart();
}

void MapInterstitialController::InitializeLocations() {
    if (!_interstitialSet || !_dm || !_dm->CurrentUserData()) return;
    const UserData& ud = *_dm->CurrentUserData();
    const int level = ud.pathLevels.GetLevelForPath(_pathIndex);
    const bool completed = ud.pathLevels.GetPathCompleted(_pathIndex);
    const auto& locations = _interstitialSet->locations;
    bool nextSeen = false;
    for (size_t i = 0; i < locations.size(); ++i) {
        InterstitialLocationController* location = locations[i].get();
        if (!location) continue;
        const Module m = location->CorrespondingModule();
        const bool isNext = m == _next;
        bool shown = isNext;
        // The last stop is the path's end, so it depends on the path being completed; earlier
        // stops depend on a visit in journey mode. The next stop shows in either case.
        if (!shown)
            shown = i + 1 == locations.size() ? completed : ud.visitedModules.GetModuleVisitedInJourneyMode(m);
        if (!shown) {
            location->HideLabel();
            location->gameObject()->SetActive(false);
            continue;
        }
        location->gameObject()->SetActive(true);
        // Stops beyond the next one draw one level lower while the path is unfinished. At level 2
        // with the second stop next, stops one and two use level 2 and a visited third uses level
        // 1. Level 0 is not lowered, which would give -1 and hide the segment.
        const int d = nextSeen && level >= 1 && !completed ? 1 : 0;
        location->SetPathLevel(level - d, isNext);
        // Set after the level is chosen, so the next stop itself keeps the full level.
        if (isNext) nextSeen = true;
    }
}

std::string MapInterstitialController::GetNarrationForModule() {
    const NarrationType type = NarrationTypes::GetNarrationTypeForModule(_next, _pathIndex);
    const UserData* ud = _dm ? _dm->CurrentUserData() : nullptr;
    const int level = ud ? ud->pathLevels.GetLevelForPath(_pathIndex) : 0;
    const std::string line =
        TransitionNarration::Pick(TransitionNarration::MapTransitionCandidates(_next, type, level, _pathIndex));
    return TransitionNarration::MAP_TRANSITION_FOLDER + SetName() + "/" + line;
}

void MapInterstitialController::OnClick() {
    if (!_allowClickToSkip) return;
    _allowClickToSkip = false;
    EndScene();
}

void MapInterstitialController::OnCreatureTaken(WumbelinController* wc) { wc->ReturnToDefaultSortLayer(); }

// With the 0.1 s slot delay before each walk, creatures set off about 1.05 s apart, so several of
// the 10 s walks overlap.
Routine MapInterstitialController::AfterSetOff(WumbelinController*) { co_await Seconds(SET_OFF_GAP); }

}  // namespace wbn
