/*
 * Seats objects in marked places by making them children of a slot's transform, then brings them
 * there at once or along a path. The group's add calls pick a slot through the shared counter
 * lastSlotIndex and fill it before they snap or start a walk, since both act on whatever the slot
 * already holds. Lookups and removal scan the slots instead and leave that counter alone.
 */
#include "puzzles/dovav_ozav/Slot.h"

#include "actors/TweenPathFollower.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"

namespace wbn {

using namespace platform;

// ---- Slot ----

bool Slot::FillSlot(GameObject* go) {
    heldObject = go;
    if (go) go->transform()->SetParent(transform(), true);
    return false;
}

GameObject* Slot::Clear() {
    GameObject* held = heldObject.get();
    heldObject.reset();
    return held;
}

void Slot::SnapToSlot() {
    GameObject* held = heldObject.get();
    if (!held) return;
    held->transform()->SetParent(transform(), true);
    // Zero in the slot's space is the slot's own position, so this holds only once the object is
    // its child.
    held->transform()->localPosition = Vector3(0, 0, 0);
}

void Slot::FollowPath(std::function<void()> callback) {
    GameObject* held = heldObject.get();
    if (!held) {
        // An empty slot counts as an arrival, so a caller waiting for the callback still goes on.
        if (callback) callback();
        return;
    }
    auto* follower = held->GetComponent<TweenPathFollower>();
    if (!follower) follower = held->AddComponent<TweenPathFollower>();
    std::vector<Vector3> points;
    if (!pathName.empty()) {
        if (auto path = TweenPath::GetPath(pathName))
            points = *path;
        else
            Log::Warning("Slot " + gameObject()->name + " has no path named " + pathName);
    }
    // The slot itself closes the list: a path of three points gives four, and no path leaves this
    // one point, a straight walk.
    points.push_back(transform()->position());
    Ref<TweenPathFollower> self(follower);
    // The follower keeps every callback it is given; this arrival's runs once.
    auto once = [self, callback = std::move(callback)] {
        // Cleared before the callback runs, because that callback may start another walk on this
        // follower and the new walk's completion must survive.
        if (self) self->ClearCompleteCallback();
        if (callback) callback();
    };
    follower->TweenAlongPath(points, pathTime, std::move(once));
}

void Slot::Start() {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
}

// ---- SlotController ----

int SlotController::CountFilledSlots() const {
    int filled = 0;
    for (const auto& s : slots)
        if (s && s->IsOccupied()) ++filled;
    return filled;
}

Slot* SlotController::GetNextAvailableSlot() {
    const int n = static_cast<int>(slots.size());
    // Without this exit the circular case below would take a remainder by zero.
    if (n == 0) {
        Log::Error("Slot group " + gameObject()->name + " has no slots to hand out");
        return nullptr;
    }
    // The counter itself keeps growing and only the remainder wraps: with three slots, counts 0,
    // 1, 2, 3 give slots 0, 1, 2, 0.
    if (isCircular) return slots[static_cast<std::size_t>(lastSlotIndex++ % n)].get();
    // With three slots a count of 3 is pulled back to 2, so slot 2 is handed out again and the
    // count returns to 3.
    if (lastSlotIndex >= n) lastSlotIndex = n - 1;
    const int i = lastSlotIndex;
    lastSlotIndex = i + 1;
    return slots[static_cast<std::size_t>(i)].get();
}

Slot* SlotController::AddToNextAvailable(GameObject* newGO) {
    if (!newGO) Log::Info("attempt to add null go to slot controller");
    Slot* slot = GetNextAvailableSlot();
    if (slot) slot->FillSlot(newGO);
    return slot;
}

// Placing by number leaves the hand-out counter where it was; an index outside the group is
// ignored.
void SlotController::AddToSlot(GameObject* newGO, int index) {
    if (index < 0 || index >= static_cast<int>(slots.size())) return;
    if (Slot* slot = slots[static_cast<std::size_t>(index)].get()) slot->FillSlot(newGO);
}

bool SlotController::Contains(const GameObject* go) const { return GetPosition(go) >= 0; }

int SlotController::GetPosition(const GameObject* go) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && slots[i]->Contains(go)) return static_cast<int>(i);
    return -1;
}

// Goes on after a match, since filling a slot does not check whether another one already holds the
// object.
void SlotController::Remove(const GameObject* go) {
    for (auto& s : slots)
        if (s && s->Contains(go)) s->Clear();
}

void SlotController::OneGameObjectIntoPosition(GameObject* go, std::function<void()> callbackOnComplete) {
    if (Slot* slot = AddToNextAvailable(go))
        slot->FollowPath(std::move(callbackOnComplete));
    else if (callbackOnComplete)
        callbackOnComplete();
}

void SlotController::SnapIntoPosition(GameObject* go) {
    if (Slot* slot = AddToNextAvailable(go)) slot->SnapToSlot();
}

}  // namespace wbn
