// Creatures dragged between the ground and the cubby wall: every drop either
// moves the creature and changes the camp's party, or sends it back.
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/GroundSpotMarker.h"
#include "actors/WumbelinController.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopController.h"

namespace wbn {

using namespace platform;

void RestStopController::OnWumbelinPickedUp(WumbelinController* wumbelin) {
    wumbelin->MoveToDragLayer(true);
    wumbelin->PlayAnimation(WumbelinAnimations::DANGLE, true);
    CubbyController::Resize(wumbelin, wumbelinScale);  // carried at full size, wherever it sat
    // Set before the targets are updated, so that the slot the creature came from stays open for
    // it.
    _dragWumbelin = wumbelin;
    UpdateDropTargetStates();

    std::vector<std::pair<std::string, std::string>> location;
    // Zero stands for a creature found neither in the wall nor on the ground; its record then has
    // no "location" at all.
    _traceHavenPickupLocation = static_cast<WBNLogLocation>(0);
    if (_cubbyController && _cubbyController->Contains(wumbelin))
        _traceHavenPickupLocation =
            static_cast<WBNLogLocation>(_cubbyController->GetTraceHavenCellNumberForWumbelin(wumbelin));
    else if (_groundDestinationGroup && _groundDestinationGroup->Contains(wumbelin))
        _traceHavenPickupLocation = Location();
    if (_traceHavenPickupLocation != static_cast<WBNLogLocation>(0))
        location.emplace_back("location", std::to_string(static_cast<int>(_traceHavenPickupLocation)));
    Log(CreatureRecord(WBNLogEventType::LIFT_OBJECT, *wumbelin, location));
}

void RestStopController::OnWumbelinDropped(WumbelinController* wumbelin, DropTargetController* target) {
    // Built first: the record tells where the creature was let go.
    const std::string pickup = std::to_string(static_cast<int>(_traceHavenPickupLocation));
    // Both places start as the pick-up place, and only an accepted drop overwrites "location". A
    // creature lifted from the ground of Zirovuz Arad and sent back is therefore logged as 175 and
    // 175.
    WBNLogData record =
        CreatureRecord(WBNLogEventType::DROP_OBJECT, *wumbelin, {{"previousLocation", pickup}, {"location", pickup}});
    bool accepted = false;
    if (target) {
        // The marker beside the drop target decides the kind of place; a target with neither
        // marker counts as a refused drop.
        if (auto* spot = target->GetComponent<CubbySpotMarker>()) {
            accepted = DropIntoCubby(wumbelin, spot->col, spot->row);
            if (accepted)
                record.eventData.Set("location", CubbyController::ConvertColumnAndRowToIndex(spot->col, spot->row));
        } else if (auto* marker = target->GetComponent<GroundSpotMarker>()) {
            accepted = DropOnGround(wumbelin, marker->index);
            if (accepted) record.eventData.Set("location", LocationText());
        }
    }
    if (!accepted) {
        SendBack(wumbelin, record);
        return;
    }
    UpdateCampParty();
    UpdatePathArrows();
    // Cleared before the targets are updated, or the slot just filled would still count as the
    // dragged creature's own and stay open.
    _dragWumbelin.reset();
    UpdateDropTargetStates();
    Log(record);
}

bool RestStopController::DropIntoCubby(WumbelinController* wumbelin, int col, int row) {
    // Checked before the creature leaves its place, so a refused cell changes nothing.
    if (!_cubbyController || !_cubbyController->CanTake(col, row)) return false;
    // Remembered now, because taking the creature off the ground loses its slot; -1 means it came
    // from the wall.
    const int groundSlot = _groundDestinationGroup ? _groundDestinationGroup->GetIndexOfController(wumbelin) : -1;
    TakeOffCurrentPlace(wumbelin);
    if (!_cubbyController->AddWumbelinToSpot(col, row, wumbelin, true)) {
        // Not expected after CanTake; the creature must not fall out of the camp either way.
        if (groundSlot >= 0) _groundDestinationGroup->AddToSlot(wumbelin, groundSlot);
        return false;
    }
    wumbelin->SetSortingLayer(kCubbyLayer, true);
    return true;
}

bool RestStopController::DropOnGround(WumbelinController* wumbelin, int slot) {
    DestinationGroup* ground = _groundDestinationGroup.get();
    // A creature keeps its slot while it is dragged, so a drop on its own slot is refused here as
    // well and ends in SendBack, which returns it home.
    if (!ground || slot < 0 || slot >= ground->CountAllSlots() || ground->SlotIsOccupied(slot)) return false;
    // The old place is given up only after all checks have passed, and before the new slot is
    // taken, so the creature never holds two slots.
    TakeOffCurrentPlace(wumbelin);
    ground->AddToSlot(wumbelin, slot);
    CubbyController::Resize(wumbelin, wumbelinScale);
    wumbelin->SetSortingLayer(kGroundLayer, true);
    ground->SnapIntoPosition(wumbelin);
    wumbelin->PlayAnimation(WumbelinAnimations::FRONT34, false);
    return true;
}

// A creature stands on the ground or in the wall, not in both, so the first match is enough; one
// found in neither is left alone.
void RestStopController::TakeOffCurrentPlace(WumbelinController* wumbelin) {
    if (_groundDestinationGroup && _groundDestinationGroup->Contains(wumbelin))
        _groundDestinationGroup->Remove(wumbelin);
    else if (_cubbyController && _cubbyController->Contains(wumbelin))
        _cubbyController->Remove(wumbelin);
}

void RestStopController::SendBack(WumbelinController* wumbelin, WBNLogData& record) {
    wumbelin->SendBackHome();
    // The creature never left its old place in the data, so this still tells where it belongs.
    // Picking it up set it to ground size, and one from the wall must shrink again.
    const bool inCubby = _cubbyController && _cubbyController->Contains(wumbelin);
    CubbyController::Resize(wumbelin, inCubby ? _cubbyController->wumbelinScale : wumbelinScale);
    wumbelin->ReturnToDefaultSortLayer();
    wumbelin->PlayAnimation(WumbelinAnimations::FRONT34, false);
    _dragWumbelin.reset();
    UpdateDropTargetStates();
    Log(record);
}

}  // namespace wbn
