/*
 * Builds the hotel as rows of spots, each holding one wide door or a set of narrow ones, and
 * judges whether a creature may enter a door. Init has to succeed first: the door lookups, the
 * rules and the loops over spots all work on the grid it stores, which stays empty after a
 * failure. The judging itself is done by the vivur functions, which get the doors' criteria
 * arranged by row, column and slot. The reasons found by the latest judgement stay in _mismatches
 * for the trace text. SetDoorsForMode then lays the same spots out for the intro or for play.
 */
#include "puzzles/vivur_izudivur/DoorGridController.h"

#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/vivur_izudivur/DoorAnimationController.h"
#include "puzzles/vivur_izudivur/DoorController.h"
#include "puzzles/vivur_izudivur/DoorPlacementGrid.h"
#include "puzzles/vivur_izudivur/TreeSpotController.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kMiddleDoor = 2;
constexpr int kMiddleDoorOrderOverRow = 3;

// A door alone on its spot keeps hallwayIndex -1 but is the first in the spot's list, so it counts
// as slot 0.
int SlotOf(const DoorController& door) { return door.hallwayIndex < 0 ? 0 : door.hallwayIndex; }

}  // namespace

void DoorGridController::Awake() {
    for (DoorPlacementGrid* grid :
         {_introPlacementWide.get(), _gamePlacementWide.get(), _introPlacementNarrow.get(), _gamePlacementNarrow.get()})
        if (grid) grid->gameObject()->SetActive(true);
}

bool DoorGridController::Init(int numRows, int numCols, bool useHallways, bool, std::string* error) {
    _numRows = numRows;
    _numCols = numCols;
    _useHallways = useHallways;
    // Emptied before anything is made, so a failed build leaves no spots to look up.
    _treeSpotControllers.clear();
    const std::string resource = useHallways ? NARROW_SPOT : WIDE_SPOT;
    const std::size_t doorsPerSpot = useHallways ? vivur::kSpotSize : 1;
    std::vector<std::vector<Ref<TreeSpotController>>> spots;
    std::vector<GameObject*> made;
    std::string why;
    // The reason text also serves as the stop signal: the break below leaves only the column loop,
    // and a non-empty why then ends the row loop.
    for (int row = 0; row < numRows && why.empty(); ++row) {
        spots.emplace_back();
        for (int column = 0; column < numCols && why.empty(); ++column) {
            GameObject* go = Instantiate(resource, transform());
            TreeSpotController* spot = go ? go->GetComponent<TreeSpotController>() : nullptr;
            // Recorded before the check, so an object that lacks the component or has the wrong
            // number of doors is destroyed with the rest on failure.
            if (go) made.push_back(go);
            if (!spot || spot->doors.size() != doorsPerSpot) {
                why = "the spot " + resource + " could not be made with its " + std::to_string(doorsPerSpot) +
                      (doorsPerSpot == 1 ? " door" : " doors");
                break;
            }
            go->transform()->localPosition.z = SPOT_Z;
            // The spot learns its place here, before the grid is stored; lookups such as
            // GetDoorAbove start from the row and column a door carries.
            spot->SetIndices(row, column);
            spots.back().emplace_back(spot);
        }
    }
    if (!why.empty()) {
        // Half a grid would take drops its rules cannot judge: none of it stays.
        for (GameObject* go : made) Destroy(go);
        if (error) *error = why;
        return false;
    }
    // The grid is stored only once every spot has passed, so the other methods see a whole grid or
    // an empty one.
    _treeSpotControllers = std::move(spots);
    return true;
}

// ---- Doors ----

TreeSpotController* DoorGridController::Spot(int row, int column) const {
    // A place outside the grid gives null instead of an error, so callers must check the result;
    // Door passes the null on.
    if (row < 0 || row >= static_cast<int>(_treeSpotControllers.size())) return nullptr;
    const auto& line = _treeSpotControllers[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(line.size())) return nullptr;
    return line[static_cast<std::size_t>(column)].get();
}

DoorController* DoorGridController::Door(int row, int column, int hallway) const {
    TreeSpotController* spot = Spot(row, column);
    // A negative hallway means the only door of a spot, so -1 and 0 find the same door.
    return spot ? spot->DoorAt(hallway < 0 ? 0 : hallway) : nullptr;
}

std::vector<DoorController*> DoorGridController::AllDoors() const {
    std::vector<DoorController*> out;
    for (const auto& line : _treeSpotControllers)
        for (const auto& spot : line)
            if (spot)
                for (const auto& d : spot->doors)
                    if (d) out.push_back(d.get());
    return out;
}

DoorController* DoorGridController::GetDoorAbove(const DoorController& door) const {
    // Rows count upward, so the top row has no door above: with 3 rows, row 2 gives null and row 1
    // gives the door in row 2 at the same column and slot.
    if (door.rowIndex + 1 >= _numRows) return nullptr;
    return Door(door.rowIndex + 1, door.columnIndex, SlotOf(door));
}

void DoorGridController::SetDoorBarred(int row, int column) {
    // Bars exist only in a hotel of one-door spots; with hallways the call does nothing.
    if (_useHallways) return;
    if (TreeSpotController* spot = Spot(row, column)) spot->SetDoorsBarred();
}

// ---- Rules ----

