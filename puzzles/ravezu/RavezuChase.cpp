// Ravezu's play: drops on the path, the durur's notice, jump and landing, the
// chase round the tree into the branch queue, the queue's shift and the
// kick-off at its far end.
#include <algorithm>

#include "actors/CelebrationController.h"
#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/ravezu/CustomDururAnimationSync.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuBeehiveController.h"
#include "puzzles/ravezu/RavezuChaseBlurController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "shell/ModuleControllerBase.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kFps = 15;
constexpr const char* kMidground = "Midground";
constexpr int kJumpAfterChance = 70;  // of 100: a draw at or above it makes the durur lunge once more

std::string NoticeName(int n) { return std::string(RavezuController::kDururNotice) + (n < 10 ? "0" : "") + std::to_string(n); }

void FaceRightAtWalkEnd(MultipartBodyController* body) {
    Ref<MultipartBodyController> b = body;
    auto once = [b] {
        if (!b) return;
        b->SetOrientation(Orient::RIGHT);
        b->ClearOnTweenCompleteEvent();
    };
    if (auto* wc = dynamic_cast<WumbelinController*>(body))
        wc->wumbelinTweenComplete.Add(once);
    else if (auto* dc = dynamic_cast<DururController*>(body))
        dc->wumbelinTweenComplete.Add(once);
}

}  // namespace

// ---- Pick-up and drop ----

void RavezuController::OnWumbelinPickedUp(WumbelinController* wc) {
    if (!wc) return;
    wc->ReturnToDefaultSortLayer();
    wc->MoveToDragLayer(true);
    wc->PlayAnimation(WumbelinAnimations::DANGLE, true);
    LiftRecord(*wc, static_cast<int>(WBNLogLocation::PUZZLE_START_AREA)).Send();
}

void RavezuController::OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) {
    if (!wc) return;
    PuzzleRecord drop = Record(WBNLogEventType::DROP_OBJECT);
    drop.Creature(*wc).PreviousLocation(WBNLogLocation::PUZZLE_START_AREA).Cohort(*wc).Position(*wc);
    if (!target) {
        ReturnDroppedWumbelin(wc);
    } else if (target == _rearrangeDropTargetController.get()) {
        wc->MoveToDragLayer(false);
        SortByHeight(*wc);
        wc->PlayAnimation(WumbelinAnimations::IDLE_BOP, false);
    } else {
        wc->MoveToDragLayer(false);
        wc->transform()->SetPosition(target->transform()->position());
        wc->Draggable(false);
        wc->SetOrientation(Orient::RIGHT);
        wc->PlayAnimation(WumbelinAnimations::IDLE_BOP, false);
        if (!_currentWumbelin && !isPlayingRavezUound) {
            InitChaseScene(wc);
            drop.Location(WBNLogLocation::MATCHING_SPOT);
        } else if (!_waitingWumbelin && !isPlayingRavezUound) {
            _waitingWumbelin = wc;
            drop.Location(WBNLogLocation::MATCHING_SPOT);
        } else {
            ReturnDroppedWumbelin(wc);
        }
    }
    if (!drop.data().eventData.Contains("location")) drop.Location(WBNLogLocation::PUZZLE_START_AREA);
    drop.Send();
}

void RavezuController::ReturnDroppedWumbelin(WumbelinController* wc) {
    DestinationGroup* intro = _introDestinationGroup.get();
    if (!intro || !intro->Contains(wc)) return;
    wc->Draggable(true);
    // Back among the party it stands by its height again, not over the creatures in front of it.
    wc->MoveToDragLayer(false);
    intro->SnapIntoPosition(wc);
    SortByHeight(*wc);
    wc->PlayAnimation(WumbelinAnimations::IDLE_BOP, false);
    wc->SetOrientation(Orient::RIGHT);
}

// ---- The notice, the jump and the landing ----

void RavezuController::InitChaseScene(WumbelinController* wc) {
    isPlayingRavezUound = true;
    Ref<WumbelinController> w = wc;
    PlaySound(NoticeName(Random::Range(1, kNoticeCount + 1)), [this, w] { OnNoticeEnded(w); });
}

