// Ravezu's play: drops on the path, the durur's notice, jump and landing, and
// the chase round the tree (the queue is RavezuQueueShift.cpp).
#include <algorithm>

#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/ravezu/CustomDururAnimationSync.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuBeehiveController.h"
#include "puzzles/ravezu/RavezuChaseBlurController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kFps = 15;
constexpr const char* kMidground = "Midground";

// Pads one-digit numbers, so 7 ends the name with "07" and 12 with "12".
std::string NoticeName(int n) {
    return std::string(RavezuController::kDururNotice) + (n < 10 ? "0" : "") + std::to_string(n);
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

// A drop outside all targets goes back to the party, a drop on the rearrange target stays where it
// is and is sorted by height, and a drop on another target is placed on the path. All of them
// reach the single Send at the end, so one drop gives one record.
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
        // From here the creature belongs to the path and cannot be lifted again;
        // ReturnDroppedWumbelin makes it draggable again if the path has no room.
        wc->Draggable(false);
        wc->SetOrientation(Orient::RIGHT);
        wc->PlayAnimation(WumbelinAnimations::IDLE_BOP, false);
        // The path takes one chaser and one waiting creature. With A dropped first, B is sent back
        // while A's notice and the durur's jump and landing play, but may wait once A's ground
        // chase runs. C is then sent back because the waiting place is taken.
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
    // Covers the returned and the rearranged drops, which set no location above.
    if (!drop.data().eventData.Contains("location")) drop.Location(WBNLogLocation::PUZZLE_START_AREA);
    drop.Send();
}

void RavezuController::ReturnDroppedWumbelin(WumbelinController* wc) {
    DestinationGroup* intro = _introDestinationGroup.get();
    // A creature that is no longer in the intro group has no place to go back to, so nothing about
    // it is changed.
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
    // Set before the sound starts, so drops during the notice are refused. DoGroundChase clears
    // it, as does the failure branch of OnNoticeEnded. DoGroundChaseFinal leaves it set, so the
    // last chase opens no place for another creature.
    isPlayingRavezUound = true;
    Ref<WumbelinController> w = wc;
    PlaySound(NoticeName(Random::Range(1, kNoticeCount + 1)), [this, w] { OnNoticeEnded(w); });
}

void RavezuController::OnNoticeEnded(Ref<WumbelinController> w) {
    // The creature whose notice just ended may be the one that was waiting, so the waiting place
    // is freed for the next drop.
    _waitingWumbelin = nullptr;
    DururController* durur = w ? DururOf(w->Data().get()) : nullptr;
    if (!w || !durur) {
        Log::Error("A Wumbelin was dropped on the path without a durur to chase it; it goes back");
        // The flag has to be cleared here, since no chase follows that would do it and further
        // drops on the path would be refused.
        isPlayingRavezUound = false;
        if (w) ReturnDroppedWumbelin(w.get());
        return;
    }
    _currentWumbelin = w;
    _currentDurur = durur;
    // The durur's place on the bee branch, or -1 when it stands elsewhere. It is read before the
    // durur is removed from the branch, because the jump animation below still needs it.
    const int p = CheckForBranchDurur(durur);
    DururRecord(WBNLogEventType::DURUR_CHASES_WUMBELIN, *durur)
        .Location(p != -1 ? WBNLogLocation::BRANCH : WBNLogLocation::GROUND_IN_RAVEZU)
        .Send();
    if (p != -1) {
        RavezuBeehiveController* hive = _beeHiveBranch.get();
        // Each durur from the branch raises the hive by one. From a start state of 1 the first
        // brings 2 and the second brings 3, which starts the ending. Without a hive the value is 0
        // and the chase runs as an ordinary one.
        const int s = hive ? hive->IncrementState() : 0;
        if (hive) hive->PlayState(s);
        _ravezuBeeBranchPositions->Remove(durur);
        // Counted after the removal, so the durur now leaving no longer fills a slot.
        if (_ravezuBeeBranchPositions->CountFilledSlots() == 0) _doneForTraceHaven = true;
        if (s == 3) {
            // No further chase follows this one, so the rest of the party can no longer be picked
            // up. The other durur jump off while this one lands and runs.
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
    // The puzzle's own animations win; the shared set of the module base is used just when there
    // are none.
    if (_ravezuCustomAnimations) return _ravezuCustomAnimations;
    return ModuleControllerBase::CustomAnimationData;
}

// The animation set is chosen by the durur's feet: feet 3 gives "ravezu_custom_tank". A missing
// durur or record falls back to feet 0, "ravezu_custom_boots". The callback is handed to the
// animation update, and the next stage of the chase hangs on it.
void RavezuController::RunDururAnimation(DururController* durur, const std::string& animation,
                                         std::function<void()> then) {
    auto sync = CustomDururAnimationSync::Create();
    sync->SetSyncedDururController(durur);
    const auto record = durur ? durur->DururData() : nullptr;
    const int feet = record ? record->feet() : 0;
    sync->LoadDataForAnimation(AnimationData(), std::string("ravezu_custom_") + Durur::GetDururTraitName(3, feet),
                               animation, true);
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, kFps, std::move(then));
}

// The Wumbelin's counterpart of RunDururAnimation. It picks the set by feet in the same way, but
// with the Wumbelin's own trait names and another prefix.
void RavezuController::RunWumbelinAnimation(WumbelinController* wc, const std::string& animation,
                                            std::function<void()> then) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(wc);
    const auto record = wc ? wc->Data() : nullptr;
    const std::string set =
        "wbn_ravezu_" + Wumbelin::GetTraitName(WumbelinAttributes::FEET, record ? record->feet() : 0);
    sync->LoadDataForAnimation(set, animation, true, AnimationData());
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, kFps, std::move(then));
}

