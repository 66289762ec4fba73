// Level 0's (and level 1's) drags: a waiting Wumbelin onto the left platform, back into the line
// or elsewhere in it, and a wall shard onto the right platform or back to the wall.
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "puzzles/vivire_dirodiz/MirrorDropTarget.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetCollection.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel0.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSoundController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"

namespace wbn {

using namespace platform;

namespace {

// The places a drag can start from or end at, as the plain ints the pickup fields and log helpers
// carry.
constexpr int kLeftPlatform = static_cast<int>(WBNLogLocation::WUMBELIN1_HOLDING_AREA);
constexpr int kWaitingLine = static_cast<int>(WBNLogLocation::WALL_OF_WUMBELINS);
constexpr int kRightPlatform = static_cast<int>(WBNLogLocation::IMAGE1_LOCATION);
constexpr int kWall = static_cast<int>(WBNLogLocation::WALL_OF_FILTERS);

// True when the side finds the target at index 0 or higher; a missing side owns no target.
bool IsTargetOf(const MirrorDropTargetController* side, const DropTargetController* target) {
    return side && side->GetIndexOfDropTarget(dynamic_cast<const MirrorDropTarget*>(target)) >= 0;
}

}  // namespace

// ---- A Wumbelin ----

void MirrorLevel0::OnWumbelinPickedUp(WumbelinController* view) {
    if (!view) return;
    DestinationGroup* left = _leftDroppedGroup.get();
    // Read before the view is removed from its group below; afterwards a Wumbelin lifted off the
    // platform would be logged as coming from the waiting line.
    _traceHavenPickupLocation = left && left->Contains(view) ? kLeftPlatform : kWaitingLine;
    view->MoveToDragLayer(true);
    view->PlayAnimation(WumbelinAnimations::DANGLE, true);
    if (left) left->Remove(view);
    if (DestinationGroup* intro = _wbnIntroDestinationGroup.get()) intro->Remove(view);
    if (MirrorShard* reflection = _leftReflectionShard.get()) reflection->ClearDataPlatform(nullptr, true);
    if (MirrorDropTargetController* targets = _leftDropTargets.get()) {
        // Counted after the removal, so lifting the Wumbelin off the platform leaves it empty and
        // open for the same one to be put back. If another still stands there the count is 1 and
        // the target stays closed.
        targets->SetCurrentEnabled(!left || left->CountFilledSlots() == 0);
        targets->TurnOnTargetVisual();
    }
    // While a Wumbelin is in hand the shard side takes no drop; OnShardPickedUp does the reverse
    // and decides anew whether the right side is open.
    if (MirrorDropTargetController* targets = _rightDropTargets.get()) targets->SetCurrentEnabled(false);
    Record(WBNLogEventType::LIFT_OBJECT).Creature(*view).Location(_traceHavenPickupLocation).Cohort(*view).Position(*view).Send();
}

// Ends a drag in one of three ways: back into the line through a rearrange target, onto the left
// platform, or returned by ReturnDroppedWumbelin. Each way writes one drop record.
void MirrorLevel0::OnWumbelinDropped(WumbelinController* view, DropTargetController* target) {
    if (!view) return;
    if (MirrorDropTargetController* targets = _leftDropTargets.get()) targets->TurnOffTargetsVisual();
    DestinationGroup* intro = _wbnIntroDestinationGroup.get();
    // Rearrange targets are known by their object's name, so renaming that object in the scene
    // would send these drops to the return branch.
    if (target && target->DropEnabled() && target->gameObject()->name == REARRANGE_TARGET) {
        Transform* t = view->transform();
        // Takes just the height from the target; x and z stay where the finger left them until the
        // slot is assigned.
        t->SetPosition({t->position().x, target->transform()->position().y, t->position().z});
        view->MoveToDragLayer(false);
        if (intro) {
            // The Wumbelin goes back to the slot it last held if that index still exists in the
            // group, otherwise to the next available one. With six slots, 5 is accepted while -1
            // and 6 are not.
            if (view->LastSlot() >= 0 && view->LastSlot() < intro->CountAllSlots())
                intro->AddToSlot(view, view->LastSlot());
            else
                intro->AddToNextAvailable(view);
            // Undoes the lock that DropOnLeftPlatform puts on the line, which matters when this
            // Wumbelin was lifted off the platform.
            intro->SetAllDraggable(true);
        }
        view->PlayAnimation(WumbelinAnimations::IDLE_BOP, false);
        DepthSortIntroGroup();
        LogWumbelinDropped(view, kWaitingLine);
        return;
    }
    if (target && target->DropEnabled() && IsTargetOf(_leftDropTargets.get(), target)) {
        DropOnLeftPlatform(view, target);
        LogWumbelinDropped(view, kLeftPlatform);
    } else {
        ReturnDroppedWumbelin(view);
        LogWumbelinDropped(view, kWaitingLine);
    }
    Validate();
}

// Seats the Wumbelin at the target's x and y with its own depth, then starts the beam. The
// reflection is filled in the beam's callback, so the picture appears later than the drop.
void MirrorLevel0::DropOnLeftPlatform(WumbelinController* view, DropTargetController* target) {
    const Vector3 at = target->transform()->position();
    view->transform()->SetPosition({at.x, at.y, view->transform()->position().z});
    view->MoveToDragLayer(false);
    view->SetOrientation(Orient::RIGHT);
    view->PlayAnimation(WumbelinAnimations::IDLE_BOP, false);
    if (DestinationGroup* left = _leftDroppedGroup.get()) left->AddToNextAvailable(view);
    // With the platform taken, the rest of the line cannot be lifted, which keeps the left group
    // at the single filled slot that Validate asks for.
    if (DestinationGroup* intro = _wbnIntroDestinationGroup.get()) intro->SetAllDraggable(false);
    Ref<WumbelinController> ref = view;
    PlayFaceBeam([this, ref] {
        WumbelinController* v = ref.get();
        // Taken off the platform during the beam: the machine shows nobody's picture.
        if (!v || !_leftDroppedGroup || !_leftDroppedGroup->Contains(v)) return;
        if (MirrorShard* reflection = _leftReflectionShard.get()) reflection->InitWithDataPlatform(v->Data(), true);
    });
    if (MirrorDropTargetController* targets = _leftDropTargets.get()) targets->SetCurrentEnabled(false);
}

// Uses up the pickup location: it is written as the previous location and then set to 0. Call it
// once per drop, after OnWumbelinPickedUp has set the field.
void MirrorLevel0::LogWumbelinDropped(WumbelinController* view, int location) {
    Record(WBNLogEventType::DROP_OBJECT)
        .Creature(*view)
        .Cohort(*view)
        .PreviousLocation(_traceHavenPickupLocation)
        .Location(location)
        .Position(*view)
        .Send();
    _traceHavenPickupLocation = 0;
}

// ---- A shard ----

void MirrorLevel0::LogShardRecord(WBNLogEventType type, MirrorShard* shard, int location, int previousLocation) {
    VivireDirodizController* puzzle = Puzzle();
    const Wumbelin& picture = *shard->Data();
    PuzzleRecord record = Record(type);
    record.Set("objectID", picture.ToTraceHavenString());
    // Counts the shards on the wall that share this picture, or 1 when there is no puzzle to ask.
    record.Set("instanceID", puzzle ? Wumbelin::CountDuplicates(picture, puzzle->MirrorShards()) : 1);
    const Vector2 at = shard->GetPreciseLocation();
    // A lift has no previous location, so that argument is ignored here and OnShardPickedUp passes
    // 0 for it. Other record types write both ends of the move.
    if (type == WBNLogEventType::LIFT_OBJECT) {
        record.Location(location).Set("Shard_X", static_cast<int>(at.x)).Set("Shard_Y", static_cast<int>(at.y));
    } else {
        record.PreviousLocation(previousLocation)
            .Set("Shard_X", static_cast<int>(at.x))
            .Set("Shard_Y", static_cast<int>(at.y))
            .Location(location);
    }
    record.Send();
}

void MirrorLevel0::OnShardPickedUp(MirrorShard* shard) {
    if (!shard) return;
    DestinationGroup* right = _rightDroppedGroup.get();
    // As with a Wumbelin, the origin has to be read before the shard is taken out of both groups.
    _traceHavenShardPickupLocation = right && right->Contains(shard) ? kRightPlatform : kWall;
    MirrorSoundController::PlayPickup();
    if (right) right->Remove(shard);
    if (DestinationGroup* wall = _shardIntroDestinationGroup.get()) wall->Remove(shard);
    shard->MoveToDragLayer(true);
    shard->FlattenImage();
    if (MirrorDropTargetController* targets = _rightDropTargets.get()) {
        // Runs after the removal, so a shard lifted off the platform can be dropped there again,
        // while a second shard is refused as long as one lies there.
        targets->SetCurrentEnabled(!right || right->CountFilledSlots() == 0);
        targets->TurnOnTargetVisual();
    }
    if (MirrorDropTargetController* targets = _leftDropTargets.get()) targets->SetCurrentEnabled(false);
    LogShardRecord(WBNLogEventType::LIFT_OBJECT, shard, _traceHavenShardPickupLocation, 0);
}

// Settles the shard first and logs afterwards, so the record has the final location and the
// shard's position at that moment. Validate comes last and sees the groups as the drop left them.
void MirrorLevel0::OnShardDropped(MirrorShard* shard, DropTargetController* target) {
    if (!shard) return;
    MirrorSoundController::PlayPickup();
    MirrorDropTargetController* targets = _rightDropTargets.get();
    if (targets) targets->TurnOffTargetsVisual();
    // The wall is the default; the platform branch below is the one place that changes it.
    int location = kWall;
    // Only the right platform takes a shard (the waiting line's targets are for Wumbelins).
    if (target && target->DropEnabled() && IsTargetOf(targets, target)) {
        shard->MoveToDragLayer(false);
        const Vector3 at = target->transform()->position();
        shard->transform()->SetPosition({at.x, at.y, shard->transform()->position().z});
        // The facing follows the sign of the target's horizontal scale: -1 gives LEFT, while 1 or
        // 0 gives RIGHT.
        shard->DropOnPlatform(target->transform()->localScale.x >= 0 ? Orient::RIGHT : Orient::LEFT);
        if (DestinationGroup* right = _rightDroppedGroup.get()) right->AddToNextAvailable(shard);
        // One shard on the platform locks those still on the wall, the counterpart of the lock on
        // the waiting line.
        if (DestinationGroup* wall = _shardIntroDestinationGroup.get()) wall->SetAllDraggable(false);
        if (targets) targets->SetCurrentEnabled(false);
        location = kRightPlatform;
    } else {
        ReturnDroppedShard(shard);
    }
    LogShardRecord(WBNLogEventType::DROP_OBJECT, shard, location, _traceHavenShardPickupLocation);
    // Cleared after the log call that reads it, so the next drag does not inherit an old origin.
    _traceHavenShardPickupLocation = 0;
    Validate();
}

}  // namespace wbn