void RavezuController::OnNoticeEnded(Ref<WumbelinController> w) {
    _waitingWumbelin = nullptr;
    DururController* durur = w ? DururOf(w->Data().get()) : nullptr;
    if (!w || !durur) {
        Log::Error("A Wumbelin was dropped on the path without a durur to chase it; it goes back");
        isPlayingRavezUound = false;
        if (w) ReturnDroppedWumbelin(w.get());
        return;
    }
    _currentWumbelin = w;
    _currentDurur = durur;
    const int p = CheckForBranchDurur(durur);
    DururRecord(WBNLogEventType::DURUR_CHASES_WUMBELIN, *durur)
        .Location(p != -1 ? WBNLogLocation::BRANCH : WBNLogLocation::GROUND_IN_RAVEZU)
        .Send();
    if (p != -1) {
        RavezuBeehiveController* hive = _beeHiveBranch.get();
        const int s = hive ? hive->IncrementState() : 0;
        if (hive) hive->PlayState(s);
        _ravezuBeeBranchPositions->Remove(durur);
        if (_ravezuBeeBranchPositions->CountFilledSlots() == 0) _doneForTraceHaven = true;
        if (s == 3) {
            if (DestinationGroup* intro = _introDestinationGroup.get()) intro->SetAllDraggable(false);
            MoveRavezuOffScreen();
            GetDururJumpSync(p, durur, [this] { PlayLandingFinal(); });
            PlaySound(kLastChase);
            DururRecord(WBNLogEventType::BEES_RELEASED, *durur).Location(WBNLogLocation::PUZZLE_TRANSITION).Send();
            return;
        }
        DururRecord(WBNLogEventType::BEEHIVE_STIRS, *durur).Location(WBNLogLocation::BRANCH).Send();
    }
    GetDururJumpSync(p, durur, [this] { PlayLanding(); });
}

std::shared_ptr<const CustomWumbelinAnimations> RavezuController::AnimationData() const {
    if (_ravezuCustomAnimations) return _ravezuCustomAnimations;
    return ModuleControllerBase::CustomAnimationData;
}

void RavezuController::RunDururAnimation(DururController* durur, const std::string& animation,
                                         std::function<void()> then) {
    auto sync = CustomDururAnimationSync::Create();
    sync->SetSyncedDururController(durur);
    const auto record = durur ? durur->DururData() : nullptr;
    const int feet = record ? record->feet() : 0;
    sync->LoadDataForAnimation(AnimationData(),
                               std::string("ravezu_custom_") + Durur::GetDururTraitName(3, feet), animation, true);
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, kFps, std::move(then));
}

void RavezuController::RunWumbelinAnimation(WumbelinController* wc, const std::string& animation,
                                            std::function<void()> then) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(wc);
    const auto record = wc ? wc->Data() : nullptr;
    const std::string set = "wbn_ravezu_" + Wumbelin::GetTraitName(WumbelinAttributes::FEET, record ? record->feet() : 0);
    sync->LoadDataForAnimation(set, animation, true, AnimationData());
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, kFps, std::move(then));
}

void RavezuController::GetDururJumpSync(int positionOnBranch, DururController* currentDurur,
                                        std::function<void()> then) {
    if (positionOnBranch == -1) {
        PlaySound(kPlatformJump);
        RunDururAnimation(currentDurur, "jumpOffPlatform", std::move(then));
        return;
    }
    PlayWumbelinCheer(false);
    PlaySound(kBranchJump);
    PlaySound(kDururLandHive);
    RunDururAnimation(currentDurur, "jumpOffBranch_slot" + std::to_string(positionOnBranch + 1), std::move(then));
}

void RavezuController::PlayLanding() {
    DururController* durur = _currentDurur.get();
    if (!durur) return;
    if (_dururDropStart) durur->transform()->SetPosition(_dururDropStart->transform()->position());
    RunDururAnimation(durur, "land", [this] { DoGroundChase(); });
}

void RavezuController::PlayLandingFinal() {
    DururController* durur = _currentDurur.get();
    if (!durur) return;
    if (_dururDropStart) durur->transform()->SetPosition(_dururDropStart->transform()->position());
    RunDururAnimation(durur, "land", [this] { DoGroundChaseFinal(); });
}

// ---- The ground chase ----

