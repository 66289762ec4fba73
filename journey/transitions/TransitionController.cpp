/*
 * Walks the party in and plays the narration whose end closes the scene. StartTransition comes
 * first because it sets the _dm that the other methods read; InitializeWumbelins and PlayNarration
 * then run as independent coroutines. Scenes shape the walk through the virtual hooks for layer,
 * walk time and pacing. Ending the scene does not wait for the party to finish.
 */
#include "journey/transitions/TransitionController.h"

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinPool.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

bool TransitionController::StartTransition() {
    // When this fails _dm stays null, so InitializeWumbelins and EndScene do nothing.
    if (!CheckForMainScene()) return false;
    _dm = DataManager::Instance();
    return _dm != nullptr;
}

void TransitionController::InitializeWumbelins() {
    if (!_dm) return;
    _wumbelins = _dm->GetWumbelinsForPuzzle(PARTY_SIZE, 0);
    StartCoroutine(SpawnWumbelinsOverTime());
}

Routine TransitionController::SpawnWumbelinsOverTime() {
    while (!_wumbelins.empty()) {
        std::shared_ptr<Wumbelin> record = _wumbelins.front();
        _wumbelins.erase(_wumbelins.begin());
        WumbelinController* wc = _wumbelinPool ? _wumbelinPool->GetWumbelin() : nullptr;
        if (!wc || !_destinationGroup) {
            // The record in hand has already left the list, so one is added for it: with 5 still
            // listed, 6 are reported.
            Log::Warning("The transition has no creature or no place left for the party; " +
                         std::to_string(_wumbelins.size() + 1) + " of it are not shown");
            _wumbelins.clear();
            co_return;
        }
        wc->InitWithData(record, true);
        // The party is on its way: nobody is picked up here.
        wc->Draggable(false);
        OnCreatureTaken(wc);
        _destinationGroup->AddToNextAvailable(wc);
        co_await Seconds(SLOT_DELAY);
        _destinationGroup->OneWumbelinMoveIntoPosition(wc, WalkTime());
        // Waiting for the hook sets the pace, as the next creature is taken only when it finishes.
        co_await AfterSetOff(wc);
    }
}

Routine TransitionController::PlayNarration() {
    co_await Seconds(NARRATION_DELAY);
    OnNarrationDelayPassed();
    if (_dm && _dm->CurrentUserData() && _dm->CurrentUserData()->sfx) {
        const std::string narration = GetNarrationForModule();
        Log::Info("The transition narrates " + narration);
        SecondaryAudioController::PlayResource(narration, [this] { EndScene(); }, "", this);
        co_return;
    }
    // Also reached without user data. With the first delay the scene lasts about 10.1 s.
    co_await Seconds(SILENT_DURATION);
    EndScene();
}

void TransitionController::EndScene() {
    if (_dm) _dm->MapInterstitialDone();
}

void TransitionController::OnClick() { EndScene(); }

void TransitionController::EndInterstitial() { EndScene(); }

void WalkOnStageTransition::OnCreatureTaken(WumbelinController* wc) { wc->SetSortingLayer("Background", true); }

Routine WalkOnStageTransition::AfterSetOff(WumbelinController* creature) {
    // Held as a Ref so that the check after the wait can tell whether the creature still exists.
    Ref<WumbelinController> wc(creature);
    co_await Seconds(BEHIND_SCENERY);
    if (wc) {
        wc->SetSortingLayer(WumbelinController::NORMAL_LAYER_NAME, true);
        OnCreatureInFront(wc.get());
    }
    // Runs even when the creature is gone, so the spacing stays at 0.1 + 1.5 + 1 = 2.6 s.
    co_await Seconds(AFTER_ARRIVAL);
}

}  // namespace wbn
