// The creator's go: the first Wumbelin walks to the boat, the party is saved
// as the creator party, and the journey breaks camp onto path 0. The map
// button keeps the grid waiting on the isle instead.
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "journey/CreatorController.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/MusicController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {
// The party that sets out from the isle takes path 0.
constexpr int kFirstPath = 0;
}  // namespace

bool CreatorController::SoundEffectsOn() const {
    const UserData* ud = _dm ? _dm->CurrentUserData() : nullptr;
    return ud && ud->sfx;
}

void CreatorController::OnHUDArrow() {
    if (!_isLoggedIn || leaving_) return;
    if (_arrowPressed) {
        ContinueWithCurrentSet();
        return;
    }
    _arrowPressed = true;
    if (_destinationGroup && _boatDestination)
        if (MultipartBodyController* first = _destinationGroup->GetFirstWumbelinController()) {
            _boatDestination->AddToNextAvailable(first);
            _boatDestination->AllWumbelinsMoveIntoPosition();
        }
    if (MusicController* music = MusicController::Instance()) music->StopMusic();
    if (SoundEffectsOn())
        SecondaryAudioController::PlayResource(kExitCue, [this] { ContinueWithCurrentSet(); }, "", this);
    else if (_walkingCount == 0)
        ContinueWithCurrentSet();  // nobody walks, so no walk's end would send the party off
}

void CreatorController::SaveCurrentSet() {
    if (!_dm || !_dm->CurrentUserData()) return;
    std::vector<std::shared_ptr<Wumbelin>> list = PartyMembers();
    // Those who found no place on the grid still belong to the creator party.
    list.insert(list.end(), waitingOffGrid_.begin(), waitingOffGrid_.end());
    _dm->SaveWumbelinsFromCreator(list);
}

void CreatorController::ContinueWithCurrentSet() {
    if (leaving_) {
        Log::Info("The party has already set out; the second go is ignored");
        return;
    }
    if (!_dm || !_dm->CurrentUserData()) return;
    leaving_ = true;
    StopCoroutine(randomSpawning_);
    _dm->SaveWumbelinsFromCreator(PartyMembers());
    _dm->BreakCamp(Module::WumbelinIsle, kFirstPath);
    // Who did not fit on the grid did not set out: they wait on the isle for the next party.
    if (!waitingOffGrid_.empty()) {
        UserData* ud = _dm->CurrentUserData();
        for (const auto& w : waitingOffGrid_) ud->creatorParty.AddToParty(w->id());
        _dm->SaveCurrentUserData();
    }
}

void CreatorController::OnMapButton() {
    if (!_isLoggedIn || leaving_) return;
    leaving_ = true;
    // The dice party still to come is saved with the grid and must not change under the save.
    StopCoroutine(randomSpawning_);
    SaveCurrentSet();
}

}  // namespace wbn