void RavezuController::DoGroundChase() {
    WumbelinController* w = _currentWumbelin.get();
    DururController* d = _currentDurur.get();
    if (!w || !d) return;
    isPlayingRavezUound = false;
    for (MultipartBodyController* body : {static_cast<MultipartBodyController*>(w), static_cast<MultipartBodyController*>(d)}) {
        body->LastSlot(-1);
        body->Speed(kRunSpeed);
        body->ClearOnTweenCompleteEvent();
    }
    w->SetSortingLayer(kMidground, false);
    w->SetSortingOrder(2, false);
    d->SetSortingLayer(kMidground, false);
    d->SetSortingOrder(3, false);
    const bool queueHoldsAnyone = _wbnChaseEndDestination && _wbnChaseEndDestination->CountFilledSlots() > 0;
    if (queueHoldsAnyone) {
        shiftPending_ = true;
        dururWaitsForShift_ = false;
        w->wumbelinTweenComplete.Add([this] {
            ShiftEndGroups();
            FinishChaseWumbelin();
        });
        d->wumbelinTweenComplete.Add([this] {
            // The queue must shift before the durur takes its slot, or it would be shifted with it.
            if (shiftPending_)
                dururWaitsForShift_ = true;
            else
                FinishChaseDurur();
        });
    } else {
        w->wumbelinTweenComplete.Add([this] { TreeRouteWumbelin(); });
        d->wumbelinTweenComplete.Add([this] { TreeRouteDurur(); });
    }
    WalkToNextSlot(_wbnMoveBeforeTreeGroup.get(), w);
    WalkToNextSlot(_ravezuMoveBeforeTreeGroup.get(), d);
    const auto record = d->DururData();
    const std::size_t feet = record ? static_cast<std::size_t>(std::clamp(record->feet(), 0, 4)) : 0;
    PlayWalkingSound(_ravezuWalkingSFX[feet].first);
}

void RavezuController::TreeRouteWumbelin() {
    WumbelinController* w = _currentWumbelin.get();
    if (!w) return;
    w->LastSlot(-1);
    w->ClearOnTweenCompleteEvent();
    w->wumbelinTweenComplete.Add([this] {
        WumbelinController* wc = _currentWumbelin.get();
        if (!wc) return;
        wc->ClearOnTweenCompleteEvent();
        wc->wumbelinTweenComplete.Add([this] {
            if (WumbelinController* behind = _currentWumbelin.get()) behind->SetSortingOrder(0, false);
        });
        WalkToNextSlot(_wbnMoveBehindTreeGroup.get(), wc);
    });
    WalkToNextSlot(_wbnMoveToTreeGroup.get(), w);
}

void RavezuController::TreeRouteDurur() {
    DururController* d = _currentDurur.get();
    if (!d) return;
    d->LastSlot(-1);
    d->ClearOnTweenCompleteEvent();
    d->wumbelinTweenComplete.Add([this] {
        DururController* dc = _currentDurur.get();
        if (!dc) return;
        dc->ClearOnTweenCompleteEvent();
        dc->wumbelinTweenComplete.Add([this] {
            if (DururController* behind = _currentDurur.get()) behind->SetSortingOrder(0, false);
            SpinBehindTree();
        });
        WalkToNextSlot(_ravezuMoveBehindTreeGroup.get(), dc);
    });
    WalkToNextSlot(_ravezuMoveToTreeGroup.get(), d);
}

void RavezuController::SpinBehindTree() {
    WumbelinController* w = _currentWumbelin.get();
    DururController* d = _currentDurur.get();
    if (!w || !d) return;
    w->gameObject()->SetActive(false);
    d->gameObject()->SetActive(false);
    PlayWalkingSound(kTreeSpin);
    auto reappear = [this] {
        WumbelinController* wc = _currentWumbelin.get();
        DururController* dc = _currentDurur.get();
        if (!wc || !dc) return;
        for (MultipartBodyController* body : {static_cast<MultipartBodyController*>(wc), static_cast<MultipartBodyController*>(dc)}) {
            // A Wumbelin still on its way behind the trunk would refuse the walk into the queue.
            if (body->Walking()) body->StopTweening();
            body->gameObject()->SetActive(true);
            body->LastSlot(-1);
            body->ReturnToDefaultSortLayer();
            body->ReturnToDefaultSortOrder();
        }
        for (auto [group, body] : {std::pair{_wbnMoveForwardTreeGroup.get(), static_cast<MultipartBodyController*>(wc)},
                                   std::pair{_ravezuMoveForwardTreeGroup.get(), static_cast<MultipartBodyController*>(dc)}})
            if (group) {
                group->AddToNextAvailable(body);
                group->SnapIntoPosition(body);
            }
        FinishChaseWumbelin();
        FinishChaseDurur();
    };
    if (RavezuChaseBlurController* blur = _blurController.get())
        blur->PlayBlur(reappear);
    else
        reappear();
}

