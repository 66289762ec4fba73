#pragma once
// One arrangement of a mirror stack: the targets offered while the stack holds
// a given number of shards, in order; its targets are also where the shards
// rest when the stack holds one more. Enabling it shows its targets (a target
// is shown exactly while it is enabled); the solid look goes on and off only
// while it is enabled (the toolkit's collection).
#include <vector>

#include "actors/DropTargetCollection.h"

namespace wbn {

class MirrorDropTarget;
class MirrorDropTargetController;
class MirrorShard;
enum class DropTargetSide : int;

class MirrorDropTargetCollection : public DropTargetCollection {
public:
    // Sets itself as the parent of each of its targets.
    void Start() override;
    void SetParentController(MirrorDropTargetController* stack) { _parentController = stack; }
    MirrorDropTargetController* ParentController() const { return _parentController.get(); }
    DropTargetSide GetDropTargetSide() const;
    // Shard k to the place of target k (while there are targets).
    void DistributeShards(const std::vector<MirrorShard*>& shards);
    void AddShard(MirrorShard* shard, int position);
    void RemoveShard(MirrorShard* shard);
    MirrorDropTarget* TargetAt(int index) const;
    int TargetCount() const { return static_cast<int>(_dropTargetControllers.size()); }

private:
    platform::Ref<MirrorDropTargetController> _parentController;
};

}  // namespace wbn
