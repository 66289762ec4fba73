// Zodidivo Zavidi's play: judging the creatures that wait on the bridges,
// their crossings and throws back, the collapse and the celebrations.
#include <vector>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/object/Random.h"
#include "puzzles/zodidivo_zavidi/BridgeAnimationController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

// One bridge's half of the puzzle, built afresh on each call. waiting, crossing and returning
// point at the controller's own fields, so a reset through a const Side changes the controller.
// Callbacks that run later carry the bool upper and build the Side again rather than keep these
// raw pointers.
struct ZodidivoZavidiController::Side {
    bool upper;
    Gatekeeper* face;
    DestinationGroup* holding;
    DestinationGroup* exit;
    DropTargetController* zone;
    BridgeAnimationController* bridge;
    Ref<WumbelinController>* waiting;
    Ref<WumbelinController>* crossing;
    Ref<WumbelinController>* returning;
    WBNLogLocation path;
    WBNLogLocation holdingArea;
};

ZodidivoZavidiController::Side ZodidivoZavidiController::UpperSide() {
    return {true,
            &_upperFace,
            _upperBridgeFailureDestinationGroup.get(),
            _upperExitDestinationGroup.get(),
            _upperBridgeDropTarget.get(),
            _upperBridgeAnimationController.get(),
            &_upperBridgeWumbelinWaiting,
            &_upperBridgeWumbelinCrossing,
            &_upperBridgeWumbelinReturning,
            WBNLogLocation::PATH1,
            WBNLogLocation::PATH1_HOLDING_AREA};
}

ZodidivoZavidiController::Side ZodidivoZavidiController::LowerSide() {
    return {false,
            &_lowerFace,
            _lowerBridgeFailureDestinationGroup.get(),
            _lowerExitDestinationGroup.get(),
            _lowerBridgeDropTarget.get(),
            _lowerBridgeAnimationController.get(),
            &_lowerBridgeWumbelinWaiting,
            &_lowerBridgeWumbelinCrossing,
            &_lowerBridgeWumbelinReturning,
            WBNLogLocation::PATH2,
            WBNLogLocation::PATH2_HOLDING_AREA};
}

// The upper bridge is asked first; null when nobody crosses. A creature being thrown back counts
// as crossing too, since Judge sets the field for both outcomes.
WumbelinController* ZodidivoZavidiController::Crossing() const {
    return _upperBridgeWumbelinCrossing ? _upperBridgeWumbelinCrossing.get() : _lowerBridgeWumbelinCrossing.get();
}

bool ZodidivoZavidiController::AnyoneCrossing() const {
    return _upperBridgeWumbelinCrossing || _lowerBridgeWumbelinCrossing;
}

bool ZodidivoZavidiController::ClipPlaying(const Ref<BridgeAnimationController>& bridge) const {
    return bridge && bridge->AnimationRunning();
}

// ---- The per-frame step ----

bool ZodidivoZavidiController::PuzzleUpdate() {
    // _bridgeCollapsed keeps this from running a second time, as _attempts stays at the limit
    // afterwards.
    if (_attempts >= MAX_ATTEMPTS && !_bridgeCollapsed && !ClipPlaying(_upperBridgeAnimationController) &&
        !ClipPlaying(_lowerBridgeAnimationController))
        Collapse();
    if (_bridgeCollapsed) return false;
    // A running upper clip ends the step here, so the lower bridge's judging and the success check
    // wait for it as well. The lower clip holds back only its own bridge, further down.
    if (ClipPlaying(_upperBridgeAnimationController)) return true;
    // With the last peg gone the collapse comes first: nobody is sent onto a falling bridge.
    const bool mayJudge = _attempts < MAX_ATTEMPTS && !AnyoneCrossing();
    if (mayJudge && _upperBridgeWumbelinWaiting) {
        Judge(UpperSide());
        return false;
    }
    if (mayJudge && !ClipPlaying(_lowerBridgeAnimationController) && _lowerBridgeWumbelinWaiting) {
        Judge(LowerSide());
        return false;
    }
    // The count above zero keeps an empty party, where 0 == 0, from passing as a success.
    // _successPlayed limits this to one time and also stops the chance celebrations in
    // OnExitWalkEnded.
    if (!_successPlayed && _wumbelinCount > 0 && _wumbelinsCrossed == _wumbelinCount) {
        if (MainController* shell = MainController::Instance()) shell->PlayNarratorSucceed();
        Celebrate(false, 0.15f, 0.4f);
        _successPlayed = true;
    }
    return true;
}

