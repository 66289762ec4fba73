// Zeru'r Aved's play: drops onto tiles, into the abyss and elsewhere; the
// wrong-tile sequence (fall through, pop up on an own tile, a peg of the gate,
// the crash after the last peg) and the abyss sequence (fall, come back down,
// sit up).
#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinSoundController.h"
#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"
#include "puzzles/zerur_aved/GateAnimationController.h"
#include "puzzles/zerur_aved/PossibleTiles.h"
#include "puzzles/zerur_aved/TileAnimationController.h"
#include "puzzles/zerur_aved/TileMarker.h"
#include "puzzles/zerur_aved/ZerurAvedController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

// Shared by both halves of the abyss fall. The cubic ease starts slowly: halfway through the 0.5 s
// only an eighth of the way is covered, 125 of ABYSS_DROP's 1000 units. The onComplete callback is
// what carries the sequence on to its next step.
TweenOptions CubicIn(float seconds, std::function<void()> onComplete) {
    TweenOptions o;
    o.time = seconds;
    o.ease = EaseType::EaseInCubic;
    o.onComplete = std::move(onComplete);
    return o;
}

}  // namespace

// ---- Dropping ----

void ZerurAvedController::OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) {
    PuzzleRecord drop = StartDropRecord(*wc);
    if (_sequenceRunning) {
        // Only one creature falls at a time: a drop that ends while another sequence runs goes home.
        DropOnNothing(wc, drop);
        return;
    }
    // A TileMarker on the target decides first, and the abyss is known only by its object's name.
    // Renaming that object in the scene would turn a fall into a plain DropElsewhere.
    TileMarker* tile = target ? target->GetComponent<TileMarker>() : nullptr;
    if (tile)
        DropOnTile(wc, *tile, target, drop);
    else if (target && target->gameObject()->name == ABYSS_TARGET_NAME)
        DropInAbyss(wc, drop);
    else if (target)
        DropElsewhere(wc, drop);
    else
        DropOnNothing(wc, drop);
}

// Moves the creature from the ledge group to the tile group before judging the drop. Both outcomes
// need that: RightTile counts who is still waiting and how many tiles are filled, and WrongTile
// starts the fall from the tile the creature was snapped onto.
void ZerurAvedController::DropOnTile(WumbelinController* wc, TileMarker& tile, DropTargetController* target,
                                     PuzzleRecord& drop) {
    EnableDragging(false);
    if (DestinationGroup* intro = _introDestinationGroup.get()) intro->Remove(wc);
    if (DestinationGroup* tiles = _tileDestinationGroup.get()) {
        tiles->AddToSlot(wc, tile.index);
        tiles->SnapIntoPosition(wc);
    }
    wc->ReturnToDefaultSortLayer();
    // The creature has left the ledge group, so a later EnableDragging(true) does not reach it and
    // it stays fixed on its tile.
    wc->Draggable(false);
    drop.Location(tile.traceHavenLocationID).Send();
    const PossibleTiles* possible = wc->GetComponent<PossibleTiles>();
    // A creature without a PossibleTiles component owns nothing, so any tile is wrong for it.
    if (possible && possible->Holds(tile.index))
        RightTile(wc, tile, target);
    else
        WrongTile(wc, tile);
}

// Used for a right drop and after a pop-up alike, so a creature stands on a tile the same way by
// either path. A FRONT pose also turns idling off; other poses leave it as it was.
void ZerurAvedController::StandOnTile(WumbelinController& wc, const TileMarker& tile) {
    wc.SetOrientation(tile.orientation);
    wc.PlayAnimation(tile.pose, false);
    if (tile.pose == WumbelinAnimations::FRONT) wc.IdleAllowed(false);
}

void ZerurAvedController::EnableArrowForFirstOnTiles() {
    DestinationGroup* tiles = _tileDestinationGroup.get();
    // Meant to be called just after a placement: a count of 1 then means this creature was the
    // first, and with a second one on the floor nothing happens here.
    if (tiles && tiles->CountFilledSlots() == 1) EnableLeaveArrow(true);
}

