/*
 * Hands calls on to the doors of one spot and skips empty references, so a spot of one door and
 * one of several are driven alike.
 */
#include "puzzles/vivur_izudivur/TreeSpotController.h"

#include "puzzles/vivur_izudivur/DoorController.h"

namespace wbn {

void TreeSpotController::SetIndices(int row, int column) {
    // A lone door gets hallway -1, which marks a spot without hallways and is not its position:
    // DoorAt(-1) finds nothing, DoorAt(0) finds the door. With two or more, the index is the place
    // in the list, empty slots counted.
    const bool hallways = doors.size() >= 2;
    for (std::size_t i = 0; i < doors.size(); ++i)
        if (DoorController* d = doors[i].get()) {
            d->rowIndex = row;
            d->columnIndex = column;
            d->hallwayIndex = hallways ? static_cast<int>(i) : -1;
        }
}

void TreeSpotController::InitAppearance() {
    for (const auto& d : doors)
        if (d) d->InitAppearance();
}

void TreeSpotController::SetInspectionEnabled(bool enabled) {
    for (const auto& d : doors)
        if (d) d->SetInspectionEnabled(enabled);
}

void TreeSpotController::PutAwayAllInspectedWumbelins() {
    for (const auto& d : doors)
        if (d) d->PutBackWumbelins();
}

void TreeSpotController::SetCriterion(WumbelinAttributes attribute, int trait) {
    for (const auto& d : doors)
        if (d) d->SetCriterion(attribute, trait);
}

void TreeSpotController::SetDoorsBarred() {
    for (const auto& d : doors)
        if (d) d->DoorIsBarred(true);
}

// Passing null spares no door, so every platform of the spot is retracted.
void TreeSpotController::RetractAllPlatforms(const DoorController* except) {
    for (const auto& d : doors)
        if (d && d.get() != except) d->RetractPlatform();
}

DoorController* TreeSpotController::DoorAt(int index) const {
    if (index < 0 || index >= static_cast<int>(doors.size())) return nullptr;
    return doors[static_cast<std::size_t>(index)].get();
}

}  // namespace wbn
