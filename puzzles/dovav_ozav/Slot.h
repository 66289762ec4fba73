#pragma once
// The slot kit: marked places where props come to rest. A Slot is a marked
// point that holds one scene object and knows the named path (tweening
// package) along which objects arrive at it; a SlotController is an ordered
// group of slots handed out one after another. Creatures stand in the
// toolkit's DestinationGroup instead; slots keep no sorting and no walks.
//
// Contracts:
// - A slot holds a reference only; the object it is given becomes its child,
//   keeping its world position. Giving a slot another object forgets the first
//   (which stays a child of the slot, where it lies).
// - Hand-out order ignores occupancy: a circular group wraps to its first slot
//   after its last, a non-circular one hands out its last slot again and again.
// - A group without slots hands out none (with an error in the log), and its
//   adds then place nothing.
// - An arrival along the path takes pathTime seconds through the path's points
//   and ends on the slot; its callback runs once, at the end. A path name the
//   scene lacks makes the object go straight to the slot.
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Object.h"

namespace wbn {

class Slot : public platform::Component {
public:
    platform::Ref<platform::GameObject> heldObject;
    std::string pathName;
    float pathTime = 1;

    bool IsOccupied() const { return heldObject.get() != nullptr; }
    // Always false (callers have never had anything to learn from it).
    virtual bool FillSlot(platform::GameObject* go);
    virtual platform::GameObject* CurrentOccupant() const { return heldObject.get(); }
    virtual bool Contains(const platform::GameObject* go) const { return go && heldObject.get() == go; }
    // The held object (or none); the slot is empty afterwards, the object stays where it is.
    virtual platform::GameObject* Clear();
    // The held object goes onto the slot's own position.
    virtual void SnapToSlot();
    void FollowPath(std::function<void()> callback);

    // Slots are seen only by the scene's author: their own picture hides.
    void Start() override;
};

class SlotController : public platform::Component {
public:
    std::vector<platform::Ref<Slot>> slots;
    bool isCircular = true;
    int lastSlotIndex = 0;

    virtual int CountFilledSlots() const;
    Slot* GetNextAvailableSlot();
    Slot* AddToNextAvailable(platform::GameObject* newGO);
    void AddToSlot(platform::GameObject* newGO, int index);
    bool Contains(const platform::GameObject* go) const;
    int GetPosition(const platform::GameObject* go) const;
    void Remove(const platform::GameObject* go);
    void OneGameObjectIntoPosition(platform::GameObject* go, std::function<void()> callbackOnComplete);
    void SnapIntoPosition(platform::GameObject* go);
};

}  // namespace wbn
