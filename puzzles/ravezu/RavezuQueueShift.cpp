// Ravezu's branch queue: the pair walking into it, the end of a chase, the
// queue's shift at each chase and the kick-off at its far end, and the cheer.
#include <algorithm>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/util/ListEx.h"
#include "platform/object/Random.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {

// A draw runs from 0 to 99, so 70 to 99 bring the extra lunge, about 30 chases in 100.
constexpr int kJumpAfterChance = 70;  // of 100: a draw at or above it makes the durur lunge once more

// Makes the body turn right once, when its current walk ends. Wumbelins and dururs each carry
// their own walk-end event, hence the two casts; a body of another type gets no handler. The
// handler clears the whole event, so whatever else was added for the same walk goes with it.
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

// ---- Into the queue ----

void RavezuController::FinishChaseWumbelin() {
    // Sends the Wumbelin from the end of its chase into the branch queue. The handlers of the
    // chase must be cleared before the turn to the right is added, or that turn would be cleared
    // with them.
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
    // The durur's half of the same step. Its arrival in the queue is what ends the chase, through
    // ChaseComplete. ShiftEndGroups calls this too, for a durur that had to wait until the queue
    // had moved up.
    DururController* d = _currentDurur.get();
    if (!d) return;
    // Dropped at once, so that a later shift does not send a durur into the queue a second time.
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
    // The feet trait picks the walking sound. A missing record counts as 0 and a value outside the
    // table is pulled in, so 7 would play entry 4.
    const std::size_t feet = record ? static_cast<std::size_t>(std::clamp(record->feet(), 0, 4)) : 0;
    PlayWalkingSound(_ravezuWalkingSFX[feet].second);
    WalkToNextSlot(_ravezuChaseEndPosition.get(), d);
}

// Ends the chase of the current pair: the walking sound stops, both leave the groups of the chase
// route and get their walking speed back, and the next pair is started.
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
    // Only the seats and the stations on the way are given up. The two branch queues are not in
    // these lists, because the pair has to stay in them to be shifted and finally kicked off.
    for (auto* g :
         {_ravezuCliffPositions.get(), _ravezuPlatformPositions.get(), _ravezuMoveToTreeGroup.get(),
          _ravezuMoveBehindTreeGroup.get(), _ravezuMoveForwardTreeGroup.get(), _ravezuMoveBeforeTreeGroup.get()})
        if (g && d) g->Remove(d);
    for (auto* g : {_introDestinationGroup.get(), _wbnMoveToTreeGroup.get(), _wbnMoveBehindTreeGroup.get(),
                    _wbnMoveForwardTreeGroup.get(), _wbnMoveBeforeTreeGroup.get()})
        if (g && w) g->Remove(w);
    if (w) w->Speed(kWalkSpeed);
    if (d) d->Speed(kWalkSpeed);
    // This comes last, since it lets go of the pair that the lines above still work on.
    PrepareNextChase();
}

void RavezuController::PrepareNextChase() {
    // Both references are emptied before the waiting Wumbelin is looked at. With nobody waiting
    // they stay null, and a late FinishChaseWumbelin or FinishChaseDurur then returns without
    // doing anything.
    _currentWumbelin = nullptr;
    _currentDurur = nullptr;
    if (WumbelinController* next = _waitingWumbelin.get()) InitChaseScene(next);
}

// ---- The queue's shift and the kick-off ----

void RavezuController::ShiftEndGroups() {
    // Moves both queues on by one slot and kicks off whoever reaches the end. With 4 slots the
    // last index is 3, so the Wumbelin that this shift takes from slot 2 to slot 3 is the one to
    // go.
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
            // Clearing first keeps one turn to the right per body, however many shifts it lives
            // through; the handler has to be in place before the walk below starts.
            body->ClearOnTweenCompleteEvent();
            FaceRightAtWalkEnd(body);
        }
        wq->AllWumbelinsMoveIntoPosition();
    }
    if (rq) {
        // Dururs pushed past the end are not collected here, because each kicked Wumbelin brings
        // its own durur along through DururOf.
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
    // The Wumbelins were gathered first because KickOff takes each out of the queue, which must
    // not happen while the queue is being read.
    for (WumbelinController* w : kicked) KickOff(w, DururOf(w->Data().get()));
    // A durur that waited joins only now; had it joined before the shift, it would have been moved
    // on with the others.
    if (dururWaitsForShift_) FinishChaseDurur();
}

// Counts the Wumbelin as lost, takes the pair out of queues and records, and lets both fall and
// then run off the screen. Without a durur the Wumbelin goes alone.
void RavezuController::KickOff(WumbelinController* w, DururController* f) {
    if (!w) return;
    w->Speed(kRunSpeed);
    if (f) f->Speed(kRunSpeed);
    if (const auto record = w->Data()) _lostWumbelins.push_back(record->id());
    if (_wbnChaseEndDestination) _wbnChaseEndDestination->Remove(w);
    // Its durur leaves the queue with it, so that nobody counts it again or runs it off twice.
    if (_ravezuChaseEndPosition && f) _ravezuChaseEndPosition->Remove(f);
    // This drops the turn to the right that the shift has just added; the walk itself goes on and
    // ends in the fall instead.
    w->ClearOnTweenCompleteEvent();
    PuzzleRecord r = Record(WBNLogEventType::WUMBELIN_EJECTED);
    r.Creature(*w).Location(WBNLogLocation::BRANCH).Reason(KICKED_OFF_BRANCH).Cohort(*w);
    r.Send();
    RemoveRecord(w->Data().get(), f ? f->DururData().get() : nullptr);
    Ref<WumbelinController> wr = w;
    // Runs after the fall animation. Once the screen is being left, nobody is sent to the run-off
    // group any more.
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
    // A Wumbelin still on its way to the last slot falls on arrival. One that already stands there
    // would get no walk-end event, so it falls at once.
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
    // The durur goes through the same two stages, with a random head-hit sound as its fall begins.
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

// The Wumbelins in the branch queue celebrate; those still in the intro group join in only when
// the sound is asked for.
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