// ---- Into the queue ----

void RavezuController::FinishChaseWumbelin() {
    WumbelinController* w = _currentWumbelin.get();
    if (!w) return;
    w->ReturnToDefaultSortLayer();
    w->ReturnToDefaultSortOrder();
    w->ClearOnTweenCompleteEvent();
    w->LastSlot(-1);
    FaceRightAtWalkEnd(w);
    WalkToNextSlot(_wbnChaseEndDestination.get(), w);
}

void RavezuController::FinishChaseDurur() {
    DururController* d = _currentDurur.get();
    if (!d) return;
    dururWaitsForShift_ = false;
    d->ReturnToDefaultSortLayer();
    d->ReturnToDefaultSortOrder();
    d->ClearOnTweenCompleteEvent();
    d->LastSlot(-1);
    Ref<DururController> self = d;
    d->wumbelinTweenComplete.Add([this, self] {
        if (!self) return;
        self->SetOrientation(Orient::RIGHT);
        ChaseComplete();
    });
    const auto record = d->DururData();
    const std::size_t feet = record ? static_cast<std::size_t>(std::clamp(record->feet(), 0, 4)) : 0;
    PlayWalkingSound(_ravezuWalkingSFX[feet].second);
    WalkToNextSlot(_ravezuChaseEndPosition.get(), d);
}

void RavezuController::ChaseComplete() {
    if (SecondaryAudioSource* src = _lastWalkingSrc.get()) src->DestroySource();
    _lastWalkingSrc = nullptr;
    WumbelinController* w = _currentWumbelin.get();
    DururController* d = _currentDurur.get();
    if (d && Random::Range(0, 100) >= kJumpAfterChance) {
        Ref<DururController> lunger = d;
        RunDururAnimation(d, "jumpAfterWumbelin", [lunger] {
            if (lunger) lunger->PlayAnimation(DururAnimations::IDLE_BOP, false);
        });
    }
    if (w) w->ClearOnTweenCompleteEvent();
    if (d) d->ClearOnTweenCompleteEvent();
    for (auto* g : {_ravezuCliffPositions.get(), _ravezuPlatformPositions.get(), _ravezuMoveToTreeGroup.get(),
                    _ravezuMoveBehindTreeGroup.get(), _ravezuMoveForwardTreeGroup.get(), _ravezuMoveBeforeTreeGroup.get()})
        if (g && d) g->Remove(d);
    for (auto* g : {_introDestinationGroup.get(), _wbnMoveToTreeGroup.get(), _wbnMoveBehindTreeGroup.get(),
                    _wbnMoveForwardTreeGroup.get(), _wbnMoveBeforeTreeGroup.get()})
        if (g && w) g->Remove(w);
    if (w) w->Speed(kWalkSpeed);
    if (d) d->Speed(kWalkSpeed);
    PrepareNextChase();
}

void RavezuController::PrepareNextChase() {
    _currentWumbelin = nullptr;
    _currentDurur = nullptr;
    if (WumbelinController* next = _waitingWumbelin.get()) InitChaseScene(next);
}

// ---- The queue's shift and the kick-off ----

