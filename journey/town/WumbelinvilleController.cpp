// The town's start, its post-start routine, its per-frame step and its records.
#include "journey/town/WumbelinvilleController.h"

#include <algorithm>

#include "actors/WumbelinController.h"
#include "actors/WumbelinPool.h"
#include "core/progress/WumbelinvilleState.h"
#include "core/save/UserData.h"
#include "core/util/ListEx.h"
#include "journey/town/EndGameBanner.h"
#include "journey/town/PlaqueController.h"
#include "journey/town/TownRules.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {

void HandToLogHook(const WBNLogData& record) {
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(record);
}

}  // namespace

const std::vector<Ref<WumbelinController>>& WumbelinvilleController::WumbelinControllers() {
    // A static empty list, because the method returns a reference, which must stay valid after the
    // call when no town is open.
    static const std::vector<Ref<WumbelinController>> none;
    WumbelinvilleController* town = Instance();
    return town ? town->_wumbelinControllers : none;
}

std::string WumbelinvilleController::GameString(const std::string& key) const {
    return _dm ? _dm->GetGameString(key) : "";
}

// ---- Start ----

void WumbelinvilleController::Start() {
    if (!CheckForMainScene()) return;
    _dm = DataManager::Instance();
    if (!_dm) return;
    _instance = this;
    Init();
}

// The order matters: the arrivals are fetched before the newest party's creatures are made, those
// are made before they are shared out, and sharing out sets unseenBuilding_, which the choice of
// fireworks reads. The plaque and the banner follow once the creatures exist, because their events
// change whether creatures can be dragged.
void WumbelinvilleController::Init() {
    UserData* ud = _dm->CurrentUserData();
    if (!ud) Log::Warning("The town opened without a player; it shows an empty town");
    // Falling back to emptyTown_ keeps _state non-null, so the rest of Init needs no check for a
    // missing player.
    _state = ud ? &ud->wumbelinvilleState : &emptyTown_;
    newArrivalCount = 0;
    _dm->GetWumbelinsForNonPuzzle(Module::Wumbelinville, true, newArrivalCount, eventsToLogAfterStart);
    MakeCreatures();
    SplitCreaturesOverViews(CalculateHousesToShow());
    const bool full = _state->CountOccupants() >= _dm->MAX_WUMBELINS;
    _fireworksSize = town::FireworksFor(newArrivalCount, unseenBuilding_, full);
    if (_plaque) {
        _plaque->plaqueHasAppeared.Add([this] { PlaqueHasAppeared(); });
        _plaque->plaqueHasDisappeared.Add([this] { PlaqueHasDisappeared(); });
        // Hidden only after the listeners are added: Hide raises plaqueHasDisappeared even for a
        // hidden plaque, and that first event must reach PlaqueHasDisappeared.
        _plaque->Hide();
    }
    if (_fireworks) _fireworks->gameObject()->SetActive(_fireworksSize != FireworksSize::NONE);
    _nextCelebrationTime = Time::time + Random::Range(CELEBRATION_MIN_TIME, CELEBRATION_MAX_TIME);
    if (full && !_state->HasSeenBanner()) {
        ShowEndGame();
        _state->HasSeenBanner(true);
    }
    // Comes after the banner step, so a save made on an arrival includes the mark that the banner
    // was seen.
    if (newArrivalCount > 0) _dm->SaveCurrentUserData();
}

// Only the newest party gets creatures on screen. An id without a registered record, or a pool
// with none left, costs that one creature and the loop goes on, so the list can be shorter than
// the party.
void WumbelinvilleController::MakeCreatures() {
    _wumbelinControllers.clear();
    const TravelParty* party = _state->GetMostRecentParty();
    UserData* ud = _dm->CurrentUserData();
    if (!party || !ud) return;
    for (int id : party->IDs()) {
        std::shared_ptr<Wumbelin> record = ud->createdWumbelins.GetSharedWumbelinByID(id);
        if (!record) {
            Log::Warning("The town's newest party holds Wumbelin " + std::to_string(id) +
                         ", which is not registered; it is not shown");
            continue;
        }
        WumbelinController* wc = _pool ? _pool->GetWumbelin() : nullptr;
        if (!wc) {
            Log::Warning("The town has no creature left to show Wumbelin " + std::to_string(id));
            continue;
        }
        wc->InitWithData(record, true);
        wc->ReturnToDefaultSortLayer();
        wc->transform()->localScale = {_wumbelinScale, _wumbelinScale, _wumbelinScale};
        wc->IdleAllowed(false);
        _wumbelinControllers.emplace_back(wc);
    }
    // Shuffled because the sharing out takes creatures in list order; otherwise neighbours in the
    // party would tend to land in the same view each time.
    ListEx::Randomize(_wumbelinControllers);
}

