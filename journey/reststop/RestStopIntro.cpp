// The rest stop's intro: the walk-ins, the ready report, the narration chosen
// by the path, its level and the player's visits, and the start records.
#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "core/content/MapPaths.h"
#include "core/save/UserData.h"
#include "core/util/ListEx.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopController.h"
#include "journey/reststop/RestStopRules.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/NarrationTypes.h"

namespace wbn {

using namespace platform;

// Poses, walks and scenery are started before the first wait, so they are already under way when
// the base's step, the narration and the start records follow.
Routine RestStopController::PostStart() {
    if (setUp_) {
        for (MultipartBodyController* body : _groundDestinationGroup->GetControllersForAll())
            body->PlayAnimation(WumbelinAnimations::FRONT34, false);
        // Only the walk-ins, still on the spawn point, have anywhere to walk.
        _groundDestinationGroup->AllWumbelinMoveIntoPositionSingleFile(kIntroTimeBetween, 0, nullptr, nullptr);
        UpdatePathArrows();
        if (_cubbyController) _cubbyController->TurnWumbelinsToSide();
        if (_backgroundAnimation) {
            // Without a clip the range is 0 to 0, so the missing clip is never dereferenced.
            const int frames = _backgroundAnimation->Clip() ? _backgroundAnimation->Clip()->totalFrames() : 0;
            _backgroundAnimation->GoToAndPlay(0, frames, true);
        }
    }
    co_await EndOfFrame();
    co_await NextFrame();
    co_await EndOfFrame();
    co_await ModuleControllerBase::PostStart();
    if (!setUp_) co_return;  // nothing was set up: the start step said why
    const std::string narration = GetNarrationPath();
    // An empty path plays nothing, and then IntroNarrationDone is not called from here.
    if (!narration.empty()) PlaySecondaryAudioResource(narration, [this] { IntroNarrationDone(); });
    LogStartRecords();
}

// Builds the list of fitting clips and returns the folder plus one of them picked at random; the
// result is empty without a user, without a current path (-1) or without candidates.
std::string RestStopController::GetNarrationPath() const {
    const UserData* user = _dm ? _dm->CurrentUserData() : nullptr;
    if (!user || user->currentPath == -1) return "";
    const NarrationType kind = NarrationTypes::GetNarrationTypeForModule(_thisRestStop, user->currentPath, *user);
    const int level = user->pathLevels.GetLevelForPath(user->currentPath);
    // Without map paths the ways onward count as not yet taken, which turns a LEVEL2_FIRST
    // greeting into the LEVEL1 one.
    const bool onward = _dm->mapPaths && PathsOnwardVisited(_thisRestStop, *user, *_dm->mapPaths);
    // The required size goes in as a yes or no: 16 gives true, while 11 gives false and, at
    // Zirovuz Arad, the short list. _requiredPartySize must therefore be settled before this runs.
    const auto names =
        RestStopNarrationCandidates(_thisRestStop, kind, level, _requiredPartySize == kFullParty, onward);
    if (names.empty()) return "";
    return kNarratorFolder + ListEx::GetRandomElement(names);
}

// Takes the data manager and a current user as given, without testing them; PostStart gets here
// only past its setUp_ test.
void RestStopController::LogStartRecords() {
    const UserData& user = *_dm->CurrentUserData();
    WBNLogData start(WBNLogEventType::PUZZLE_START);
    if (_thisRestStop == Module::ZizadAdar) start.eventData.Set("puzzleName", WBNLogPuzzleName(WBNLogPuzzle::ZIZAD_ADAR));
    // The last argument chooses the direction: false counts departures, true counts entries.
    start.eventData.Set("numCohortsDeparted", user.cohortCounts.GetCohortCount(_thisRestStop, false));
    start.eventData.Set("numCohortsEntered", user.cohortCounts.GetCohortCount(_thisRestStop, true));
    start.eventData.Set("numWumbelinsEntered", user.cohortCounts.GetWumbelinCount(_thisRestStop, true));
    start.eventData.Set("numWumbelinsEntering", newArrivalCount);
    std::string entering;
    if (newArrivalCount > 0) {
        entering = Wumbelin::GetListAsString(newWumbelins);
        platform::Log::Info("Wumbelins entering " + ModuleName(_thisRestStop) + ": " + entering);
    }
    // Set even when nobody arrives, with empty text, so the record has this key in both cases.
    start.eventData.Set("wumbelinsEntering", entering);
    Log(start);
    // Held-back records go out after the start record, in the order they were collected.
    for (const WBNLogData& record : eventsToLogAfterStart) Log(record);
}

// Handles a straggler's walking event: a start of walking is ignored, and a stop counts as the
// arrival.
void RestStopController::GroundStragglerArrived(WumbelinController* wumbelin, bool isWalking) {
    if (isWalking) return;
    auto it = subscriptions_.find(wumbelin);
    // Dropping the subscription keeps later walks from counting as arrivals again, and the zeroed
    // token marks it as already removed.
    if (it != subscriptions_.end() && it->second.walking) {
        wumbelin->wumbelinWalking.Remove(it->second.walking);
        it->second.walking = 0;
    }
    wumbelin->Draggable(true);
    // Testing for equality logs the end once, at the last arrival: with three stragglers, at the
    // third.
    if (++_stragglersArrived == _stragglers) Log(WBNLogData(WBNLogEventType::ANIMATION_END));
}

}  // namespace wbn