void ZerurAvedController::RightTile(WumbelinController* wc, TileMarker& tile, DropTargetController* target) {
    EnableArrowForFirstOnTiles();
    EnableDragging(true);
    StandOnTile(*wc, tile);
    // The tile is taken, so it stops accepting drops; otherwise a second creature could be dropped
    // into the same slot.
    if (target) target->DropEnabled(false);
    AcceptedRecord(*wc, static_cast<int>(WBNLogLocation::PUZZLE_START_AREA), tile.traceHavenLocationID).Send();
    // DropOnTile has already taken this creature off the ledge. If it was the last one waiting,
    // the count is 0 here and the whole floor celebrates instead of one creature jumping.
    if (WaitingCount() > 0) {
        StartCoroutine(OneWumbelinCelebrate(wc, &tile));
        return;
    }
    if (MainController* shell = MainController::Instance()) shell->PlayNarratorSucceed();
    if (CelebrationController* celebration = CelebrationController::Instance())
        if (DestinationGroup* tiles = _tileDestinationGroup.get())
            celebration->DoCelebration(tiles->GetControllersForAll(), false, 0.15f, 0.4f);
}

// Takes Refs and asks them again after the half second instead of keeping raw pointers across the
// wait. Afterwards the jump gives way to the tile's pose.
Routine ZerurAvedController::OneWumbelinCelebrate(Ref<WumbelinController> wc, Ref<TileMarker> tile) {
    if (WumbelinController* w = wc.get()) w->PlayAnimation(WumbelinAnimations::JUMP, false);
    co_await Seconds(CELEBRATE_DELAY);
    if (WumbelinController* w = wc.get())
        if (TileMarker* t = tile.get()) w->PlayAnimation(t->pose, false);
}

// Chooses the pop-up tile and sends the records before anything moves, then starts a chain of
// callbacks: fall, pop-up, gate, EndSequence. _animatingWumbelin, _popUpSlotIndex and
// _popUpTileMarker carry the choice through that chain, and _sequenceRunning keeps a second drop
// from overwriting them.
void ZerurAvedController::WrongTile(WumbelinController* wc, TileMarker& tile) {
    _animatingWumbelin = wc;
    _sequenceRunning = true;
    DestinationGroup* tiles = _tileDestinationGroup.get();
    const PossibleTiles* possible = wc->GetComponent<PossibleTiles>();
    // Keeps the creature's own tiles that nobody stands on. With a run of 4, 5 and 6 and a
    // creature on 5, the choice is between 4 and 6, and one of them is drawn at random.
    const std::vector<int> free =
        FreeTiles(possible ? possible->tiles : std::vector<int>{},
                  [tiles](int t) { return tiles && tiles->SlotIsOccupied(t); });
    _popUpSlotIndex = free.empty() ? -1 : ListEx::GetRandomElement(free);
    TileMarker* popUp = free.empty() ? nullptr : Tile(_popUpSlotIndex);
    const std::string reason = GetMismatchStringForTile(tile, *wc);
    if (!popUp) {
        // Cannot happen while every creature's run is its own: said loudly, and the creature goes
        // back to the ledge rather than onto somebody else's tile.
        Log::Error("Zeru'r Aved found no free tile of its own for " + wc->Data()->ToTraceHavenString() +
                   "; it goes back to the ledge");
        RejectedRecord(*wc, static_cast<int>(WBNLogLocation::PUZZLE_START_AREA), tile.traceHavenLocationID, reason)
            .Send();
        if (tiles) tiles->Remove(wc);
        if (DestinationGroup* intro = _introDestinationGroup.get()) {
            intro->AddToNextAvailable(wc);
            intro->SnapIntoPosition(wc);
        }
        // Called once the creature is back in the ledge group, so that EnableDragging reaches it
        // and undoes the Draggable(false) from DropOnTile. No peg is charged on this path, because
        // the count goes up in GateAnimationComplete.
        EndSequence();
        return;
    }
    _popUpTileMarker = popUp;
    // The slot is not filled until the pop-up starts, so the tile is closed to drops already now.
    // The wrong tile keeps accepting drops, since the creature is about to leave it.
    if (auto* popUpTarget = popUp->GetComponent<DropTargetController>()) popUpTarget->DropEnabled(false);
    RejectedRecord(*wc, static_cast<int>(WBNLogLocation::PUZZLE_START_AREA), tile.traceHavenLocationID, reason).Send();
    Record(WBNLogEventType::OBJECT_PLACED_IN_CORRECT_LOCATION)
        .Creature(*wc)
        .Location(popUp->traceHavenLocationID)
        .Cohort(*wc)
        .Send();
    // Without a floor clip the chain goes straight on, so the creature still changes tiles and the
    // peg is still charged.
    if (TileAnimationController* floor = _tilesAnimation.get())
        floor->PlayWumbelinFallThrough(tile.index, wc, [this] { FallThroughAnimationComplete(); });
    else
        FallThroughAnimationComplete();
}

