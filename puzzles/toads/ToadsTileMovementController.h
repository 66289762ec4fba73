#pragma once
// The pond's movement service: which cells are held, which movers walk the
// pond, and how each picks its next hop. Its state is class-wide, shared by all
// movers of the visit; the scene component's per-frame step drives them.
//
// Hop choice: of the four neighbours, those on the pond that carry the mover's
// feature and are free are open; the open one entered longest ago (or never)
// wins, ties going by a fixed order (toads RIGHT, DOWN, UP, LEFT; crabs DOWN,
// RIGHT, LEFT, UP; a crab that follows no feature yet always steps DOWN,
// through anything). A toad in column 11 leaves to the right, a crab in row 11
// leaves downward, on their next turn. Without an open neighbour a mover waits
// and hops on the first frame one opens. While the wand holds a picked pad no
// mover starts a hop.
//
// Holding cells: a hop claims its target when it starts and frees the cell it
// left when it lands. A cell is held by one mover at a time: a claim of a
// cell another holds changes nothing, and only the holder frees it; when the
// holder leaves a cell on which another mover stands (a crab walking through),
// that mover holds it from then on. So no cell stays held once its movers have
// gone, and no mover frees a cell another stands on.
#include <vector>

#include "platform/object/Object.h"
#include "puzzles/toads/ToadsTileType.h"

namespace wbn {

class ToadsTileMovementEntity;

class ToadsTileMovementController : public platform::Component {
public:
    // A new empty list of movers and every cell free.
    static void PrepareMovementController();
    static void RebuildOccupancyGrid();
    // Puts a mover on the pond at (x, y): navigating, not draggable, one more use, visits
    // forgotten, first hop due L +/- 25 %; a crab on a free cell takes that pad's feature.
    static void StartGridNavigation(ToadsTileMovementEntity* entity, int xPosition, int yPosition);
    // Takes the mover out of the list of movers (a toad then plays its resting frames 3 to 5).
    static void RemoveFromGridNavigation(ToadsTileMovementEntity* entity);

    static bool IsGridTileOccupied(int x, int y);
    // Without a holder: for cells outside the pond a warning and no change.
    static void SetGridTileOccupied(const GridCell& cell, bool isOccupied);
    // Holds the cell for the mover when it is free; frees it when the mover holds it (handing it
    // to another mover standing there).
    static void ClaimTile(const GridCell& cell, ToadsTileMovementEntity* entity);
    static void ReleaseTile(const GridCell& cell, ToadsTileMovementEntity* entity);
    static ToadsTileMovementEntity* HolderOf(const GridCell& cell);

    // The cell carries the type's feature (NONE and other values carry none) ...
    static bool CanOccupyTileIgnoreOthers(ToadsTileType tileType, int xRank, int yRank);
    // ... and is free.
    static bool CanOccupyTile(ToadsTileType tileType, int xRank, int yRank);
    static bool CanOccupyTile(ToadsTileType tileType, const GridCell& cell) {
        return CanOccupyTile(tileType, cell.x, cell.y);
    }
    static bool VerifyLily(int tileValue, int xRank, int yRank);
    static bool VerifyFlower(int tileValue, int xRank, int yRank);
    static bool VerifyColor(int tileValue, int xRank, int yRank);

    static PathStatus GetNextTileStatus(const ToadsTileMovementEntity& entity, const GridCell& cell);
    static GridCell GetJumpDirectionAsVector2(JumpDirection dir) { return StepOf(dir); }
    // Neighbours in the order RIGHT, UP, DOWN, LEFT on the pond that carry the feature.
    static std::vector<GridCell> GetValidAdjacentSpots(ToadsTileType tileType, const GridCell& spot);
    static void SetNextLocation(ToadsTileMovementEntity* entity);
    static void SetMove(JumpDirection toDirection, ToadsTileMovementEntity* entity, const GridCell& nextTile);
    static void UpdateGridEntities();
    // "Occ Grid: " then a line per row, top first, "O" held and "X" free.
    static void PrintOccupancyGrid();

    // Movers in the order they were started (those gone are skipped).
    static std::vector<ToadsTileMovementEntity*> ActiveEntities();
    static int ActiveCount();
    // On the pond and crossing: started, not yet leaving.
    static bool IsCrossing(const ToadsTileMovementEntity* entity);

    void Update() override { UpdateGridEntities(); }

private:
    // The mover has left the pond; hopsBefore: its hop count before its way off began.
    static void Leave(ToadsTileMovementEntity* entity, int hopsBefore);
    static void Land(ToadsTileMovementEntity* entity, const GridCell& oldCell, const GridCell& landing);
};

}  // namespace wbn
