/*
 * Keeps track of which body stands in which slot, and snaps, walks, shifts and sorts the bodies by
 * that. Slots and occupants are two lists matched by index, and the occupant list may be the
 * shorter one. Adding, removing and shifting bodies update nextAvailable, the lowest empty entry
 * or else the end of the list, where the next body goes. Placing looks a body up by its index, so
 * it must be added before it is snapped or walked. Changing the occupants does not move anybody on
 * screen; a snap or walk has to follow.
 */
#include "actors/DestinationGroup.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "actors/MultipartBodyController.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/tweens/Tween.h"

namespace wbn {

using namespace platform;

namespace {
// A negative index would turn into a huge one here, so callers rule it out first.
std::size_t At(int i) { return static_cast<std::size_t>(i); }
}  // namespace

// ---- Adding ----

void DestinationGroup::AddToNextAvailable(MultipartBodyController* body) {
    if (nextAvailable < static_cast<int>(_occupants.size())) {
        _occupants[At(nextAvailable)] = body;
    } else {
        _occupants.emplace_back(body);
        // In a group of 3 slots and 3 bodies, a fourth body makes 4 entries, so the last slot is
        // copied as slot 3 with its marker, path name and sort order.
        if (_occupants.size() > _slots.size()) {
            if (_slots.empty())
                Log::Warning("The slot group " + gameObject()->name + " has no slot to copy for an extra body");
            else
                _slots.push_back(_slots.back());
        }
    }
    FindNextAvailable();
}

void DestinationGroup::AddToSlot(MultipartBodyController* body, int index) {
    if (index < 0 || index >= CountAllSlots()) return;
    if (index < static_cast<int>(_occupants.size()))
        _occupants[At(index)] = body;
    else {
        // Pads with empty entries up to the index. With one body in slot 0 and index 3, the list
        // grows to 3 entries and the new body becomes the fourth; slots 1 and 2 stay free and
        // nextAvailable becomes 1.
        _occupants.resize(At(index));
        _occupants.emplace_back(body);
    }
    FindNextAvailable();
}

void DestinationGroup::AddToRandomAvailable(MultipartBodyController* body) {
    // Without a free slot the drawing loop below would not end, so a full group grows instead.
    if (GetOpenSlotIndices().empty()) {
        AddToNextAvailable(body);
        return;
    }
    int index = Random::Range(0, CountAllSlots());
    while (SlotIsOccupied(index)) index = Random::Range(0, CountAllSlots());
    AddToSlot(body, index);
}

// ---- Removing ----

void DestinationGroup::Remove(MultipartBodyController* body) {
    const int i = GetIndexOfController(body);
    if (i < 0) return;
    // The entry is emptied, not erased, so that the other bodies keep their slot numbers.
    _occupants[At(i)] = nullptr;
    FindNextAvailable();
}

void DestinationGroup::RemoveAndCloseGap(MultipartBodyController* body) {
    const int i = GetIndexOfController(body);
    if (i < 0) return;
    // Erasing moves each later body down one slot: the body of slot 3 now belongs to slot 2. Its
    // position and last slot stay as they were until it is placed again.
    _occupants.erase(_occupants.begin() + i);
    FindNextAvailable();
}

void DestinationGroup::RemoveAll() {
    for (auto& o : _occupants) o = nullptr;
    nextAvailable = 0;
}

void DestinationGroup::RemoveSlot(int index) {
    if (index < 0 || index >= CountAllSlots()) return;
    _slots.erase(_slots.begin() + index);
}

// ---- Moving ----

void DestinationGroup::TransferInEntireGroup(DestinationGroup* originGroup, bool reverseOrder) {
    if (!originGroup || originGroup == this) return;
    // Each step takes out the first or last body still there, so the order follows from the
    // removals. Bodies A, B, C arrive as C, B, A when reversed. Gaps in the origin are not carried
    // over as gaps.
    const int steps = originGroup->CountAllSlots();
    for (int step = 0; step < steps; ++step) {
        MultipartBodyController* body =
            reverseOrder ? originGroup->GetLastWumbelinController() : originGroup->GetFirstWumbelinController();
        if (!body) break;
        originGroup->Remove(body);
        AddToNextAvailable(body);
    }
}

std::vector<MultipartBodyController*> DestinationGroup::IncrementAll(int count) {
    // A fresh list keeps a shifted body from overwriting a neighbour that has not moved yet. With
    // 3 slots holding A, B, C and a count of 1, A goes to slot 1, B to slot 2, and C, whose target
    // is 3, is returned.
    std::vector<Ref<MultipartBodyController>> shifted(_slots.size());
    std::vector<MultipartBodyController*> left;
    for (std::size_t i = 0; i < _occupants.size(); ++i) {
        MultipartBodyController* body = _occupants[i].get();
        if (!body) continue;
        const int target = static_cast<int>(i) + count;
        if (target >= 0 && target < CountAllSlots()) {
            shifted[At(target)] = body;
            body->LastSlot(target);
        } else {
            left.push_back(body);
        }
    }
    _occupants = std::move(shifted);
    FindNextAvailable();
    return left;
}

// ---- Queries ----

int DestinationGroup::CountFilledSlots() const {
    return static_cast<int>(std::count_if(_occupants.begin(), _occupants.end(), [](auto& o) { return bool(o); }));
}

bool DestinationGroup::SlotIsOccupied(int index) const {
    return index >= 0 && index < static_cast<int>(_occupants.size()) && _occupants[At(index)];
}

int DestinationGroup::GetIndexOfController(const MultipartBodyController* body) const {
    // An empty entry also yields a null pointer, so without this test a null body would match the
    // first free slot.
    if (!body) return -1;
    for (std::size_t i = 0; i < _occupants.size(); ++i)
        if (_occupants[i].get() == body) return static_cast<int>(i);
    return -1;
}

MultipartBodyController* DestinationGroup::GetControllerAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_occupants.size())) return nullptr;
    return _occupants[At(index)].get();
}