void RavezuController::ShiftEndGroups() {
    shiftPending_ = false;
    DestinationGroup* wq = _wbnChaseEndDestination.get();
    DestinationGroup* rq = _ravezuChaseEndPosition.get();
    std::vector<WumbelinController*> kicked;
    if (wq) {
        // A pair pushed past the end was never counted (the scene's queues are checked so that it
        // cannot be); it is kicked off with the one that reaches the last slot.
        for (MultipartBodyController* gone : wq->IncrementAll(1))
            if (auto* wc = dynamic_cast<WumbelinController*>(gone)) kicked.push_back(wc);
        for (MultipartBodyController* body : wq->GetControllersForAll()) {
            body->ClearOnTweenCompleteEvent();
            FaceRightAtWalkEnd(body);
        }
        wq->AllWumbelinsMoveIntoPosition();
    }
    if (rq) {
        rq->IncrementAll(1);
        for (MultipartBodyController* body : rq->GetControllersForAll()) {
            body->ClearOnTweenCompleteEvent();
            FaceRightAtWalkEnd(body);
        }
        rq->AllWumbelinsMoveIntoPosition();
    }
    if (wq && wq->SlotIsOccupied(wq->CountAllSlots() - 1))
        if (auto* last = dynamic_cast<WumbelinController*>(wq->GetControllerAtIndex(wq->CountAllSlots() - 1)))
            kicked.push_back(last);
    for (WumbelinController* w : kicked) KickOff(w, DururOf(w->Data().get()));
    if (dururWaitsForShift_) FinishChaseDurur();
}

void RavezuController::KickOff(WumbelinController* w, DururController* f) {
    if (!w) return;
    w->Speed(kRunSpeed);
    if (f) f->Speed(kRunSpeed);
    if (const auto record = w->Data()) _lostWumbelins.push_back(record->id());
    if (_wbnChaseEndDestination) _wbnChaseEndDestination->Remove(w);
    // Its durur leaves the queue with it, so that nobody counts it again or runs it off twice.
    if (_ravezuChaseEndPosition && f) _ravezuChaseEndPosition->Remove(f);
    w->ClearOnTweenCompleteEvent();
    PuzzleRecord r = Record(WBNLogEventType::WUMBELIN_EJECTED);
    r.Creature(*w).Location(WBNLogLocation::BRANCH).Reason(KICKED_OFF_BRANCH).Cohort(*w);
    r.Send();
    RemoveRecord(w->Data().get(), f ? f->DururData().get() : nullptr);
    Ref<WumbelinController> wr = w;
    auto fallen = [this, wr] {
        if (!wr || _ravezuExitingScreen) return;
        wr->ClearOnTweenCompleteEvent();
        if (DestinationGroup* off = _ravezuRunOffScreenGroup.get()) {
            off->AddToNextAvailable(wr.get());
            off->AllWumbelinsMoveIntoPosition();
        }
    };
    auto wFalls = [this, wr, fallen] {
        if (wr) RunWumbelinAnimation(wr.get(), "fallOnDurur", fallen);
    };
    if (w->Walking())
        w->wumbelinTweenComplete.Add(wFalls);
    else
        wFalls();
    if (!f) return;
    f->ClearOnTweenCompleteEvent();
    Ref<DururController> fr = f;
    auto knocked = [this, fr] {
        if (!fr || _ravezuExitingScreen) return;
        fr->ClearOnTweenCompleteEvent();
        if (DestinationGroup* off = _ravezuRunOffScreenGroup.get()) {
            off->AddToNextAvailable(fr.get());
            off->AllWumbelinsMoveIntoPosition();
        }
    };
    auto fFalls = [this, fr, knocked] {
        if (!fr) return;
        PlaySound(ListEx::GetRandomElement(kDururHeadHits));
        RunDururAnimation(fr.get(), "wumbelinFall", knocked);
    };
    if (f->Walking())
        f->wumbelinTweenComplete.Add(fFalls);
    else
        fFalls();
}

void RavezuController::PlayWumbelinCheer(bool playSFX) {
    CelebrationController* c = CelebrationController::Instance();
    if (!c) return;
    std::vector<MultipartBodyController*> bodies;
    if (_wbnChaseEndDestination) bodies = _wbnChaseEndDestination->GetControllersForAll();
    if (playSFX && _introDestinationGroup)
        for (MultipartBodyController* b : _introDestinationGroup->GetControllersForAll()) bodies.push_back(b);
    c->DoCelebration(bodies, playSFX, 0.15f, 0.4f);
}

}  // namespace wbn
