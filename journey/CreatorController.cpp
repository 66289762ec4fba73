// The creator's set-up, its first frames, the player screens it hosts without
// a current player, its exit record and its destroy step.
#include "journey/CreatorController.h"

#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/content/Names.h"
#include "core/save/UserData.h"
#include "core/util/TextUtil.h"
#include "journey/AttributeGroup.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"
#include "shell/IslePlayerScreens.h"
#include "shell/MainController.h"
#include "shell/MusicController.h"
#include "shell/PartMap.h"

namespace wbn {

using namespace platform;

namespace {
// Each picker's pictures move by this much (hair down a little, feet up).
constexpr float kPickerOffsets[4] = {-7, 0, 0, 9};
}  // namespace

// ---- Set-up ----

void CreatorController::Start() {
    // When this check fails, _dm stays null and _isLoggedIn false, so PostStart plays no music and
    // logs no arrival.
    if (!CheckForMainScene()) return;
    _dm = DataManager::Instance();
    if (HUDController* hud = HUDController::Instance()) {
        hud->EnableArrow(false);
        hudArrowToken_ = hud->onArrowButton.Add([this] { OnHUDArrow(); });
        hudMapToken_ = hud->onMapButton.Add([this] { OnMapButton(); });
    }
    // The order has to match the numeric values of WumbelinAttributes, because the index is cast
    // to one below. The same index picks the offset: hair at 0 moves by -7, feet at 3 by 9.
    AttributeGroup* groups[4] = {_hairGroup.get(), _eyesGroup.get(), _noseGroup.get(), _feetGroup.get()};
    PartMap* parts = PartMap::Instance();
    for (int a = 0; a < 4; ++a)
        if (groups[a] && parts)
            groups[a]->InitWithImages(parts->GetAllPartsOfType(static_cast<WumbelinAttributes>(a)), kPickerOffsets[a]);
    SubscribePickers();
    // Setting the pickers from here raises no event, so the reset does not come back through the
    // subscriptions just made.
    ResetCreation();
    // Without a player the party cannot be loaded yet; the player screens' outcome calls
    // DelayedStart, which does it later.
    if (!_dm || !_dm->CurrentUserData()) {
        ShowUserManagement();
        return;
    }
    LoadPlayersParty();
}

void CreatorController::SubscribePickers() {
    AttributeGroup* groups[4] = {_hairGroup.get(), _eyesGroup.get(), _noseGroup.get(), _feetGroup.get()};
    for (int a = 0; a < 4; ++a) {
        if (!groups[a]) continue;
        const auto attribute = static_cast<WumbelinAttributes>(a);
        // The attribute is captured by value, so each picker's handler keeps its own one after the
        // loop has ended. The token is stored under the picker's index for UnsubscribePickers.
        pickerTokens_[a] = groups[a]->attributeChanged.Add([this, attribute](int v) { OnAttributeChanged(attribute, v); });
    }
}

void CreatorController::UnsubscribePickers() {
    // Same order as in SubscribePickers, so that token a is handed back to the picker that issued
    // it.
    AttributeGroup* groups[4] = {_hairGroup.get(), _eyesGroup.get(), _noseGroup.get(), _feetGroup.get()};
    for (int a = 0; a < 4; ++a)
        if (groups[a]) groups[a]->attributeChanged.Remove(pickerTokens_[a]);
}

// Needs _dm and a current player. Start calls it directly when both exist, otherwise DelayedStart
// does after the player screens. From here on the go and map buttons are answered, since their
// handlers test _isLoggedIn.
void CreatorController::LoadPlayersParty() {
    _isLoggedIn = true;
    UserData* ud = _dm->CurrentUserData();
    const DestinationGroup* grid = _destinationGroup.get();
    // A journey that ended during the departure left its party travelling; it waits on the grid
    // again rather than joining the next party unseen.
    if (!ud->currentParty.IDs().empty()) {
        Log::Info("A party of " + std::to_string(ud->currentParty.CountParty()) +
                  " Wumbelins was still travelling; it goes back to its camp");
        _dm->SendCurrentPartyBack();
    }
    int arrivals = 0;
    std::vector<WBNLogData> records;
    // Has to follow the return of a travelling party above, so that its members are already back
    // when the waiting ones are collected.
    _previousWaitingWumbelins = _dm->GetWumbelinsForNonPuzzle(Module::WumbelinIsle, false, arrivals, records);
    // The limit is the number of Wumbelins at the isle, held between 0 and kFullGroup: 20 give 16,
    // 5 give 5. At 0 there is no room to make one and the go arrow stays off.
    MAX_GROUP_SIZE = std::max(0, std::min(kFullGroup, ud->CountWumbelinsAtSite(Module::WumbelinIsle)));
    // The creation's name was drawn before this player's names were known to be taken.
    if (_dm->names && _dm->names->IsTaken(_currentWumbelinData.name_id()))
        _currentWumbelinData.name_id(GetRandomUntakenName());
    AddPreviousWumbelinsToGrid();
    // Comes after the grid is filled, because the buttons depend on the party's size.
    UpdateUIElements();
    Log::Info("The home isle starts with player " + JsonQuote(_dm->CurrentUserName()) + ": " +
              std::to_string(grid ? grid->CountFilledSlots() : 0) + " Wumbelins wait on the grid");
}

// Lets two frames end before the base class's own step. The login test comes after the waits;
// without a player, music and arrival record are left to DelayedStart.
Routine CreatorController::PostStart() {
    for (WumbelinController* wc : GridWumbelins()) wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    co_await EndOfFrame();
    co_await EndOfFrame();
    co_await ModuleControllerBase::PostStart();
    if (_isLoggedIn) {
        PlayMusic();
        LogArrival();
    }
}

// Catches up on what Start and PostStart left out for want of a player: the party first, then the
// pose, the music and the arrival record.
void CreatorController::DelayedStart() {
    LoadPlayersParty();
    for (WumbelinController* wc : GridWumbelins()) wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    PlayMusic();
    LogArrival();
}

void CreatorController::PlayMusic() {
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(kMusic);
}

void CreatorController::LogArrival() {
    // Without a player the arrival is still recorded, with a count of 0.
    const UserData* ud = _dm ? _dm->CurrentUserData() : nullptr;
    const int cohorts = ud ? ud->cohortCounts.GetCohortCount(Module::WumbelinIsle, false) : 0;
    Hook(WBNLogData(WBNLogEventType::PUZZLE_START, {{"numCohortsDeparted", cohorts}}));
}

void CreatorController::LogSessionStart() {
    const bool practice = _dm && _dm->CurrentPuzzleMode() == PuzzleMode::PRACTICE;
    Hook(WBNLogEventType::GAME_SESSION_START, {{"practiceMode", practice ? "1" : "0"}});
}

// ---- The player screens ----

void CreatorController::ShowUserManagement() {
    // The handlers capture this, so the subscription has to end before the creator does;
    // HideUserManagement or OnDestroy ends it.
    _umc.Subscribe(ShowIslePlayerScreens(),
                   {.newUserCreated = [this] { OnNewUserCreated(); },
                    .userSelected = [this] { OnUserSelected(); },
                    .userCancelled = nullptr,
                    .userDeleted = [this](const std::string& name) { OnUserDeleted(name); },
                    .viewIntro = [this] { OnViewIntro(); },
                    .practiceUserSelected = [this] { OnPracticeUserSelected(); }});
}

// The same screens open later from the options: only the creator's own showing is answered here.
void CreatorController::HideUserManagement() {
    // Unsubscribed before the screens are closed, so nothing raised by the closing reaches the
    // creator.
    _umc.Unsubscribe();
    if (HUDController* hud = HUDController::Instance()) hud->HideUserManagement();
}

void CreatorController::OnNewUserCreated() {
    HideUserManagement();
    DelayedStart();
}

void CreatorController::OnUserSelected() {
    HideUserManagement();
    // The loading is passed on as a callback, so it runs when the base class lets the chosen
    // player continue, not necessarily at once.
    ChosenPlayerGoesOn([this] { DelayedStart(); });
}

void CreatorController::OnPracticeUserSelected() {
    // The party is not loaded on this way out, so _isLoggedIn stays as it was and the go and map
    // buttons remain unanswered.
    HideUserManagement();
    StartPracticeFromIsle();
}

void CreatorController::OnViewIntro() { ViewIntroFromIsle(); }

// Nothing to undo: the creator loads a party only after a player has been created or chosen.
void CreatorController::OnUserDeleted(const std::string&) {}

// ---- Leaving ----

void CreatorController::LogLocationQuit(bool appQuit) {
    ModuleControllerBase::LogLocationQuit(appQuit);
    const UserData* ud = _dm ? _dm->CurrentUserData() : nullptr;
    const WBNLogExitReason reason = appQuit ? WBNLogExitReason::QUIT_GAME : WBNLogExitReason::RETURNED_TO_MAP;
    WBNLogEventData data{{"reason", WBNLogExitReasonName(reason)}};
    if (ud) {
        data.Set("numCohortsDeparted", ud->cohortCounts.GetCohortCount(Module::WumbelinIsle, false));
        data.Set("numWumbelinsDeparted", ud->cohortCounts.GetWumbelinCount(Module::WumbelinIsle, false));
        data.Set("numWumbelinsDeparting", "0");
    } else {
        // With no player the counts are written as a dot, which keeps them apart from a real count
        // of 0.
        for (const char* key : {"numCohortsDeparted", "numWumbelinsDeparted", "numWumbelinsDeparting"})
            data.Set(key, ".");
    }
    data.Set("cohortID", ".");
    Hook(WBNLogData(WBNLogEventType::PUZZLE_EXIT, std::move(data)));
}

// Takes back every handler that captured this, since the HUD, the pickers and the dialog could
// otherwise call into a destroyed creator. The tokens must still be the ones stored when the
// handlers were added.
void CreatorController::OnDestroy() {
    UnsubscribePickers();
    if (HUDController* hud = HUDController::Instance()) {
        hud->onArrowButton.Remove(hudArrowToken_);
        hud->onMapButton.Remove(hudMapToken_);
    }
    // Routines stop before the grid's subscriptions are dropped, so none of them can go on working
    // with the grid in between.
    StopAllCoroutines();
    UnsubscribeAll();
    if (DialogBoxController* dialog = _creatorDialog.get()) dialog->dialogBoxButtonEvent.Remove(dialogToken_);
    _umc.Unsubscribe();
}

// ---- The log hook and sounds ----

void CreatorController::Hook(const WBNLogData& record) const {
    // Without a shell the record is dropped silently; callers need no check of their own.
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(record);
}

void CreatorController::Hook(WBNLogEventType type, WBNLogEventData data) const {
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(type, std::move(data));
}

void CreatorController::PlaySound(const std::string& name) const {
    if (MainController* shell = MainController::Instance()) shell->PlayUI_SFX(name);
}

}  // namespace wbn
