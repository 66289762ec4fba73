#pragma once
// The hotel's grid of doors in the scene: its spots [row][column] (row 0 at the
// bottom, column 0 on the left), made from the spot resources when the puzzle
// sets up, the hidden attributes the puzzle draws, the admission test on every
// drop (DoorRules.h) and the layouts the spots take for the intro and for play.
//
// Contracts:
// - Init builds the whole grid or reports why it could not (a spot resource
//   that cannot be made, or one without its doors); a grid that failed to build
//   holds no spots, so nothing later acts on half a grid.
// - The admission test replaces the last mismatches on every call and fixes
//   criteria only when it admits at a door without guests.
// - SetDoorBarred bars a spot only on a grid without hallways.
// - Layouts: each spot keeps its z and takes the layout grid's place and scale;
//   in play with hallways each spot's middle door sorts at row + 3.
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "puzzles/vivur_izudivur/DoorRules.h"

namespace wbn {

class DoorController;
class DoorPlacementGrid;
class TreeSpotController;
class WumbelinController;

enum class VivurIzudivurGameMode { Intro = 0, Game = 1 };

class DoorGridController : public platform::Component {
public:
    static constexpr const char* WIDE_SPOT = "VivurIzudivur/DoorWide";
    static constexpr const char* NARROW_SPOT = "VivurIzudivur/DoorsNarrow";
    static constexpr float SPOT_Z = -0.5f;

    WumbelinAttributes horizontalAttribute = WumbelinAttributes::NONE;
    WumbelinAttributes verticalAttribute = WumbelinAttributes::NONE;
    WumbelinAttributes hallwayAttribute = WumbelinAttributes::NONE;

    // Editor-set.
    platform::Ref<DoorPlacementGrid> _introPlacementWide;
    platform::Ref<DoorPlacementGrid> _gamePlacementWide;
    platform::Ref<DoorPlacementGrid> _introPlacementNarrow;
    platform::Ref<DoorPlacementGrid> _gamePlacementNarrow;

    void Awake() override;

    // The grid's spots; false (with the reason in `error`) when it could not be built whole.
    bool Init(int numRows, int numCols, bool useHallways, bool useBarriers, std::string* error = nullptr);
    bool Built() const { return !_treeSpotControllers.empty(); }
    int Rows() const { return _numRows; }
    int Columns() const { return _numCols; }
    bool UseHallways() const { return _useHallways; }
    vivur::HotelShape Shape() const { return {_numRows, _numCols, _useHallways, false}; }
    vivur::HotelAttributes Attributes() const { return {horizontalAttribute, verticalAttribute, hallwayAttribute}; }

    // ---- Doors ----
    TreeSpotController* Spot(int row, int column) const;
    // The door at a place; none outside the grid.
    DoorController* Door(int row, int column, int hallway) const;
    // Every door, rows from 0, columns from 0, hallway order.
    std::vector<DoorController*> AllDoors() const;
    DoorController* GetDoorAbove(const DoorController& door) const;
    void SetDoorBarred(int row, int column);

    // ---- Rules ----
    bool CanWumbelinEnterDoor(const WumbelinController& view, const DoorController& door);
    const std::vector<WumbelinAttributes>& Mismatches() const { return _mismatches; }
    std::string GetTraceHavenMismatchString() const;
    std::string GetTraceHavenSolutionForAxis(HotelAxis axis) const;
    int GetTraceHavenLocationForDoor(const DoorController& door) const;
    int GetTraceHavenLocationForDoor(int row, int column, int hallway) const;
    vivur::DoorSpots Spots() const;

    // ---- Over every spot ----
    void InitAppearance();
    void SetInspectionEnabled(bool enabled);
    void PutAwayAllInspectedWumbelins();
    void RetractAllPlatforms(const DoorController* except);
    void SetDoorsForMode(VivurIzudivurGameMode mode);

private:
    int _numRows = 0;
    int _numCols = 0;
    bool _useHallways = false;
    std::vector<std::vector<platform::Ref<TreeSpotController>>> _treeSpotControllers;
    std::vector<WumbelinAttributes> _mismatches;
};

}  // namespace wbn