MultipartBodyController* DestinationGroup::GetFirstWumbelinController() const {
    for (auto& o : _occupants)
        if (o) return o.get();
    return nullptr;
}

MultipartBodyController* DestinationGroup::GetLastWumbelinController() const {
    for (auto it = _occupants.rbegin(); it != _occupants.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

// The result is packed: with A in slot 0 and C in slot 2, C is at position 1. Positions in this
// list and in the data and id lists built from it are therefore not slot numbers.
std::vector<MultipartBodyController*> DestinationGroup::GetControllersForAll() const {
    std::vector<MultipartBodyController*> out;
    for (auto& o : _occupants)
        if (o) out.push_back(o.get());
    return out;
}

std::vector<std::shared_ptr<Wumbelin>> DestinationGroup::GetDataForAll() const {
    std::vector<std::shared_ptr<Wumbelin>> out;
    for (auto* body : GetControllersForAll()) out.push_back(body->Data());
    return out;
}

std::vector<int> DestinationGroup::GetIdsForAll() const {
    std::vector<int> out;
    for (auto* body : GetControllersForAll()) {
        auto data = body->Data();
        // A body without a record gets -1, which keeps the ids in step with GetControllersForAll.
        out.push_back(data ? data->id() : -1);
    }
    return out;
}

bool DestinationGroup::IsWumbelinUnique(const Wumbelin& record) const {
    for (auto* body : GetControllersForAll()) {
        auto data = body->Data();
        // Bodies without a record are passed over and cannot make the given one a duplicate.
        if (data && Wumbelin::CheckAppearanceEquality(*data, record)) return false;
    }
    return true;
}

std::vector<int> DestinationGroup::GetOpenSlotIndices() const {
    std::vector<int> out;
    for (int i = 0; i < CountAllSlots(); ++i)
        if (!SlotIsOccupied(i)) out.push_back(i);
    return out;
}

const DestinationGroup::Slot* DestinationGroup::SlotAtIndex(int index) const {
    if (index < 0 || index >= CountAllSlots()) return nullptr;
    // The pointer leads into the slot list, so it must not be kept across a change of that list,
    // such as an add that copies the last slot.
    return &_slots[At(index)];
}

Vector3 DestinationGroup::GetSlotPosition(int index) const {
    const Slot* slot = SlotAtIndex(index);
    GameObject* marker = slot ? slot->marker.get() : nullptr;
    if (!marker) {
        Log::Warning("The slot group " + gameObject()->name + " has no marker for slot " + std::to_string(index));
        return Vector3::zero();
    }
    return marker->transform()->position();
}

int DestinationGroup::SortOrderOfSlotIndex(int index) const {
    // With 4 slots and a base of 10, slot 1 gets 11 from back to front and 4 + 10 - 1 = 13 from
    // front to back. In the second case the values also depend on the slot count, so they rise
    // when the group grows.
    switch (_sortingType) {
        case SortingType::BACK_TO_FRONT: return baseSortingOrder + index;
        case SortingType::FRONT_TO_BACK: return CountAllSlots() + baseSortingOrder - index;
        case SortingType::CUSTOM: {
            const Slot* slot = SlotAtIndex(index);
            return slot ? slot->customSortOrder : 0;
        }
        case SortingType::NONE: break;
    }
    return index;
}

int DestinationGroup::SnapSortOrder(int index) const {
    // Snapping leaves baseSortingOrder out for the two directional types: slot 1 of 4 gets 1 or 3
    // whatever the base is. The other types share the walking order.
    switch (_sortingType) {
        case SortingType::BACK_TO_FRONT: return index;
        case SortingType::FRONT_TO_BACK: return CountAllSlots() - index;
        default: return SortOrderOfSlotIndex(index);
    }
}

std::optional<std::vector<Vector3>> DestinationGroup::GetPathToNextAvailableSpot() const {
    // A full group takes the next body on a copy of its last slot: that slot's path leads there.
    const Slot* slot = SlotAtIndex(nextAvailable < CountAllSlots() ? nextAvailable : CountAllSlots() - 1);
    // A group without slots asks for index -1 above, gets no slot and ends here too.
    if (!slot || slot->pathName.empty()) return std::nullopt;
    return TweenPath::GetPath(slot->pathName);
}

std::pair<int, float> DestinationGroup::FindNearestEmptySlot(const GameObject* object) const {
    int best = -1;
    float bestDistance = FLT_MAX;
    if (!object) return {best, bestDistance};
    const Vector2 from = object->transform()->position().xy();
    for (int i : GetOpenSlotIndices()) {
        const float d = Vector2::Distance(from, GetSlotPosition(i).xy());
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return {best, bestDistance};
}

// ---- Settings ----

void DestinationGroup::SetAllDraggable(bool flag) {
    for (auto* body : GetControllersForAll()) body->Draggable(flag);
}

void DestinationGroup::SetAllLastSlots(int n) {
    for (auto* body : GetControllersForAll()) body->LastSlot(n);
}

// ---- Placing ----

void DestinationGroup::SnapIntoPosition(MultipartBodyController* body) {
    const int i = GetIndexOfController(body);
    if (i < 0) {
        Log::Warning("The slot group " + gameObject()->name + " cannot place a body that is not in it");
        return;
    }
    // With NONE the body keeps the sorting order it came with.
    if (_sortingType != SortingType::NONE) body->SetSortingOrder(SnapSortOrder(i), true);
    const Vector3 marker = GetSlotPosition(i);
    const Vector3 here = body->transform()->position();
    // Only x and y come from the marker; the body keeps its own depth.
    body->transform()->SetPosition({marker.x, marker.y, here.z});
    body->LastSlot(i);
}

bool DestinationGroup::OneWumbelinMoveIntoPosition(MultipartBodyController* body, float timeToComplete) {
    const int i = GetIndexOfController(body);
    if (i < 0) {
        Log::Warning("The slot group " + gameObject()->name + " cannot walk a body that is not in it");
        return false;
    }
    // Set before the distance test, so a body that already stands on its marker still gets the
    // order of its slot.
    if (_sortingType != SortingType::NONE) body->SetSortingOrder(SortOrderOfSlotIndex(i), true);
    const Vector3 marker = GetSlotPosition(i);
    const Vector3 here = body->transform()->position();
    // Each axis is tested alone: a body 0.8 off in x and 0.9 off in y stays, though it is about
    // 1.2 away.
    if (std::fabs(here.x - marker.x) <= MOVE_THRESHOLD_SHALLOW && std::fabs(here.y - marker.y) <= MOVE_THRESHOLD_SHALLOW)
        return false;
    std::vector<Vector3> points;
    const Slot& slot = _slots[At(i)];
    std::optional<std::vector<Vector3>> named;
    // The named path is for a body whose last slot is -1. One with a slot number walks straight
    // from where it stands, as does one for which no path is found.
    if (!slot.pathName.empty() && body->LastSlot() == -1) named = TweenPath::GetPath(slot.pathName);
    if (named) {
        // The path's own depth is replaced by the body's, so the walk does not change z. The
        // body's current position is not among these points.
        for (const Vector3& p : *named) points.emplace_back(p.x, p.y, here.z);
    } else {
        points.push_back(here);
    }
    // The marker is appended as the end point, so a named path need not finish exactly on the
    // slot.
    points.emplace_back(marker.x, marker.y, here.z);
    body->TweenAlongPath(points, i, timeToComplete);
    return true;
}

void DestinationGroup::AllWumbelinsMoveIntoPosition() {
    for (auto* body : GetControllersForAll()) OneWumbelinMoveIntoPosition(body, -1);
}

void DestinationGroup::AllWumbelinMoveIntoPositionSingleFile(float timeBetween, float timeToEnd,
                                                             std::function<void()> callbackOnComplete,
                                                             std::function<void()> callbackPerMoved) {
    // The routine reads these members as it runs, so a change to them during a move affects the
    // bodies still to come.
    singleFileTimeBetween = timeBetween;
    singleFileTimeToEnd = timeToEnd;
    singleFileCallbackOnComplete = std::move(callbackOnComplete);
    singleFileCallbackPerMoved = std::move(callbackPerMoved);
    singleFile_ = StartCoroutine(SingleFile());
}

void DestinationGroup::StopSingleFile() { StopCoroutine(singleFile_); }

Routine DestinationGroup::SingleFile() {
    // The copy keeps the loop steady while bodies are added or removed during the pauses. Bodies
    // added meanwhile are not in it and do not walk.
    const auto snapshot = _occupants;
    for (const auto& entry : snapshot) {
        MultipartBodyController* body = entry.get();
        // A body that left the group before its turn has no slot to walk to.
        if (!body || GetIndexOfController(body) < 0) continue;
        if (!OneWumbelinMoveIntoPosition(body, singleFileTimeToEnd)) continue;
        // The callback is copied before the call, so it may replace the member, for instance by
        // starting another move, without destroying itself while it runs.
        if (auto perMoved = singleFileCallbackPerMoved) perMoved();
        // The pause also follows the last walker. With pauses of 0.5 seconds and three bodies, one
        // already in place, completion comes after about 1 second; if nobody walks, it comes
        // without a pause.
        co_await Seconds(singleFileTimeBetween);
    }
    if (auto done = singleFileCallbackOnComplete) done();
}

void DestinationGroup::DepthSortOccupants() { DepthSort(GetControllersForAll()); }

void DestinationGroup::DepthSort(std::vector<MultipartBodyController*> bodies) {
    // The list is a copy, so the caller's order is untouched, but its pointers must not be null.
    // Heights 5, 2 and 8 give the orders 1, 2 and 0.
    std::stable_sort(bodies.begin(), bodies.end(), [](MultipartBodyController* a, MultipartBodyController* b) {
        return a->transform()->position().y > b->transform()->position().y;
    });
    for (std::size_t k = 0; k < bodies.size(); ++k) bodies[k]->SetSortingOrder(static_cast<int>(k), true);
}

void DestinationGroup::FindNextAvailable() {
    // Starts from the end of the list, which stands when there is no gap. In a full group of 3
    // this gives 3, equal to the slot count, and GetPathToNextAvailableSpot recognises a full
    // group by that.
    nextAvailable = static_cast<int>(_occupants.size());
    for (std::size_t i = 0; i < _occupants.size(); ++i)
        if (!_occupants[i]) {
            nextAvailable = static_cast<int>(i);
            return;
        }
}

}  // namespace wbn
