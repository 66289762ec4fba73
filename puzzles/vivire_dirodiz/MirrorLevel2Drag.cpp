// Level 2's (and level 3's) filter drags: off the wall or a stack, onto a stack between or around
// the filters there, or back to the wall, with the research records of every filter that moved.
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorDropTarget.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetCollection.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel2.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSoundController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"

namespace wbn {

using namespace platform;

namespace {
// A shard in neither stack reads as this location. That includes one being dragged, because the
// pickup takes it out of both stacks.
constexpr int kWall = static_cast<int>(WBNLogLocation::WALL_OF_FILTERS);
}

// The code is built from the shard's data and cycling attribute alone, so two shards with the same
// setting share one code. It names a kind of filter, not one object; the records add an instanceID
// beside it. A null shard gives an empty string.
std::string MirrorLevel2::GetTraceHavenFilterDescription(const MirrorShard* shard) {
    return shard ? mirror::FilterCode(*shard->Data(), shard->CyclingAttribute()) : "";
}

// Compares codes, not pointers, so the matched shard counts itself when it is in the list. If two
// of the six shards have one code, either of them gives 2. Null entries are skipped.
int MirrorLevel2::CountFilterDuplicates(const MirrorShard* match, const std::vector<Ref<MirrorShard>>& all) {
    const std::string code = GetTraceHavenFilterDescription(match);
    int count = 0;
    for (const auto& s : all)
        if (s && GetTraceHavenFilterDescription(s.get()) == code) ++count;
    return count;
}

// The location is worked out from both the index and the stack's size, so adding or removing one
// filter can change the location of others that nobody touched. The drag methods therefore compare
// locations before and after a change.
int MirrorLevel2::GetLocationOfShard(const MirrorShard* shard) const {
    if (const MirrorDropTargetController* left = _leftDropTargets.get(); left && left->Contains(shard))
        return mirror::StackLocation(mirror::StackSide::Left, left->IndexOf(shard), left->Count());
    if (const MirrorDropTargetController* right = _rightDropTargets.get(); right && right->Contains(shard))
        return mirror::StackLocation(mirror::StackSide::Right, right->IndexOf(shard), right->Count());
    return kWall;
}

// Snapshot of a stack for a before-and-after comparison, keyed by filter code. Filters with equal
// codes share one entry, which holds the location of the last one visited. A null stack gives an
// empty map.
std::map<std::string, int> MirrorLevel2::LocationsOn(const MirrorDropTargetController* stack) const {
    std::map<std::string, int> out;
    if (stack)
        for (MirrorShard* s : stack->Shards()) out[GetTraceHavenFilterDescription(s)] = GetLocationOfShard(s);
    return out;
}

void MirrorLevel2::LogFilterMoved(const MirrorShard* shard, int location, int previousLocation) {
    VivireDirodizController* puzzle = Puzzle();
    Record(WBNLogEventType::FILTER_MOVED)
        .Set("objectID", GetTraceHavenFilterDescription(shard))
        .Set("instanceID", puzzle ? CountFilterDuplicates(shard, puzzle->MirrorShards()) : 1)
        .Location(location)
        .PreviousLocation(previousLocation)
        .Send();
}

void MirrorLevel2::OnShardPickedUp(MirrorShard* shard) {
    if (!shard) return;
    VivireDirodizController* puzzle = Puzzle();
    // Read before the shard leaves its stack, since afterwards it would read as the wall. The
    // value is kept until the drop, whose record gives it as the previous location.
    _traceHavenPickupLocation = GetLocationOfShard(shard);
    MirrorDropTargetController* from = nullptr;
    for (MirrorDropTargetController* stack : {_leftDropTargets.get(), _rightDropTargets.get()})
        if (stack && stack->Contains(shard)) from = stack;
    // Must also be taken before RemoveShard, while the stack still has its old order and size. For
    // a shard off the wall, `from` is null and the map stays empty.
    const std::map<std::string, int> before = LocationsOn(from);
    MirrorSoundController::PlayPickup();
    for (MirrorDropTargetController* stack : {_leftDropTargets.get(), _rightDropTargets.get()})
        if (stack) {
            stack->RemoveShard(shard);
            stack->TurnOnTargetVisual();
        }
    if (DestinationGroup* wall = _shardIntroDestinationGroup.get()) wall->Remove(shard);
    shard->MoveToDragLayer(true);
    shard->StartCyclingAttribute(shard->CyclingAttribute(), -1);
    shard->FlattenImage();
    Record(WBNLogEventType::LIFT_FILTER)
        .Set("objectID", GetTraceHavenFilterDescription(shard))
        .Set("instanceID", puzzle ? CountFilterDuplicates(shard, puzzle->MirrorShards()) : 1)
        .Location(_traceHavenPickupLocation)
        .Send();
    // A shard from the wall leaves no gap in a stack, so there are no neighbours to report.
    // Otherwise each remaining filter is looked up in the snapshot and recorded only if its
    // location changed.
    if (!from) return;
    for (MirrorShard* s : from->Shards()) {
        const auto it = before.find(GetTraceHavenFilterDescription(s));
        const int now = GetLocationOfShard(s);
        if (it != before.end() && it->second != now) LogFilterMoved(s, now, it->second);
    }
}

void MirrorLevel2::OnShardDropped(MirrorShard* shard, DropTargetController* target) {
    if (!shard) return;
    VivireDirodizController* puzzle = Puzzle();
    MirrorSoundController::PlayPickup();
    for (MirrorDropTargetController* stack : {_leftDropTargets.get(), _rightDropTargets.get()})
        if (stack) stack->TurnOffTargetsVisual();
    // A null target or one of another type gives null here. That case and a place with dropping
    // disabled both send the shard back through ReturnDroppedShard.
    auto* place = dynamic_cast<MirrorDropTarget*>(target);
    MirrorDropTargetController* side = nullptr;
    std::map<std::string, int> before;
    if (place && place->DropEnabled()) {
        MirrorDropTargetController* right = _rightDropTargets.get();
        // The right stack is asked whether it owns the place; if it doesn't, or there is no right
        // stack, the left one is taken.
        side = right && right->GetIndexOfDropTarget(place) >= 0 ? right : _leftDropTargets.get();
        // Taken before AddShard, so it holds the locations of the filters already there, not that
        // of the newcomer.
        before = LocationsOn(side);
        shard->MoveToDragLayer(false);
        shard->DropOnPlatform(place->transform()->localScale.x >= 0 ? Orient::RIGHT : Orient::LEFT);
        place->AddShard(shard);
    } else {
        ReturnDroppedShard(shard);
    }
    // Sent after the shard has settled, because the new location is read from the stacks. A shard
    // that went back gives the wall.
    Record(WBNLogEventType::DROP_FILTER)
        .Set("objectID", GetTraceHavenFilterDescription(shard))
        .Set("instanceID", puzzle ? CountFilterDuplicates(shard, puzzle->MirrorShards()) : 1)
        .PreviousLocation(_traceHavenPickupLocation)
        .Location(GetLocationOfShard(shard))
        .Send();
    _traceHavenPickupLocation = 0;
    // Filters pushed along by the insertion get their own records. A code found only in `after`
    // belongs to the dropped shard, which DROP_FILTER has already covered. The inner loop stops at
    // the first shard with the code, so a code is recorded once.
    if (side) {
        const std::map<std::string, int> after = LocationsOn(side);
        for (const auto& [code, was] : before) {
            const auto it = after.find(code);
            if (it == after.end() || it->second == was) continue;
            for (MirrorShard* s : side->Shards())
                if (GetTraceHavenFilterDescription(s) == code) {
                    LogFilterMoved(s, it->second, was);
                    break;
                }
        }
    }
    // Runs for both outcomes: a drop may have filled a stack, and a return to the wall may have
    // left one empty.
    Validate();
}

}  // namespace wbn
