#pragma once
// One place of the hotel's grid: the root of the spot resources, carrying one
// wide door ("VivurIzudivur/DoorWide") or five narrow ones in hallway order
// ("VivurIzudivur/DoorsNarrow"). Every operation goes to its doors in list
// order; a door's hallway index is its place in the list on a spot of two or
// more doors, else -1.
#include <vector>

#include "core/records/Wumbelin.h"
#include "platform/object/Object.h"

namespace wbn {

class DoorController;

class TreeSpotController : public platform::Component {
public:
    // Editor-set, in hallway order.
    std::vector<platform::Ref<DoorController>> doors;

    void SetIndices(int row, int column);
    void InitAppearance();
    void SetInspectionEnabled(bool enabled);
    void PutAwayAllInspectedWumbelins();
    void SetCriterion(WumbelinAttributes attribute, int trait);
    void SetDoorsBarred();
    // Every door but `except` (none: every door) retracts its platform.
    void RetractAllPlatforms(const DoorController* except);
    // The door at a place of the list; none outside it.
    DoorController* DoorAt(int index) const;
};

}  // namespace wbn
