// The mirror machine's stacks: a place, an arrangement of places, and a side's stack.
#include <algorithm>

#include "actors/SortedEntityAnimationController.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Random.h"
#include "puzzles/vivire_dirodiz/MirrorDropTarget.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetCollection.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"

namespace wbn {

using namespace platform;

// ---- One place ----

void MirrorDropTarget::DropEnabled(bool enabled) {
    // A hidden target keeps no look: its animator would show it again when it comes back.
    if (!enabled && gameObject()->activeInHierarchy()) {
        Hide();
        SolidOff();
    }
    gameObject()->SetActive(enabled);
    DropTargetController::DropEnabled(enabled);
}

DropTargetSide MirrorDropTarget::GetDropTargetSide() const {
    MirrorDropTargetCollection* arrangement = _parentController.get();
    return arrangement ? arrangement->GetDropTargetSide() : DropTargetSide::Left;
}

// Scans the parent's children for this transform. The result doubles as the place in the stack
// where a dropped shard goes in, so the targets must lie under their parent in stack order: the
// third child gives 2, which leaves two shards below the new one. Another kind of child in front
// of a target would shift it.
int MirrorDropTarget::SiblingIndex() const {
    Transform* parent = transform()->parent();
    if (!parent) return -1;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i) == transform()) return i;
    return -1;
}

void MirrorDropTarget::AddShard(MirrorShard* shard) {
    // A target with no parent object passes -1, which the stack's Insert raises to 0, the bottom.
    if (MirrorDropTargetCollection* arrangement = _parentController.get()) arrangement->AddShard(shard, SiblingIndex());
}

void MirrorDropTarget::RemoveShard(MirrorShard* shard) {
    if (MirrorDropTargetCollection* arrangement = _parentController.get()) arrangement->RemoveShard(shard);
}

// ---- An arrangement ----

void MirrorDropTargetCollection::Start() {
    // Drops reach the stack through two links: target to arrangement, set here, and arrangement to
    // stack, set in the stack's Start. Until both are set, a drop changes nothing and the side
    // reads as Left.
    for (auto& t : _dropTargetControllers)
        if (auto* target = dynamic_cast<MirrorDropTarget*>(t.get())) target->SetParentController(this);
}

DropTargetSide MirrorDropTargetCollection::GetDropTargetSide() const {
    MirrorDropTargetController* stack = _parentController.get();
    return stack ? stack->GetSide() : DropTargetSide::Left;
}

MirrorDropTarget* MirrorDropTargetCollection::TargetAt(int index) const {
    if (index < 0 || index >= TargetCount()) return nullptr;
    return dynamic_cast<MirrorDropTarget*>(_dropTargetControllers[static_cast<std::size_t>(index)].get());
}

void MirrorDropTargetCollection::DistributeShards(const std::vector<MirrorShard*>& shards) {
    // Runs to the end of the shorter list; shards past the last target stay where they were.
    for (std::size_t k = 0; k < shards.size() && k < _dropTargetControllers.size(); ++k) {
        DropTargetController* place = _dropTargetControllers[k].get();
        if (!place || !shards[k]) continue;
        const Vector3 at = place->transform()->position();
        // Only x and y are taken from the place; the shard keeps its own z.
        shards[k]->transform()->SetPosition({at.x, at.y, shards[k]->transform()->position().z});
    }
}

void MirrorDropTargetCollection::AddShard(MirrorShard* shard, int position) {
    if (MirrorDropTargetController* stack = _parentController.get()) stack->AddShard(shard, position);
}

void MirrorDropTargetCollection::RemoveShard(MirrorShard* shard) {
    if (MirrorDropTargetController* stack = _parentController.get()) stack->RemoveShard(shard);
}

// ---- A side's stack ----

void MirrorDropTargetController::Start() {
    _shards.clear();
    for (auto& arrangement : _dropTargetCollections)
        if (arrangement) arrangement->SetParentController(this);
    UseCollectionForCount(0);
}

// Empty references are left out, so positions count live shards only and can differ from indexes
// into _shards.
std::vector<MirrorShard*> MirrorDropTargetController::Shards() const {
    std::vector<MirrorShard*> out;
    for (const auto& s : _shards)
        if (s) out.push_back(s.get());
    return out;
}

void MirrorDropTargetController::Shards(const std::vector<MirrorShard*>& shards) {
    _shards.assign(shards.begin(), shards.end());
}

int MirrorDropTargetController::IndexOf(const MirrorShard* shard) const {
    const auto shards = Shards();
    for (std::size_t i = 0; i < shards.size(); ++i)
        if (shards[i] == shard) return static_cast<int>(i);
    return -1;
}