// Runs once, from PuzzleUpdate. The narrator's losing line hangs on the lower bridge's clip alone,
// so that two falling bridges do not speak it twice.
void ZodidivoZavidiController::Collapse() {
    if (auto* upper = _upperBridgeAnimationController.get()) upper->PlayBridgesCollapseAnimation(nullptr);
    if (auto* lower = _lowerBridgeAnimationController.get())
        lower->PlayBridgesCollapseAnimation([] {
            if (MainController* shell = MainController::Instance()) shell->PlayNarratorLose(Module::ZodidivoZavidi);
        });
    for (const Side& side : {UpperSide(), LowerSide()}) {
        if (side.zone) side.zone->DropEnabled(false);
        // Whoever still waits on a zone is not left standing at a fallen bridge.
        if (WumbelinController* waiting = side.waiting->get())
            if (DestinationGroup* home = GroupHolding(waiting)) home->OneWumbelinMoveIntoPosition(waiting, -1);
        side.waiting->reset();
    }
    // The exit groups are left out: whoever is there has already been made undraggable by Judge.
    for (DestinationGroup* g : {_introDestinationGroup.get(), _upperBridgeFailureDestinationGroup.get(),
                                _lowerBridgeFailureDestinationGroup.get()})
        if (g) g->SetAllDraggable(false);
    // From here DraggingAllowed() is false, so a creature still walking back to its holding slot
    // is not made draggable when it arrives.
    _bridgeCollapsed = true;
}

// ---- Judging ----

void ZodidivoZavidiController::Judge(const Side& side) {
    // A copy of the reference, because side.waiting is reset below while the creature is still
    // needed.
    Ref<WumbelinController> wc = *side.waiting;
    // The creature may come from the start group or from either holding area, so it is taken out
    // of all three. This has to precede the verdict: Reject puts it into a holding group, and a
    // later removal would undo that.
    for (DestinationGroup* g : {_introDestinationGroup.get(), _upperBridgeFailureDestinationGroup.get(),
                                _lowerBridgeFailureDestinationGroup.get()})
        if (g) g->Remove(wc.get());
    wc->Draggable(false);
    if (side.face->CheckWumbelin(*wc->Data()))
        Accept(side, wc.get());
    else
        Reject(side, wc.get());
    *side.crossing = wc;
    side.waiting->reset();
    // The zone was off while its creature waited; the next one may now be dropped, though mayJudge
    // holds its verdict back until this crossing is over.
    if (side.zone) side.zone->DropEnabled(true);
}

// Takes the exit slot at once but leaves the walk to it for OnCrossingEnded, when the clip has let
// go of the creature.
void ZodidivoZavidiController::Accept(const Side& side, WumbelinController* wc) {
    wc->LastSlot(-1);
    if (side.exit) side.exit->AddToNextAvailable(wc);
    // Marked as walking while the recording carries it, so that no slot walk (the party's walk-out)
    // takes hold of it before it is across.
    wc->Walking(true);
    // The callback holds a reference and tests it when the clip ends, so a creature that is gone
    // by then is skipped.
    Ref<WumbelinController> ref = wc;
    const bool upper = side.upper;
    auto done = [this, upper, ref] { OnCrossingEnded(upper, ref); };
    if (upper)
        side.bridge->PlayUpperBridgeWumbelinCrossAnimation(wc, done);
    else
        side.bridge->PlayLowerBridgeWumbelinCrossAnimation(wc, done);
    AcceptedRecord(*wc, static_cast<int>(side.path), static_cast<int>(WBNLogLocation::PUZZLE_EXIT_AREA)).Send();
}

// The counter goes up first because its new value picks the peg: the first mistake plays peg 1,
// the sixth peg 6. That sixth one equals MAX_ATTEMPTS, so PuzzleUpdate stops judging and collapses
// the bridges once both clips have ended.
void ZodidivoZavidiController::Reject(const Side& side, WumbelinController* wc) {
    ++_attempts;
    side.bridge->ClearSyncedWumbelin();
    side.bridge->SyncWumbelinToBridge(wc);
    Ref<WumbelinController> ref = wc;
    const bool upper = side.upper;
    auto thrown = [this, upper, ref] { OnThrownBack(upper, ref); };
    BridgeAnimationController* upperBridge = _upperBridgeAnimationController.get();
    BridgeAnimationController* lowerBridge = _lowerBridgeAnimationController.get();
    // Both bridges play the peg clip, as they share the counter, but only the one with the
    // creature gets the callback. OnThrownBack therefore runs once for each mistake.
    if (upper) {
        upperBridge->PlayFace2PegAnimation(_attempts, thrown);
        if (lowerBridge) lowerBridge->PlayFace2PegAnimation(_attempts, nullptr);
    } else {
        if (upperBridge) upperBridge->PlayFace1PegAnimation(_attempts, nullptr);
        lowerBridge->PlayFace1PegAnimation(_attempts, thrown);
    }
    // The slot in the holding area is taken now; the walk into it starts in OnThrownBack.
    if (side.holding) side.holding->AddToNextAvailable(wc);
    Record(WBNLogEventType::OBJECT_MOVE_REJECTED)
        .Creature(*wc)
        .PreviousLocation(side.path)
        .Location(side.holdingArea)
        .Reason(side.face->GetMismatchString(*wc->Data()))
        .Cohort(*wc)
        .Send();
}

// ---- After a crossing ----

