#pragma once
// One place of a mirror drop-target stack: a drop target whose object is shown
// exactly while it takes drops, and which hands a shard dropped on it to its
// stack at its own place in its arrangement (its index among the children of
// the arrangement's object).
#include "actors/DropTargetController.h"
#include "platform/object/Object.h"

namespace wbn {

class MirrorDropTargetCollection;
class MirrorShard;
enum class DropTargetSide : int;

class MirrorDropTarget : public DropTargetController {
public:
    bool DropEnabled() const override { return DropTargetController::DropEnabled(); }
    // Shows or hides the target's object with the flag, then sets it.
    void DropEnabled(bool enabled) override;

    void SetParentController(MirrorDropTargetCollection* arrangement) { _parentController = arrangement; }
    MirrorDropTargetCollection* ParentController() const { return _parentController.get(); }
    // The side of its stack (Left without one).
    DropTargetSide GetDropTargetSide() const;
    // Into the stack at this target's index; nothing without a stack.
    void AddShard(MirrorShard* shard);
    void RemoveShard(MirrorShard* shard);
    // This target's index among the children of its parent object; -1 without a parent.
    int SiblingIndex() const;

private:
    platform::Ref<MirrorDropTargetCollection> _parentController;
};

}  // namespace wbn