// Empty references are swept out in the same pass as the shard.
void MirrorDropTargetController::Remove(MirrorShard* shard) {
    _shards.erase(std::remove_if(_shards.begin(), _shards.end(), [shard](const Ref<MirrorShard>& s) {
                      return !s || s.get() == shard;
                  }),
                  _shards.end());
}

// Rebuilds the list from the live shards. The position is held between 0 and the height: with two
// shards, 5 becomes 2 (on top) and -1 becomes 0 (at the bottom). A shard already in the stack is
// not looked for, so it has to be removed before it is added again.
void MirrorDropTargetController::Insert(MirrorShard* shard, int position) {
    std::vector<MirrorShard*> shards = Shards();
    const int at = std::clamp(position, 0, static_cast<int>(shards.size()));
    shards.insert(shards.begin() + at, shard);
    Shards(shards);
}

void MirrorDropTargetController::AddShard(MirrorShard* shard, int position) {
    if (!shard) return;
    Insert(shard, position);
    UseCollectionForCount(Count());
}

void MirrorDropTargetController::RemoveShard(MirrorShard* shard) {
    if (Contains(shard)) Remove(shard);
    // This runs even when the shard was not in the stack, so the call also refreshes the targets
    // and the layout.
    UseCollectionForCount(Count());
}

void MirrorDropTargetController::UseCollectionForCount(int count) {
    // Everything is switched off first, so that the arrangement of the old height stops taking
    // drops. With three arrangements, heights 0, 1 and 2 each offer one; height 3 offers none, yet
    // its shards are still laid out, on the places of arrangement 2.
    SetAllEnabled(false);
    _currentCollection.reset();
    if (count >= 0 && count < static_cast<int>(_dropTargetCollections.size()))
        _currentCollection = _dropTargetCollections[static_cast<std::size_t>(count)];
    SetCurrentEnabled(true);
    RedistributeShards();
}

void MirrorDropTargetController::SetAllEnabled(bool enabled) {
    for (auto& arrangement : _dropTargetCollections)
        if (arrangement) arrangement->SetEnabled(enabled);
}

void MirrorDropTargetController::SetCurrentEnabled(bool enabled) {
    if (MirrorDropTargetCollection* c = _currentCollection.get()) c->SetEnabled(enabled);
}

void MirrorDropTargetController::TurnOnTargetVisual() {
    if (MirrorDropTargetCollection* c = _currentCollection.get()) c->TurnOnTargetsVisual();
}

void MirrorDropTargetController::TurnOffTargetsVisual() {
    if (MirrorDropTargetCollection* c = _currentCollection.get()) c->TurnOffTargetsVisual();
}

int MirrorDropTargetController::GetIndexOfDropTarget(const MirrorDropTarget* target) const {
    MirrorDropTargetCollection* c = _currentCollection.get();
    return c && target ? c->GetIndexOfDropTarget(target) : -1;
}

void MirrorDropTargetController::RedistributeShards() {
    const std::vector<MirrorShard*> shards = Shards();
    const int n = static_cast<int>(shards.size());
    if (n == 0) return;
    // The places come from the arrangement before the offered one: with two shards, arrangement 1
    // gives the places while arrangement 2 takes drops.
    if (n - 1 < static_cast<int>(_dropTargetCollections.size()))
        if (MirrorDropTargetCollection* places = _dropTargetCollections[static_cast<std::size_t>(n - 1)].get())
            places->DistributeShards(shards);
    MirrorShard* reflection =
        _dropTargetSide == DropTargetSide::Right ? MirrorLevel::RightReflectionShard() : MirrorLevel::LeftReflectionShard();
    // Without a reflection picture the values are inherited from a default creature.
    const Wumbelin blank;
    const Wumbelin& seen = reflection ? *reflection->Data() : blank;
    std::vector<const Wumbelin*> below;
    for (MirrorShard* shard : shards) {
        // The walk goes from bottom to top, and a shard joins the list only after its own value is
        // worked out: it inherits from the shards below, not from itself, and those below are
        // locked before it.
        shard->StopCyclingAttribute(mirror::InheritedTrait(seen, below, shard->CyclingAttribute()));
        below.push_back(shard->Data().get());
    }
}

void MirrorDropTargetController::PlayCrystalVisual() {
    for (const GemAnimationSettings& gem : _gemAnimationComponents) {
        SortedEntityAnimationController* clip = gem._animationController.get();
        if (!clip) continue;
        // The upper bound is left out, so each gem draws its own number from 1 to 4; a hole that
        // draws 3 plays from sparkle_hole3 to sparkle_hole3_end.
        const std::string label = std::string("sparkle") + (gem.isHole ? "_hole" : "") + std::to_string(Random::Range(1, 5));
        clip->GoToAndPlay(label, label + "_end", false);
    }
}

}  // namespace wbn