// The creature is not removed from the ledge group, so its place there stays its own and
// SendBackHome can bring it back later. The recovery is recorded here, before the fall is played.
void ZerurAvedController::DropInAbyss(WumbelinController* wc, PuzzleRecord& drop) {
    EnableDragging(false);
    _animatingWumbelin = wc;
    _sequenceRunning = true;
    drop.Location(WBNLogLocation::OFF_THE_LEDGE).Send();
    Record(WBNLogEventType::OBJECT_RECOVERED)
        .Creature(*wc)
        .Location(WBNLogLocation::PUZZLE_START_AREA)
        .Cohort(*wc)
        .Send();
    DropIntoAbyss();
}

// For a target that is neither tile nor abyss. Unlike DropOnNothing it does not call SendBackHome;
// it sorts the ledge again by depth and puts the creature back in its waiting pose.
void ZerurAvedController::DropElsewhere(WumbelinController* wc, PuzzleRecord& drop) {
    wc->ReturnToDefaultSortLayer();
    if (DestinationGroup* intro = _introDestinationGroup.get()) intro->DepthSortOccupants();
    wc->SetOrientation(Orient::RIGHT);
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    drop.Location(WBNLogLocation::PUZZLE_START_AREA).Send();
}

void ZerurAvedController::DropOnNothing(WumbelinController* wc, PuzzleRecord& drop) {
    DestinationGroup* intro = _introDestinationGroup.get();
    // Only a creature that still belongs to the ledge is sent home and posed; for any other, just
    // the record goes out.
    if (intro && intro->Contains(wc)) {
        wc->SendBackHome();
        wc->ReturnToDefaultSortLayer();
        wc->ReturnToDefaultSortOrder();
        wc->SetOrientation(Orient::RIGHT);
        wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    }
    drop.Location(WBNLogLocation::PUZZLE_START_AREA).Send();
}

// ---- The wrong-tile sequence ----

void ZerurAvedController::FallThroughAnimationComplete() { StartCoroutine("DoPopUpAnimation", DoPopUpAnimation()); }

Routine ZerurAvedController::DoPopUpAnimation() {
    co_await Seconds(POP_UP_DELAY);
    WumbelinController* wc = _animatingWumbelin.get();
    DestinationGroup* tiles = _tileDestinationGroup.get();
    if (!wc || !tiles) co_return;
    // Leaving the wrong tile's slot frees it for its owners. The snap has to come before
    // PlayWumbelinPopUp, which plays from where the creature stands.
    tiles->Remove(wc);
    tiles->AddToSlot(wc, _popUpSlotIndex);
    tiles->SnapIntoPosition(wc);
    if (TileAnimationController* floor = _tilesAnimation.get()) {
        // Under the floor until the clip says it is above its tile.
        floor->SinkBelowFloor(*wc);
        floor->PlayWumbelinPopUp(_popUpSlotIndex, wc, [this] { PopUpAnimationComplete(); });
    } else {
        PopUpAnimationComplete();
    }
}

void ZerurAvedController::PopUpAnimationComplete() {
    if (WumbelinController* wc = _animatingWumbelin.get()) {
        // Repeats what the clip's rise event does. The callback also comes when the recording or a
        // label is missing, and without this line the creature would then stay drawn below the
        // floor.
        TileAnimationController::RiseAboveFloor(*wc);
        if (TileMarker* tile = _popUpTileMarker.get()) StandOnTile(*wc, *tile);
    }
    StartCoroutine("DoGateAnimation", DoGateAnimation());
}

Routine ZerurAvedController::DoGateAnimation() {
    co_await Seconds(GATE_DELAY);
    // The count is passed before it goes up, so the first mistake plays the gate animation for 0.
    if (GateAnimationController* gate = _gateAnimation.get())
        gate->PlayGateAnimation(_mistakeCount, [this] { GateAnimationComplete(); });
    else
        GateAnimationComplete();
}

