// The rest stop's set-up: the arriving party on the ground, the overflow into
// the cubbies, the required party, the path arrows and the drop targets, and
// the views it lends the cubby wall.
#include "journey/reststop/RestStopController.h"

#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/EasterEggAnimation.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinPool.h"
#include "core/progress/CubbyData.h"
#include "core/save/UserData.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "journey/reststop/RestStopRules.h"
#include "platform/object/Log.h"
#include "platform/ui/Button.h"
#include "shell/DataManager.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"

namespace wbn {

using namespace platform;

// Sets the camp up in a fixed order: GroundArrival collects the creatures that find no place on
// the ground, and CubbySetUp then puts them into the wall. setUp_ becomes true only at the end, so
// it stays false after each early return.
void RestStopController::Start() {
    if (!CheckForMainScene()) return;
    Instance = this;
    _dm = DataManager::Instance();
    if (!_dm || !_dm->CurrentUserData()) {
        Log::Error(ModuleName(_thisRestStop) + " opened without a saved game; nothing is set up");
        return;
    }
    _allWumbelins.clear();
    if (!_groundDestinationGroup) {
        Log::Error(ModuleName(_thisRestStop) + " has no ground to stand on; nothing is set up");
        return;
    }
    GroundArrival();
    CubbySetUp();
    EasterEggSetUp();
    UserData& user = *_dm->CurrentUserData();
    _state = _thisRestStop == Module::ZirovuzArad ? &user.zirovuzAradState : &user.zizadAdarState;
    // Overrides what GroundArrival worked out for the arrows; they stay off until a later call
    // turns them on.
    SetPathArrowsInteractable(false);
    setUp_ = true;
}

void RestStopController::OnDestroy() {
    // The box's event holds a token of this controller, so it is removed even when the HUD is
    // already gone, and before the reference is dropped.
    if (_restAreaBox) {
        if (HUDController* hud = HUDController::Instance()) hud->HideRestAreaBox();
        _restAreaBox->dialogBoxButtonEvent.Remove(restAreaBoxToken_);
        _restAreaBox.reset();
    }
    ModuleControllerBase::OnDestroy();
}

// ---- Arrival ----

void RestStopController::GroundArrival() {
    // Reset first, because the call below takes it as an argument and the count is read back
    // afterwards.
    newArrivalCount = 0;
    std::vector<std::shared_ptr<Wumbelin>> party =
        _dm->GetWumbelinsForNonPuzzle(_thisRestStop, true, newArrivalCount, eventsToLogAfterStart);
    // The arrivals joined the camp's party at its end.
    const size_t arrivals = std::min(party.size(), static_cast<size_t>(std::max(0, newArrivalCount)));
    // Taken before the party is trimmed, so it lists every arrival: with 20 in the party and 3
    // arrivals these are entries 17 to 19. The count is held between 0 and the party's size, so
    // the iterator cannot run before the beginning.
    newWumbelins.assign(party.end() - static_cast<std::ptrdiff_t>(arrivals), party.end());

    const size_t slots = _groundDestinationGroup ? static_cast<size_t>(_groundDestinationGroup->CountAllSlots()) : 0;
    // The front of the party gives way, so arrivals keep their ground as long as they fit. With 30
    // creatures and 24 slots the first 6 go to the cubbies.
    if (party.size() > slots) {
        const auto oldest = party.begin() + static_cast<std::ptrdiff_t>(party.size() - slots);
        _groundOverflow.assign(party.begin(), oldest);
        party.erase(party.begin(), oldest);
    }
    const int remaining = static_cast<int>(party.size());
    // The last few creatures walk in instead of standing there already: at most three, and no more
    // than arrived or are left on the ground.
    _stragglers = std::min({INTRO_WALKING_WUMBELINS, newArrivalCount, remaining});
    for (int i = 0; i < remaining; ++i) {
        const auto& record = party[static_cast<size_t>(i)];
        WumbelinController* wc = TakeView(record);
        if (!wc) {
            // Without a view it cannot stand on the ground; it waits in a cubby instead of vanishing.
            Log::Warning("No creature view is left for Wumbelin " + std::to_string(record->id()) +
                         "; it waits in a cubby");
            _groundOverflow.push_back(record);
            // A walker without a view must not be counted. With 10 creatures and 3 walkers, a
            // failure at index 7 lowers the count to 2, and the border moves to 8, so 8 and 9
            // still walk.
            if (i >= remaining - _stragglers) --_stragglers;
            continue;
        }
        _allWumbelins.push_back(record);
        if (_wumbelinSpawnPoint) wc->transform()->SetPosition(_wumbelinSpawnPoint->transform()->position());
        wc->ReturnToDefaultSortLayer();
        CubbyController::Resize(wc, wumbelinScale);
        Subscribe(wc);
        _groundDestinationGroup->AddToNextAvailable(wc);
        if (i < remaining - _stragglers) {
            // Those who were here before are put straight onto their slot; walkers are left at the
            // spawn point, already holding theirs.
            _groundDestinationGroup->SnapIntoPosition(wc);
        } else {
            wc->Draggable(false);
            // The token is kept beside the other two, so Unsubscribe also ends the walking event
            // before the view returns to the pool.
            subscriptions_[wc].walking =
                wc->wumbelinWalking.Add([this](WumbelinController* w, bool walking) { GroundStragglerArrived(w, walking); });
        }
    }
    // The required size comes first, since UpdatePathArrows compares the ground against it.
    CalculateRequiredPartySize();
    UpdateDropTargetStates();
    UpdatePathArrows();
    if (newArrivalCount > 0) _dm->SaveCurrentUserData();
}

void RestStopController::CubbySetUp() {
    CubbyData* cubbies = _dm->GetCubbyWumbelinsForRestArea(_thisRestStop);
    if (!cubbies) return;
    // The overflow enters the grid before the wall is given it, so the wall starts from the full
    // data. The place is looked up anew for each creature because the one before has just taken a
    // cell.
    for (const auto& record : _groundOverflow) {
        const CubbyDataLocation at = cubbies->FindFirstAvailableLocation();
        cubbies->PutWumbelinInCubby(at.column, at.row, record->id());
    }
    if (_cubbyController) _cubbyController->InitWithCubbyData(cubbies, this, _thisRestStop);
    _groundOverflow.clear();
    // From here the camp's party holds only the ground's creatures; the overflow now belongs to
    // the cubby grid.
    UpdateCampParty();
    // GroundArrival added the creatures on the ground; this adds those in the wall. An id without
    // a registered creature is skipped.
    for (int id : cubbies->GetAllWumbelinIds())
        if (auto record = _dm->CurrentUserData()->createdWumbelins.GetSharedWumbelinByID(id))
            _allWumbelins.push_back(record);
}

void RestStopController::EasterEggSetUp() {
    for (size_t i = 0; i < _easterEggs.size(); ++i) {
        EasterEggBase* egg = _easterEggs[i].get();
        if (!egg) continue;
        // The id is the place in the list, and an empty entry keeps its number: if entry 0 is
        // missing, the next egg is still 1.
        egg->id = static_cast<int>(i);
        egg->easterEggCompleted.Add([this](int id) { OnEasterEggCompleted(id); });
        egg->easterEggBegun.Add([this](int id) { OnEasterEggBegun(id); });
    }
    if (_cloudEasterEgg)
        cloudToken_ = _cloudEasterEgg->easterEggAnimationPlaying.Add([this](bool playing) { OnCloudEasterEggPlaying(playing); });
}

// ---- The party and the ground ----

void RestStopController::CalculateRequiredPartySize() {
    const int ground = _groundDestinationGroup ? _groundDestinationGroup->CountFilledSlots() : 0;
    // The namespace must be named, because the member function RequiredPartySize would otherwise
    // hide the free one.
    _requiredPartySize = wbn::RequiredPartySize(_thisRestStop, *_dm->CurrentUserData(), ground, _dm->MAX_WUMBELINS);
}

void RestStopController::UpdateCampParty() {
    if (_dm && _groundDestinationGroup) _dm->UpdateTravelPartyFromCamp(_thisRestStop, _groundDestinationGroup->GetDataForAll());
}

void RestStopController::SetPathArrowsInteractable(bool on) {
    if (_upperPath) _upperPath->SetInteractable(on);
    if (_lowerPath) _lowerPath->SetInteractable(on);
}

void RestStopController::UpdatePathArrows() {
    const int ground = _groundDestinationGroup ? _groundDestinationGroup->CountFilledSlots() : 0;
    SetPathArrowsInteractable(ground >= _requiredPartySize);
}

// Pairs the i-th drop target found under the ground group with slot i, so the order of the targets
// in the scene must follow the order of the slots.
void RestStopController::UpdateDropTargetStates() {
    if (!_groundDestinationGroup) return;
    const auto targets = _groundDestinationGroup->gameObject()->GetComponentsInChildren<RestStopDropTargetController>(true);
    // Without a drag this is -1, which matches no slot, so only free slots accept. During a drag
    // the creature's own slot stays open too.
    const int dragSlot = _dragWumbelin ? _groundDestinationGroup->GetIndexOfController(_dragWumbelin.get()) : -1;
    for (size_t i = 0; i < targets.size(); ++i) {
        const int slot = static_cast<int>(i);
        targets[i]->DropEnabled(!_groundDestinationGroup->SlotIsOccupied(slot) || slot == dragSlot);
    }
}

// ---- Views ----

WumbelinController* RestStopController::TakeView(const std::shared_ptr<Wumbelin>& record) {
    if (!_wumbelinPool || !record) return nullptr;
    WumbelinController* wc = _wumbelinPool->GetWumbelin();
    if (!wc) {
        // The pool is sized for a full ground and wall; a bigger ground still gets its creatures.
        if (WumbelinController* extra = _wumbelinPool->CreateNew()) {
            // The extra view is first handed to the pool and then taken from it, so it is lent out
            // the same way as the others.
            _wumbelinPool->ReleaseWumbelin(extra, false);
            wc = _wumbelinPool->GetWumbelin();
        }
    }
    if (wc) wc->InitWithData(record, true);
    return wc;
}

// Call it once for each view taken from the pool. A second call would overwrite the tokens, and
// the first handlers could no longer be removed.
void RestStopController::Subscribe(WumbelinController* wumbelin) {
    Subscriptions& s = subscriptions_[wumbelin];
    s.pickedUp = wumbelin->wumbelinPickedUp.Add([this](WumbelinController* w) { OnWumbelinPickedUp(w); });
    s.dropped = wumbelin->wumbelinDropped.Add(
        [this](WumbelinController* w, DropTargetController* target) { OnWumbelinDropped(w, target); });
}

void RestStopController::Unsubscribe(WumbelinController* wumbelin) {
    auto it = subscriptions_.find(wumbelin);
    if (it == subscriptions_.end()) return;
    wumbelin->wumbelinPickedUp.Remove(it->second.pickedUp);
    wumbelin->wumbelinDropped.Remove(it->second.dropped);
    // Only creatures that walked in have this token; for the others it is still 0.
    if (it->second.walking) wumbelin->wumbelinWalking.Remove(it->second.walking);
    subscriptions_.erase(it);
}

WumbelinController* RestStopController::CreateWumbelinForCubby(int id) {
    auto record = _dm && _dm->CurrentUserData() ? _dm->CurrentUserData()->createdWumbelins.GetSharedWumbelinByID(id)
                                                : nullptr;
    if (!record) {
        Log::Warning("Cubby holds Wumbelin " + std::to_string(id) + ", which is not registered");
        return nullptr;
    }
    WumbelinController* wc = TakeView(record);
    if (!wc) return nullptr;
    // The view can now be lifted out of the wall; ReleaseCubbyWumbelin undoes this when its column
    // leaves the window.
    Subscribe(wc);
    wc->SetSortingLayer(kCubbyLayer, true);
    return wc;
}

void RestStopController::ReleaseCubbyWumbelin(WumbelinController* wumbelin) {
    if (!wumbelin) return;
    // Must come before the release: a view lent out again with its old handlers would report each
    // pick-up and drop twice.
    Unsubscribe(wumbelin);
    if (_wumbelinPool) _wumbelinPool->ReleaseWumbelin(wumbelin, true);
}

WumbelinController* RestStopController::DragWumbelin() const { return _dragWumbelin.get(); }

}  // namespace wbn
