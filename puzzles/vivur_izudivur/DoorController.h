#pragma once
// One hotel door: its criteria (what the door admits, fixed by its first
// guest), its clip, the doormat where a dropped creature stands, the slot
// group of the room behind it, its interiors, bars and the two optional masks
// that hide a creature walking into it (the side mask) or into the door below
// (the lower mask). A click on an open door with guests shows them one at a
// time, each dangling for 2.5 s, in slot order and round again.
//
// Contracts:
// - The door's own pointer area is the hit area on its object (the clip's),
//   which sorts above the guests inside; barring the door removes it, so a
//   barred door never hears a click.
// - The inspection starts only while inspection is enabled, the door is open
//   and its room holds a guest; a click during a showing ends that showing
//   (the guest goes back to its default layer) and shows the next guest.
// - rowIndex, columnIndex and hallwayIndex are -1 until the spot sets them;
//   hallwayIndex stays -1 on a spot of one door.
#include <string>
#include <vector>

#include "actors/EntityAnimationController.h"
#include "platform/input/Input.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "puzzles/vivur_izudivur/DoorRules.h"

namespace wbn {

class DestinationGroup;
class DoorAnimationController;
class WumbelinController;

class DoorController : public platform::Component, public platform::PointerHandler {
public:
    static constexpr float INSPECTION_TIME = 2.5f;
    static constexpr const char* INSPECTION_ROUTINE = "InspectNextWumbelin";

    // Editor-set.
    platform::Ref<DoorAnimationController> _doorAnimation;
    platform::Ref<platform::GameObject> _doormatMarker;
    platform::Ref<DestinationGroup> _destinationGroup;
    std::vector<platform::Ref<platform::GameObject>> _interiors;
    std::vector<platform::Ref<platform::GameObject>> _bars;
    platform::Ref<platform::GameObject> _sideMask;
    platform::Ref<platform::GameObject> _lowerMask;

    int rowIndex = -1;
    int columnIndex = -1;
    int hallwayIndex = -1;
    // Set by the puzzle once the door's opening clip has ended.
    bool doorIsOpen = false;

    void Start() override;

    DoorAnimationController* doorAnimation() const { return _doorAnimation.get(); }
    bool DoorIsBarred() const { return _doorIsBarred; }
    void DoorIsBarred(bool barred);
    bool InspectionEnabled() const { return _inspectionEnabled; }
    void SetInspectionEnabled(bool enabled) { _inspectionEnabled = enabled; }
    WumbelinController* WumbelinBeingInspected() const { return _wumbelinBeingInspected.get(); }
    int NextWumbelinToInspect() const { return _nextWumbelinToInspect; }

    void InitAppearance();
    void ShowInterior();

    // ---- Criteria ----
    DoorCriteria& Criteria() { return _criteria; }
    const DoorCriteria& Criteria() const { return _criteria; }
    void SetCriterion(WumbelinAttributes attribute, int trait) { _criteria.Set(attribute, trait); }
    int GetCriterion(WumbelinAttributes attribute) const { return _criteria.Get(attribute); }
    bool checkWumbelinAgainstCriteria(const Wumbelin& w) const { return _criteria.Mismatches(w).empty(); }
    std::vector<WumbelinAttributes> GetMismatches(const Wumbelin& w) const { return _criteria.Mismatches(w); }

    // ---- Guests ----
    platform::Vector2 GetDoormatPosition() const;
    void AddWumbelinToDoor(WumbelinController* view);
    int CountOccupants() const;
    int GetIndexOfWumbelin(const WumbelinController* view) const;
    platform::Vector3 GetTargetPositionOfWumbelin(const WumbelinController* view) const;
    int GetSortingOrderOfWumbelin(const WumbelinController* view) const;

    // ---- The clip ----
    void PlayWumbelinFallDown(WumbelinController* view, ClipCallback callback);
    void RetractPlatform();
    void ReextendPlatform();

    // ---- Masks ----
    void MakeSideMaskActive(bool active);
    void MakeLowerMaskActive(bool active);
    bool HasSideMask() const { return static_cast<bool>(_sideMask); }
    bool HasLowerMask() const { return static_cast<bool>(_lowerMask); }
    float GetSideMaskZ() const;
    float GetLowerMaskZ() const;

    // ---- Inspection ----
    void OnPointerClick(const platform::PointerEventData& e) override;
    void PutBackWumbelins();

private:
    platform::Routine InspectNextWumbelin();

    DoorCriteria _criteria;
    bool _doorIsBarred = false;
    int _nextWumbelinToInspect = 0;
    platform::Ref<WumbelinController> _wumbelinBeingInspected;
    bool _inspectionEnabled = true;
};

}  // namespace wbn