// Position -1 means a jump from the platform or cliff. Branch positions count from 0 and the
// animation names from 1, so position 0 plays "jumpOffBranch_slot1".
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
    // The landing starts from a fixed spot, not from where the jump left the durur. Without that
    // marker it lands where it is.
    if (_dururDropStart) durur->transform()->SetPosition(_dururDropStart->transform()->position());
    RunDururAnimation(durur, "land", [this] { DoGroundChase(); });
}

// Differs from PlayLanding in what follows: the chase that ends the level instead of the one round
// the tree or into the queue.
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
    // The notice is over, so from now on a drop on the path can be accepted as the waiting
    // creature.
    isPlayingRavezUound = false;
    for (MultipartBodyController* body :
         {static_cast<MultipartBodyController*>(w), static_cast<MultipartBodyController*>(d)}) {
        body->LastSlot(-1);
        body->Speed(kRunSpeed);
        // Both bodies begin without old handlers, because each leg of the chase is started by the
        // end of the one before it.
        body->ClearOnTweenCompleteEvent();
    }
    w->SetSortingLayer(kMidground, false);
    w->SetSortingOrder(2, false);
    d->SetSortingLayer(kMidground, false);
    d->SetSortingOrder(3, false);
    // Decides the route. With an empty queue the pair runs round the tree. With somebody in it
    // they skip the tree and join directly, after the queue has shifted to make room.
    const bool queueHoldsAnyone = _wbnChaseEndDestination && _wbnChaseEndDestination->CountFilledSlots() > 0;
    if (queueHoldsAnyone) {
        shiftPending_ = true;
        dururWaitsForShift_ = false;
        w->wumbelinTweenComplete.Add([this] {
            // The shift comes before the Wumbelin takes its slot, so that the newcomer is not
            // moved along with those already queued.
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
    // The clamp keeps the index inside the five walking sounds; an unset trait of -1 uses entry 0,
    // as does a missing record.
    const std::size_t feet = record ? static_cast<std::size_t>(std::clamp(record->feet(), 0, 4)) : 0;
    PlayWalkingSound(_ravezuWalkingSFX[feet].first);
}

// Runs the legs to the tree and then behind it. Each handler clears the event and adds the next
// one before it starts the next walk, so one arrival advances the route by one leg. Creatures are
// read again from the members at every step, since they may be gone by then.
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
            // Drops the Wumbelin's order from 2 to 0 once it is behind the tree. It then stays
            // there, as the durur's arrival starts the next stage.
            if (WumbelinController* behind = _currentWumbelin.get()) behind->SetSortingOrder(0, false);
        });
        WalkToNextSlot(_wbnMoveBehindTreeGroup.get(), wc);
    });
    WalkToNextSlot(_wbnMoveToTreeGroup.get(), w);
}

// Takes the same legs as TreeRouteWumbelin through the durur's own groups, but its last arrival
// also calls SpinBehindTree for both.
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
    // Both are hidden while the blur stands in for the run round the trunk; reappear makes them
    // active again.
    w->gameObject()->SetActive(false);
    d->gameObject()->SetActive(false);
    PlayWalkingSound(kTreeSpin);
    auto reappear = [this] {
        // Read again because the blur takes time and either creature may have gone meanwhile; then
        // neither is brought back here.
        WumbelinController* wc = _currentWumbelin.get();
        DururController* dc = _currentDurur.get();
        if (!wc || !dc) return;
        for (MultipartBodyController* body :
             {static_cast<MultipartBodyController*>(wc), static_cast<MultipartBodyController*>(dc)}) {
            // A Wumbelin still on its way behind the trunk would refuse the walk into the queue.
            if (body->Walking()) body->StopTweening();
            body->gameObject()->SetActive(true);
            // Clears the slot and the chase's temporary layer and order, including the 0 set
            // behind the tree, before the walk to the queue.
            body->LastSlot(-1);
            body->ReturnToDefaultSortLayer();
            body->ReturnToDefaultSortOrder();
        }
        // Seats both in front of the tree and snaps them there, so they come out on the near side
        // instead of where they vanished. A missing group leaves its creature in place.
        for (auto [group, body] :
             {std::pair{_wbnMoveForwardTreeGroup.get(), static_cast<MultipartBodyController*>(wc)},
              std::pair{_ravezuMoveForwardTreeGroup.get(), static_cast<MultipartBodyController*>(dc)}})
            if (group) {
                group->AddToNextAvailable(body);
                group->SnapIntoPosition(body);
            }
        FinishChaseWumbelin();
        FinishChaseDurur();
    };
    // Without a blur the pair reappears at once, so the chase still reaches the queue.
    if (RavezuChaseBlurController* blur = _blurController.get())
        blur->PlayBlur(reappear);
    else
        reappear();
}

}  // namespace wbn