void ZerurAvedController::GateAnimationComplete() {
    // Has to precede EndSequence, which asks GateCrashed through DraggingAllowed. At level 0 the
    // fourth mistake makes the count 4 of 4, so dragging stays off; counted later, the ledge would
    // become draggable again just before the crash.
    ++_mistakeCount;
    EndSequence();
    if (GateCrashed()) StartCoroutine("DoGateCrash", DoGateCrash());
    EnableArrowForFirstOnTiles();
}

void ZerurAvedController::EndSequence() {
    // Cleared before DraggingAllowed is asked, since that refuses while a sequence runs and
    // dragging would not come back. Clearing it also releases WalkOut, which waits for a fall
    // under way to finish.
    _sequenceRunning = false;
    _animatingWumbelin.reset();
    // Dragging comes back unless the gate has crashed or the party has begun to leave: a creature
    // put on a tile while the others walk out would be neither left behind nor taken along.
    if (DraggingAllowed()) EnableDragging(true);
}

Routine ZerurAvedController::DoGateCrash() {
    // Runs after EndSequence, so _sequenceRunning is already false during the crash; it is the
    // full mistake count that keeps dragging off.
    co_await Seconds(CRASH_DELAY);
    if (GateAnimationController* gate = _gateAnimation.get())
        gate->PlayGateCrash([this] { GateCrashComplete(); });
    else
        GateCrashComplete();
}

void ZerurAvedController::GateCrashComplete() {
    if (MainController* shell = MainController::Instance()) shell->PlayNarratorLose(Module::ZerurAved);
}

// ---- The abyss sequence ----

void ZerurAvedController::DropIntoAbyss() {
    WumbelinController* wc = _animatingWumbelin.get();
    if (!wc) return;
    // Idling stays off for the whole abyss sequence, until SitOnButt turns it on again.
    wc->IdleAllowed(false);
    wc->ShowSingleFrame(WumbelinAnimations::FLY);
    // Down into the chasm, behind the floor and the ledge.
    if (TileAnimationController* floor = _tilesAnimation.get()) floor->SinkBelowFloor(*wc);
    // The fall is measured from where the creature was let go: from a height of 200 it ends at
    // -800.
    const Vector3 at = wc->transform()->position();
    Tween::MoveTo(wc->gameObject(), at - Vector3(0, ABYSS_DROP, 0),
                  CubicIn(ABYSS_DROP_TIME, [this] { AbyssDropAnimationComplete(); }));
    WumbelinSoundController::PlaySound(wc, WumbelinSound::Scared);
}

void ZerurAvedController::AbyssDropAnimationComplete() {
    StartCoroutine("DoDropResetAnimation", DoDropResetAnimation());
}

Routine ZerurAvedController::DoDropResetAnimation() {
    co_await Seconds(ABYSS_RESET_DELAY);
    WumbelinController* wc = _animatingWumbelin.get();
    if (!wc) co_return;
    // Goes home first so that the ledge position can be read from the transform; the creature is
    // then lifted by ABYSS_DROP and falls back onto it. With home at 120 it starts from 1120. The
    // layer and order are reset because the pick-up and SinkBelowFloor had changed how it is
    // drawn.
    wc->SendBackHome();
    wc->ReturnToDefaultSortLayer();
    wc->ReturnToDefaultSortOrder();
    const Vector3 home = wc->transform()->position();
    wc->transform()->SetPosition(home + Vector3(0, ABYSS_DROP, 0));
    wc->SetOrientation(Orient::RIGHT);
    Tween::MoveTo(wc->gameObject(), home, CubicIn(ABYSS_DROP_TIME, [this] { DropResetAnimationComplete(); }));
}

void ZerurAvedController::DropResetAnimationComplete() { StartCoroutine("SitOnButt", SitOnButt()); }

Routine ZerurAvedController::SitOnButt() {
    WumbelinController* wc = _animatingWumbelin.get();
    if (wc) {
        wc->PlayAnimation(WumbelinAnimations::FALL_ON_BUTT, false);
        WumbelinSoundController::PlaySound(wc, WumbelinSound::Ouch);
    }
    co_await Seconds(SIT_ON_BUTT_TIME);
    if (WumbelinController* w = _animatingWumbelin.get()) {
        w->PlayAnimation(WumbelinAnimations::FRONT34, false);
        w->IdleAllowed(true);
    }
    // Outside the check on purpose of order: even if the creature is gone after the wait, the
    // sequence ends and the others can be dragged again.
    EndSequence();
}

}  // namespace wbn