vivur::DoorSpots DoorGridController::Spots() const {
    // Holds pointers to the doors' own criteria, not copies, so it must not outlive the doors. A
    // missing spot becomes an empty entry and a missing door a null one; skipping them would shift
    // the later ones and a row, column and slot would name the wrong door.
    vivur::DoorSpots spots;
    for (const auto& line : _treeSpotControllers) {
        spots.emplace_back();
        for (const auto& spot : line) {
            spots.back().emplace_back();
            if (!spot) continue;
            for (const auto& d : spot->doors) spots.back().back().push_back(d ? &d->Criteria() : nullptr);
        }
    }
    return spots;
}

// More than a question: admitting a creature to an empty door also fixes criteria from its record,
// so call it once for a real drop and not to try out a door. With no record or no grid it logs an
// error and refuses, with the mismatch list left empty.
bool DoorGridController::CanWumbelinEnterDoor(const WumbelinController& view, const DoorController& door) {
    _mismatches.clear();
    const auto record = view.Data();
    if (!record || !Built()) {
        Log::Error("A door was asked to judge " + std::string(record ? "before the hotel was built" : "nobody"));
        return false;
    }
    const vivur::DoorPlace place{door.rowIndex, door.columnIndex, SlotOf(door)};
    const vivur::DoorSpots spots = Spots();
    // Counted from the guests already in the room, so the creature being judged must not be added
    // to the door until this call has returned; otherwise its own presence would make the door
    // look occupied and the criteria would not be fixed.
    const bool occupied = door.CountOccupants() > 0;
    const vivur::Admission result = vivur::TestAdmission(spots, Attributes(), *record, place, occupied);
    _mismatches = result.mismatches;
    // Comes after the test, so the creature is judged by the criteria as they stood before it.
    // Later guests find the door occupied and leave the criteria unchanged.
    if (result.admitted && !occupied) vivur::FixCriteria(spots, Attributes(), *record, place);
    return result.admitted;
}

// Speaks of the latest CanWumbelinEnterDoor call only, as each call starts by clearing the list.
std::string DoorGridController::GetTraceHavenMismatchString() const { return vivur::MismatchString(_mismatches); }

std::string DoorGridController::GetTraceHavenSolutionForAxis(HotelAxis axis) const {
    return vivur::SolutionForAxis(Spots(), Attributes(), axis);
}

int DoorGridController::GetTraceHavenLocationForDoor(const DoorController& door) const {
    return GetTraceHavenLocationForDoor(door.rowIndex, door.columnIndex, SlotOf(door));
}

int DoorGridController::GetTraceHavenLocationForDoor(int row, int column, int hallway) const {
    return vivur::LocationForDoor(Shape(), row, column, hallway);
}

// ---- Over every spot ----

void DoorGridController::InitAppearance() {
    for (const auto& line : _treeSpotControllers)
        for (const auto& spot : line)
            if (spot) spot->InitAppearance();
}

void DoorGridController::SetInspectionEnabled(bool enabled) {
    for (const auto& line : _treeSpotControllers)
        for (const auto& spot : line)
            if (spot) spot->SetInspectionEnabled(enabled);
}

void DoorGridController::PutAwayAllInspectedWumbelins() {
    for (const auto& line : _treeSpotControllers)
        for (const auto& spot : line)
            if (spot) spot->PutAwayAllInspectedWumbelins();
}

void DoorGridController::RetractAllPlatforms(const DoorController* except) {
    for (const auto& line : _treeSpotControllers)
        for (const auto& spot : line)
            if (spot) spot->RetractAllPlatforms(except);
}

void DoorGridController::SetDoorsForMode(VivurIzudivurGameMode mode) {
    const bool game = mode == VivurIzudivurGameMode::Game;
    // The mode picks intro or game and the spot type picks narrow or wide, so only the layout for
    // the current pair needs to be there. When it is missing, the spots keep their former places.
    DoorPlacementGrid* grid = game ? (_useHallways ? _gamePlacementNarrow.get() : _gamePlacementWide.get())
                                   : (_useHallways ? _introPlacementNarrow.get() : _introPlacementWide.get());
    if (!grid) {
        Log::Error("The hotel has no door layout for " + std::string(game ? "play" : "the intro"));
        return;
    }
    const float s = grid->scaleFactor;
    for (int row = 0; row < static_cast<int>(_treeSpotControllers.size()); ++row) {
        const auto& line = _treeSpotControllers[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            TreeSpotController* spot = line[static_cast<std::size_t>(column)].get();
            if (!spot) continue;
            Transform* t = spot->transform();
            const Vector2 at = grid->GetPos(row, column);
            // Only x and y come from the layout; z is kept, so the depth given to the spot in Init
            // survives a change of mode.
            t->SetPosition({at.x, at.y, t->position().z});
            t->localScale = {s, s, 1};
            if (!game || !_useHallways) continue;
            if (DoorController* middle = spot->DoorAt(kMiddleDoor))
                if (DoorAnimationController* clip = middle->doorAnimation()) {
                    // Only in play with hallways is the middle door's clip given an order by its
                    // row, three above the row index: row 0 gets 3 and row 2 gets 5. A one-door
                    // spot keeps the order set in DoorController::InitAppearance.
                    clip->_orderInLayer = row + kMiddleDoorOrderOverRow;
                    clip->UpdateLayerSorting();
                }
        }
    }
}

}  // namespace wbn
