#pragma once
// A slot group: an ordered list of places (slots) where bodies stand, and which
// body stands in each. Parties enter a scene by being added and walking into
// position, dropped creatures join the group of their place, groups hand bodies
// on to other groups, and a group shifts its bodies along its slots.
//
// Contracts:
// - Entry i of Occupants() is the body in slot i; an empty entry is a free slot,
//   and slots past the end of the entries are free too. A body destroyed while it
//   stands in a group leaves its entry empty.
// - No add refuses a body: a full group grows by a copy of its last slot, so
//   extra bodies stand on the last slot's marker. A group has at least one slot.
// - The group holds references only, writes a body's last slot when the body is
//   snapped, walks into a slot, is shifted, or on request (adding and removing
//   leave it), and checks nothing about a body being listed twice.
// - Walks give the body the sorting order of the target slot (as its default, so
//   that a body dropped back after a drag keeps it). A body within 1 unit of its
//   marker in x and y does not walk.
// - A single-file move walks the bodies of a snapshot one after another with a
//   pause after each that set off; a body that has left the group before its
//   turn has no slot any more and is passed over, without a pause or callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn {

class MultipartBodyController;
class Wumbelin;

class DestinationGroup : public platform::Component {
public:
    enum class SortingType { BACK_TO_FRONT = 0, FRONT_TO_BACK = 1, NONE = 2, CUSTOM = 3 };

    struct Slot {
        platform::Ref<platform::GameObject> marker;  // where the occupant stands (world position)
        std::string pathName;                        // a named point path into the slot; empty for none
        int customSortOrder = 0;                     // the order CUSTOM sorting gives the occupant
    };

    static constexpr int MOVE_THRESHOLD_SHALLOW = 1;

    SortingType _sortingType = SortingType::BACK_TO_FRONT;
    int baseSortingOrder = 0;
    std::vector<Slot> _slots;
    float singleFileTimeBetween = 0;
    float singleFileTimeToEnd = 0;
    std::function<void()> singleFileCallbackOnComplete;
    std::function<void()> singleFileCallbackPerMoved;

    // ---- Adding ----
    void AddToNextAvailable(MultipartBodyController* body);
    // Only for an index below the slot count; a body standing there leaves without notice.
    void AddToSlot(MultipartBodyController* body, int index);
    void AddToRandomAvailable(MultipartBodyController* body);

    // ---- Removing ----
    void Remove(MultipartBodyController* body);
    void RemoveAndCloseGap(MultipartBodyController* body);
    void RemoveAll();
    void RemoveSlot(int index);

    // ---- Moving between groups and along the slots ----
    void TransferInEntireGroup(DestinationGroup* originGroup, bool reverseOrder);
    // Shifts every occupant by count slots; the bodies that fall off either end leave the group
    // and are returned in their old slot order.
    std::vector<MultipartBodyController*> IncrementAll(int count);

    // ---- Queries ----
    const std::vector<platform::Ref<MultipartBodyController>>& Occupants() const { return _occupants; }
    int CountFilledSlots() const;
    int CountAllSlots() const { return static_cast<int>(_slots.size()); }
    bool SlotIsOccupied(int index) const;
    bool Contains(const MultipartBodyController* body) const { return GetIndexOfController(body) >= 0; }
    int GetIndexOfController(const MultipartBodyController* body) const;
    MultipartBodyController* GetControllerAtIndex(int index) const;
    MultipartBodyController* GetFirstWumbelinController() const;
    MultipartBodyController* GetLastWumbelinController() const;
    std::vector<MultipartBodyController*> GetControllersForAll() const;
    std::vector<std::shared_ptr<Wumbelin>> GetDataForAll() const;
    std::vector<int> GetIdsForAll() const;
    bool IsWumbelinUnique(const Wumbelin& record) const;
    std::vector<int> GetOpenSlotIndices() const;
    const Slot* SlotAtIndex(int index) const;
    platform::Vector3 GetSlotPosition(int index) const;
    int SortOrderOfSlotIndex(int index) const;
    // The named path into the next free slot (into the last slot when the group is full); none
    // when that slot has no path.
    std::optional<std::vector<platform::Vector3>> GetPathToNextAvailableSpot() const;
    // The free slot nearest to the object in x and y (the lower index on a tie), with its distance;
    // -1 and the largest float when no slot is free.
    std::pair<int, float> FindNearestEmptySlot(const platform::GameObject* object) const;
    int NextAvailable() const { return nextAvailable; }

    // ---- Settings ----
    void SetSortingType(SortingType type) { _sortingType = type; }
    void SetAllDraggable(bool flag);
    void SetAllLastSlots(int n);

    // ---- Placing ----
    void SnapIntoPosition(MultipartBodyController* body);
    // False when the body needed no walk (or is not in the group).
    bool OneWumbelinMoveIntoPosition(MultipartBodyController* body, float timeToComplete);
    void AllWumbelinsMoveIntoPosition();
    void AllWumbelinMoveIntoPositionSingleFile(float timeBetween, float timeToEnd,
                                               std::function<void()> callbackOnComplete,
                                               std::function<void()> callbackPerMoved);
    // Ends a single-file move where it is: nobody else sets off and its completion does not come.
    void StopSingleFile();
    void DepthSortOccupants();
    // Gives the bodies default sorting orders 0, 1, 2, ... by height on screen, the highest
    // first, so that the lowest is drawn in front; bodies at one height keep their given order.
    static void DepthSort(std::vector<MultipartBodyController*> bodies);

private:
    void FindNextAvailable();
    int SnapSortOrder(int index) const;
    platform::Routine SingleFile();

    std::vector<platform::Ref<MultipartBodyController>> _occupants;
    int nextAvailable = 0;
    platform::RoutineHandle singleFile_;
};

}  // namespace wbn