void ZodidivoZavidiController::OnCrossingEnded(bool upper, Ref<WumbelinController> ref) {
    const Side side = upper ? UpperSide() : LowerSide();
    // The bridge is freed and the crossing counted before the creature is looked at, so a missing
    // creature can neither block the next verdict nor keep the success check from being met.
    side.crossing->reset();
    if (side.bridge) side.bridge->ClearSyncedWumbelin();
    ++_wumbelinsCrossed;
    EnableLeaveArrow(true);
    WumbelinController* wc = ref.get();
    if (!wc) return;
    AnimationEndRecord(*wc, static_cast<int>(WBNLogLocation::PUZZLE_EXIT_AREA)).Send();
    // Ends the mark set in Accept, so that slot walks can take hold of the creature again.
    wc->Walking(false);
    wc->ReturnToDefaultSortLayer();
    if (upper) {
        WalkIntoExitSlot(wc, true);
        return;
    }
    // Up from the lower bridge's landing to the far side's path first, at the depth it has.
    const Vector3 here = wc->transform()->position();
    // Added before the tween starts, so the end of this first leg leads on into WalkIntoExitSlot.
    wc->wumbelinTweenComplete.Add([this, ref] {
        if (WumbelinController* w = ref.get()) WalkIntoExitSlot(w, false);
    });
    wc->TweenAlongPath({here, Vector3(LOWER_FAR_SIDE.x, LOWER_FAR_SIDE.y, here.z)}, -1, -1);
}

// Repeats itself through the tween's end event: each finished leg calls it again, the group is
// chosen anew, and the chain ends when OneWumbelinMoveIntoPosition reports no further walk. A
// party setting off in the middle of a leg is thus picked up at the next one.
void ZodidivoZavidiController::WalkIntoExitSlot(WumbelinController* wc, bool upper) {
    // Walks on until it stands in the slot of the group that holds it now: its exit group, or the
    // walk-out's group once the party has set off.
    wc->ClearOnTweenCompleteEvent();
    DestinationGroup* out = _offscreenExitDestinationGroup.get();
    DestinationGroup* group =
        out && out->Contains(wc) ? out : (upper ? _upperExitDestinationGroup.get() : _lowerExitDestinationGroup.get());
    Ref<WumbelinController> ref = wc;
    wc->wumbelinTweenComplete.Add([this, ref, upper] {
        if (WumbelinController* w = ref.get()) WalkIntoExitSlot(w, upper);
    });
    if (!group || !group->OneWumbelinMoveIntoPosition(wc, -1)) OnExitWalkEnded(wc);
}

void ZodidivoZavidiController::OnExitWalkEnded(WumbelinController* wc) {
    wc->ClearOnTweenCompleteEvent();
    wc->SetOrientation(Orient::RIGHT);
    // The random draw comes before the _successPlayed test, so the generator advances by one value
    // for each arrival even after the success has played.
    if (Random::value() < CELEBRATE_CHANCE && !_successPlayed) Celebrate(true, 0.15f, 0.15f);
}

void ZodidivoZavidiController::Celebrate(bool playSFX, float minPause, float maxPause) {
    CelebrationController* celebration = CelebrationController::Instance();
    if (!celebration) return;
    std::vector<MultipartBodyController*> bodies;
    for (DestinationGroup* g : {_lowerExitDestinationGroup.get(), _upperExitDestinationGroup.get()})
        if (g)
            for (MultipartBodyController* b : g->GetControllersForAll()) bodies.push_back(b);
    celebration->DoCelebration(bodies, playSFX, minPause, maxPause);
}

// ---- After a throw back ----

void ZodidivoZavidiController::OnThrownBack(bool upper, Ref<WumbelinController> ref) {
    const Side side = upper ? UpperSide() : LowerSide();
    // Cleared before the walk back begins, so another creature can be judged while this one is
    // still on its way to its slot.
    side.crossing->reset();
    if (side.bridge) side.bridge->ClearSyncedWumbelin();
    WumbelinController* wc = ref.get();
    if (!wc) return;
    AnimationEndRecord(*wc, static_cast<int>(side.holdingArea)).Send();
    *side.returning = wc;
    wc->LastSlot(-1);
    wc->ClearOnTweenCompleteEvent();
    // Shared by two routes: the end of the walk, or the direct call below when no walk starts.
    // Either way the creature's dragging state and sort layer are restored and the returning field
    // is emptied.
    auto arrived = [this, ref, upper] {
        const Side s = upper ? UpperSide() : LowerSide();
        if (WumbelinController* w = ref.get()) {
            w->ClearOnTweenCompleteEvent();
            w->SetOrientation(Orient::RIGHT);
            // Not after the collapse or once the party leaves: nobody may be picked up then.
            w->Draggable(DraggingAllowed());
            w->ReturnToDefaultSortLayer();
        }
        s.returning->reset();
    };
    wc->wumbelinTweenComplete.Add(arrived);
    if (!side.holding || !side.holding->OneWumbelinMoveIntoPosition(wc, -1)) arrived();
}

}  // namespace wbn