// Deals the shuffled creatures out in consecutive runs, one per view: with shares of 5, 2, 4 and
// 5, the second view gets entries 5 and 6.
void WumbelinvilleController::SplitCreaturesOverViews(const std::vector<int>& houses) {
    const int views = static_cast<int>(_views.size());
    const std::vector<int> counts = town::SplitOverViews(static_cast<int>(_wumbelinControllers.size()), views,
                                                         [] { return Random::Range(-1, 2); });
    size_t next = 0;
    unseenBuilding_ = false;
    for (int i = 0; i < views; ++i) {
        std::vector<WumbelinController*> share;
        for (int k = 0; k < counts[static_cast<size_t>(i)] && next < _wumbelinControllers.size(); ++k)
            share.push_back(_wumbelinControllers[next++].get());
        WumbelinvilleDirectionalView* view = _views[static_cast<size_t>(i)].get();
        if (!view) continue;
        const bool unseen = view->Init(_state, houses, share);
        view->buildingInViewClicked.Add([this](WumbelinvilleBuildingController* b) { BuildingSelected(b); });
        if (!unseen) continue;
        unseenBuilding_ = true;
        auto at = std::find(_directions.begin(), _directions.end(), view->Direction());
        // A later view overrides an earlier one: with unseen buildings in views 1 and 3, the index
        // ends on the direction of view 3. If no view has one, the index stays as it was.
        if (at != _directions.end()) _currentDirectionIndex = static_cast<int>(at - _directions.begin());
    }
}

// ---- Post-start, per frame, leaving ----

Routine WumbelinvilleController::PostStart() {
    for (auto& wc : _wumbelinControllers)
        if (wc) wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    DisplayDirectionalView();
    _narrationIsPlaying = false;
    co_await EndOfFrame();
    co_await EndOfFrame();
    co_await ModuleControllerBase::PostStart();
    // The start record goes out ahead of the events gathered during Init, so the log shows the
    // entry first.
    HandToLogHook(StartRecord());
    for (const WBNLogData& record : eventsToLogAfterStart) HandToLogHook(record);
}

WBNLogData WumbelinvilleController::StartRecord() const {
    WBNLogData record(WBNLogEventType::PUZZLE_START);
    record.eventData.Set("numCohortsEntered", _state ? _state->CountParties() : 0);
    record.eventData.Set("numWumbelinsEntered", _state ? _state->CountOccupants() : 0);
    record.eventData.Set("numWumbelinsEntering", newArrivalCount);
    std::string entering;
    const TravelParty* party = _state ? _state->GetMostRecentParty() : nullptr;
    if (newArrivalCount > 0 && party && _dm) {
        const std::vector<int>& ids = party->IDs();
        // The arrivals are taken as the last entries of the newest party: with 16 ids and 4
        // arrivals, from is 12 and entries 12 to 15 are listed. When the party is no longer than
        // the count, from is 0, which also keeps the unsigned subtraction from wrapping.
        const size_t from = ids.size() > static_cast<size_t>(newArrivalCount) ? ids.size() - newArrivalCount : 0;
        std::vector<const Wumbelin*> arrived;
        for (size_t i = from; i < ids.size(); ++i) arrived.push_back(_dm->GetWumbelinByID(ids[i]));
        entering = Wumbelin::GetListAsString(arrived);
        Log::Info("Wumbelins entering the town: " + entering);
    }
    record.eventData.Set("wumbelinsEntering", entering);
    return record;
}

void WumbelinvilleController::Update() {
    ModuleControllerBase::Update();
    if (!_state) return;
    ProcessCelebration();
    if (!_narrationIsPlaying) PlayNextNarration();
}

