#pragma once
// One side's stack of the mirror machine: the shards stacked on it, bottom
// (applied first) to top, and a list of arrangements, arrangement k being the
// targets offered while k shards are stacked. After every change the stack
// offers the arrangement for its new height (none when the list has no such
// arrangement: a full stack takes no more), lays its shards out on the places
// of arrangement n - 1, and locks each cycling shard on the value it inherits:
// from the nearest shard below that sets its attribute, else from the side's
// reflection picture. It also plays the gem sparkles around its platform.
#include <vector>

#include "platform/object/Object.h"

namespace wbn {

class MirrorDropTarget;
class MirrorDropTargetCollection;
class MirrorShard;
class SortedEntityAnimationController;

enum class DropTargetSide : int { Left = 0, Right = 1 };

class MirrorDropTargetController : public platform::Component {
public:
    struct GemAnimationSettings {
        platform::Ref<SortedEntityAnimationController> _animationController;
        bool isHole = false;
    };

    // Editor-set.
    DropTargetSide _dropTargetSide = DropTargetSide::Left;
    std::vector<platform::Ref<MirrorDropTargetCollection>> _dropTargetCollections;
    std::vector<GemAnimationSettings> _gemAnimationComponents;

    void Start() override;
    DropTargetSide GetSide() const { return _dropTargetSide; }

    // ---- The stacked shards ----
    std::vector<MirrorShard*> Shards() const;
    void Shards(const std::vector<MirrorShard*>& shards);
    int Count() const { return static_cast<int>(_shards.size()); }
    bool Contains(const MirrorShard* shard) const { return IndexOf(shard) >= 0; }
    int IndexOf(const MirrorShard* shard) const;
    void Remove(MirrorShard* shard);
    void Insert(MirrorShard* shard, int position);
    void Clear() { _shards.clear(); }
    // Inserts at the position (held to the stack), then offers the arrangement for the new height.
    void AddShard(MirrorShard* shard, int position);
    void RemoveShard(MirrorShard* shard);

    // ---- Arrangements ----
    void UseCollectionForCount(int count);
    void SetAllEnabled(bool enabled);
    void SetCurrentEnabled(bool enabled);
    void TurnOnTargetVisual();
    void TurnOffTargetsVisual();
    int GetIndexOfDropTarget(const MirrorDropTarget* target) const;
    MirrorDropTargetCollection* CurrentCollection() const { return _currentCollection.get(); }
    // Lays the shards out and locks their cycling values.
    void RedistributeShards();

    void PlayCrystalVisual();

private:
    std::vector<platform::Ref<MirrorShard>> _shards;
    platform::Ref<MirrorDropTargetCollection> _currentCollection;
};

}  // namespace wbn