void WumbelinvilleController::LogLocationQuit(bool appQuit) {
    ModuleControllerBase::LogLocationQuit(appQuit);
    HandToLogHook(WBNLogData(WBNLogEventType::PUZZLE_EXIT, {{"reason", appQuit ? "QUIT_GAME" : "RETURNED_TO_MAP"}}));
}

void WumbelinvilleController::OnDestroy() {
    SecondaryAudioController::StopAll(false);
    // Cleared only if it still points here, so a town destroyed after another has started does not
    // take away the new one's instance.
    if (_instance.get() == this) _instance.reset();
    ModuleControllerBase::OnDestroy();
}

// ---- Narration and jumps ----

void WumbelinvilleController::PlayNextNarration() {
    const bool incomplete = _state->CountOccupants() < _dm->MAX_WUMBELINS;
    std::string path;
    // State 0 picks a main line and state 1 a timeout line; the two alternate, as each line played
    // flips the state.
    if (_narrationState == 0) {
        const int n = static_cast<int>(_incompleteNarrations.size());
        // The line follows the party count: with 3 lines, 1 party gives index 0 and 5 parties give
        // 4 % 3 = 1. With no parties the remainder is -1, which the clamp raises to 0.
        if (!incomplete) path = _completeNarration;
        else if (n > 0) path = _incompleteNarrations[static_cast<size_t>(std::clamp((_state->CountParties() - 1) % n, 0, n - 1))];
    } else {
        path = incomplete ? ListEx::GetRandomElement(_incompleteTimeouts) : _completeTimeout;
    }
    if (path.empty()) {
        // A scene without its lines would otherwise ask for a sound every frame.
        Log::Error("The town has no narration to play next; its narration stops");
        return;
    }
    _narrationIsPlaying = true;
    _narrationState = (_narrationState + 1) % 2;
    PlaySecondaryAudioResource(path, [this] { NarrationIsDone(); });
}

void WumbelinvilleController::ProcessCelebration() {
    if (Time::time <= _nextCelebrationTime) return;
    if (_currentView) _currentView->MakeOneWumbelinCelebrate();
    // Drawn again even when no view is current, so a missed turn is not made up later.
    _nextCelebrationTime = Time::time + Random::Range(CELEBRATION_MIN_TIME, CELEBRATION_MAX_TIME);
}

void WumbelinvilleController::SetAllDraggable(bool draggable) {
    for (auto& wc : _wumbelinControllers)
        if (wc) wc->Draggable(draggable);
}

// ---- The end banner ----

void WumbelinvilleController::ShowEndGame() {
    GameObject* go = Instantiate(EndGameBanner::kTemplatePath,
                                 _endGameBannerContainer ? _endGameBannerContainer->transform() : transform());
    _banner = go ? go->GetComponent<EndGameBanner>() : nullptr;
    if (!_banner) {
        Log::Error("The town's end banner could not be made");
        if (go) Destroy(go);
        return;
    }
    Log::Info("The town is full: its end banner shows");
    // The listeners come before Show, which raises bannerHasAppeared at once. The order of the
    // tokens counts too: BannerDidDisappear removes the first from the appeared event and the
    // second from the disappeared one.
    bannerTokens_ = {_banner->bannerHasAppeared.Add([this] { BannerDidAppear(); }),
                     _banner->bannerHasDisappeared.Add([this] { BannerDidDisappear(); })};
    _banner->Show(GameString("Game_End_1"), GameString("Game_End_2"), GameString("Game_End_3"),
                  GameString("Game_End_4"));
}

void WumbelinvilleController::BannerDidDisappear() {
    // Comes before the check for the banner, so the creatures can be dragged again even if the
    // banner is already gone.
    SetAllDraggable(true);
    EndGameBanner* banner = _banner.get();
    if (!banner) return;
    if (bannerTokens_.size() == 2) {
        banner->bannerHasAppeared.Remove(bannerTokens_[0]);
        banner->bannerHasDisappeared.Remove(bannerTokens_[1]);
    }
    bannerTokens_.clear();
    Destroy(banner->gameObject());
    _banner.reset();
    // Asked for after the banner's destruction is requested and its reference dropped, so this
    // controller no longer holds on to it.
    Resources::UnloadUnusedAssets();
}

}  // namespace wbn
