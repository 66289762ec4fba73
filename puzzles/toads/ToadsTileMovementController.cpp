/*
 * Moves toads and crabs across the pond hop by hop and keeps track of which cells are held.
 * StartGridNavigation lists a mover and claims its first cell; UpdateGridEntities then goes
 * through the list and lets movers that are due pick a neighbour in SetNextLocation. SetMove
 * claims the target before the hop begins, Land frees the cell left behind, and Leave ends the
 * crossing at an edge. The list and the table of held cells are shared static state, so
 * PrepareMovementController must clear them before a new crossing starts from scratch.
 */
#include "puzzles/toads/ToadsTileMovementController.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsFairyModeController.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/ToadsTileMovementEntity.h"

namespace wbn {

using namespace platform;
using Entity = ToadsTileMovementEntity;

namespace {

// The holder is kept so that ReleaseTile can refuse a mover that merely stands on a cell held by
// another.
struct CellHold {
    bool held = false;
    Ref<Entity> holder;  // none: held without a mover (SetGridTileOccupied)
};

struct MovementState {
    std::vector<Ref<Entity>> active;
    std::array<std::array<CellHold, kPondSize>, kPondSize> occupancy{};  // [x][y]
};

// One state for the whole program, created on first use. It outlives a scene, so old entries stay
// until they are cleared.
MovementState& State() {
    static MovementState state;
    return state;
}

// Indexes without a range check; callers must test InPond first.
CellHold& Hold(const GridCell& c) {
    return State().occupancy[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)];
}

GridCell Neighbour(const GridCell& c, JumpDirection d) {
    const GridCell s = StepOf(d);
    return {c.x + s.x, c.y + s.y};
}

ToadsTileGrid* CrabGridOf(Entity::CrabGridType type) {
    switch (type) {
        case Entity::CrabGridType::LILY: return ToadsController::LilyGrid();
        case Entity::CrabGridType::FLOWER: return ToadsController::FlowerGrid();
        case Entity::CrabGridType::COLOR: return ToadsController::ColorGrid();
        case Entity::CrabGridType::NONE: break;
    }
    return nullptr;
}

// The tile type of the crab grid's pad at the cell: its value plus 0 (lily), 4 (flower) or 7 (colour).
ToadsTileType CrabTypeAt(const Entity& crab, const GridCell& c) {
    // With no grid to read, the crab keeps the type it has. Otherwise a value of 2 gives type 2
    // from the lily grid, 6 from the flower grid and 9 from the colour grid.
    ToadsTileGrid* grid = CrabGridOf(crab._crabGridType);
    if (!grid) return crab.TileType();
    const int offset = crab._crabGridType == Entity::CrabGridType::COLOR    ? FirstTileType(ToadsFeature::Color)
                       : crab._crabGridType == Entity::CrabGridType::FLOWER ? FirstTileType(ToadsFeature::Flower)
                                                                           : 0;
    return static_cast<ToadsTileType>(grid->Value(c.x, c.y) + offset);
}

// The range test has to come before Value, which does not check its coordinates.
bool Verify(ToadsTileGrid* grid, int tileValue, int x, int y) {
    return grid && InPond(x, y) && grid->Value(x, y) == tileValue;
}

}  // namespace

// Empties the list and the holds together, so no hold is left behind for a mover that is no longer
// listed. The movers themselves are not told.
void ToadsTileMovementController::PrepareMovementController() {
    State().active.clear();
    RebuildOccupancyGrid();
}

void ToadsTileMovementController::RebuildOccupancyGrid() {
    for (auto& column : State().occupancy) column.fill(CellHold{});
}

// Leaves out entries whose mover no longer exists, so the result can be shorter than the stored
// list.
std::vector<Entity*> ToadsTileMovementController::ActiveEntities() {
    std::vector<Entity*> out;
    for (auto& e : State().active)
        if (Entity* p = e.get()) out.push_back(p);
    return out;
}

int ToadsTileMovementController::ActiveCount() { return static_cast<int>(ActiveEntities().size()); }

// Needs both conditions: the mover is still navigating and it is still on the list.
bool ToadsTileMovementController::IsCrossing(const Entity* entity) {
    if (!entity || !entity->IsNavigatingGrid()) return false;
    for (auto& e : State().active)
        if (e.get() == entity) return true;
    return false;
}

void ToadsTileMovementController::StartGridNavigation(Entity* entity, int x, int y) {
    if (!entity) return;
    const GridCell cell{x, y};
    entity->BeginNavigation(cell);
    State().active.push_back(entity);
    // The crab's type is read before the claim below, because afterwards its own hold would make
    // the cell count as occupied. On a pad that is already held the crab keeps its type.
    if (entity->_entityType == Entity::EntityType::CRAB && InPond(cell) && !IsGridTileOccupied(x, y))
        entity->TileType(CrabTypeAt(*entity, cell));
    ClaimTile(cell, entity);
}

// Removes repeated entries of the mover as well. Holds are not touched here; Leave is what frees
// the cell a mover stands on.
void ToadsTileMovementController::RemoveFromGridNavigation(Entity* entity) {
    auto& active = State().active;
    active.erase(std::remove_if(active.begin(), active.end(), [entity](const Ref<Entity>& e) { return e.get() == entity; }),
                 active.end());
    if (entity && entity->_entityType == Entity::EntityType::TOAD) entity->GoToAndPlay(3, 5, false);
}

// ---- Holding cells ----

bool ToadsTileMovementController::IsGridTileOccupied(int x, int y) {
    // A cell outside the pond counts as not occupied, so this alone does not show that a mover may
    // go there.
    return InPond(x, y) && Hold({x, y}).held;
}

void ToadsTileMovementController::SetGridTileOccupied(const GridCell& cell, bool isOccupied) {
    if (!InPond(cell)) {
        Log::Warning("A cell outside the pond cannot be held or freed: " + cell.ToString());
        return;
    }
    // Replaces any hold, including a mover's. Since the new hold has no holder, that mover's later
    // ReleaseTile leaves the cell as it is.
    Hold(cell) = CellHold{isOccupied, nullptr};
}

void ToadsTileMovementController::ClaimTile(const GridCell& cell, Entity* entity) {
    if (!InPond(cell)) {
        Log::Warning("A cell outside the pond cannot be held: " + cell.ToString());
        return;
    }
    CellHold& h = Hold(cell);
    // The first holder wins, and the later claimant is not told. A crab can thus stand on a pad
    // that a toad holds.
    if (h.held) return;
    h.held = true;
    h.holder = entity;
}

void ToadsTileMovementController::ReleaseTile(const GridCell& cell, Entity* entity) {
    if (!InPond(cell)) return;
    CellHold& h = Hold(cell);
    // Just the recorded holder may free a cell, so a crab passing over a toad's pad does not open
    // it to others.
    if (!h.held || h.holder.get() != entity) return;
    // Looks for another mover standing on the cell and passes the hold on to it. Freeing the cell
    // outright would let a third mover hop onto an occupied pad.
    for (Entity* other : ActiveEntities()) {
        if (other == entity || !other->IsNavigatingGrid() || !(other->CurrentTile() == cell)) continue;
        h.holder = other;  // a crab walking through stands here: the cell stays held, by it
        return;
    }
    h = CellHold{};
}

// Null also for a cell held without a mover, so use IsGridTileOccupied to ask whether a cell is
// held.
Entity* ToadsTileMovementController::HolderOf(const GridCell& cell) {
    return InPond(cell) ? Hold(cell).holder.get() : nullptr;
}

// ---- Features ----

bool ToadsTileMovementController::VerifyLily(int tileValue, int x, int y) {
    return Verify(ToadsController::LilyGrid(), tileValue, x, y);
}
bool ToadsTileMovementController::VerifyFlower(int tileValue, int x, int y) {
    return Verify(ToadsController::FlowerGrid(), tileValue, x, y);
}
bool ToadsTileMovementController::VerifyColor(int tileValue, int x, int y) {
    return Verify(ToadsController::ColorGrid(), tileValue, x, y);
}

// Compares the pad with the one feature the type belongs to; the pad's other two features do not
// matter.
bool ToadsTileMovementController::CanOccupyTileIgnoreOthers(ToadsTileType tileType, int x, int y) {
    if (!IsRealTileType(tileType)) return false;
    const int kind = KindOf(tileType);
    switch (FeatureOf(tileType)) {
        case ToadsFeature::Lily: return VerifyLily(kind, x, y);
        case ToadsFeature::Flower: return VerifyFlower(kind, x, y);
        case ToadsFeature::Color: return VerifyColor(kind, x, y);
    }
    return false;
}

bool ToadsTileMovementController::CanOccupyTile(ToadsTileType tileType, int x, int y) {
    return CanOccupyTileIgnoreOthers(tileType, x, y) && !IsGridTileOccupied(x, y);
}

// The edge results tell SetNextLocation which side a step would cross. BLOCKED covers both a pad
// of the wrong kind and a fitting pad that is held.
PathStatus ToadsTileMovementController::GetNextTileStatus(const Entity& entity, const GridCell& cell) {
    if (cell.x < 0) return PathStatus::HIT_LEFT;
    if (cell.x > kPondSize - 1) return PathStatus::HIT_RIGHT;
    if (cell.y < 0) return PathStatus::HIT_TOP;
    if (cell.y > kPondSize - 1) return PathStatus::HIT_BOTTOM;
    return CanOccupyTile(entity.TileType(), cell) ? PathStatus::CONTINUE : PathStatus::BLOCKED;
}

std::vector<GridCell> ToadsTileMovementController::GetValidAdjacentSpots(ToadsTileType tileType, const GridCell& spot) {
    std::vector<GridCell> out;
    for (JumpDirection d : {JumpDirection::RIGHT, JumpDirection::UP, JumpDirection::DOWN, JumpDirection::LEFT}) {
        const GridCell n = Neighbour(spot, d);
        // Held pads are included, because the check looks at the feature alone.
        if (InPond(n) && CanOccupyTileIgnoreOthers(tileType, n.x, n.y)) out.push_back(n);
    }
    return out;
}

// ---- Hops ----

void ToadsTileMovementController::SetNextLocation(Entity* entity) {
    // While movement is not allowed, no hop is chosen and no edge is tested; the mover stays due
    // and asks again on the next update.
    if (!ToadsFairyModeController::CanMove()) return;
    const GridCell at = entity->CurrentTile();
    struct Option {
        JumpDirection dir;
        GridCell cell;
        PathStatus status;
        int stamp;
    };
    auto look = [&](JumpDirection d) {
        const GridCell n = Neighbour(at, d);
        return Option{d, n, GetNextTileStatus(*entity, n), entity->GetTileMoveCount(n)};
    };
    const Option right = look(JumpDirection::RIGHT);
    // Taken before HitRight and HitBottom, since those may start a hop of their own; Leave
    // compares against it.
    const int hops = entity->MoveCount();
    // The right edge is tried before the bottom one, which decides the exit in the bottom right
    // corner. If HitRight declines, the search goes on with the other directions.
    if (right.status == PathStatus::HIT_RIGHT && entity->HitRight()) return Leave(entity, hops);
    const Option up = look(JumpDirection::UP);
    const Option down = look(JumpDirection::DOWN);
    if (down.status == PathStatus::HIT_BOTTOM && entity->HitBottom()) return Leave(entity, hops);
    const Option left = look(JumpDirection::LEFT);

    const bool crab = entity->_entityType == Entity::EntityType::CRAB;
    // A crab without a type heads straight down, whether or not the pad there is held.
    if (crab && entity->TileType() == ToadsTileType::NONE) return SetMove(JumpDirection::DOWN, entity, down.cell);
    // The order settles ties between equal stamps: toads prefer right, crabs prefer down.
    const std::array<Option, 4> order = crab ? std::array<Option, 4>{down, right, left, up}
                                             : std::array<Option, 4>{right, down, up, left};
    // The lowest stamp among the open neighbours wins. For a toad with right at 3, down at 0, up
    // at 0 and left blocked, the best is 0 and down is taken, as it comes before up.
    auto key = [](const Option& o) { return o.status == PathStatus::CONTINUE ? o.stamp : INT_MAX; };
    int best = INT_MAX;
    for (const Option& o : order) best = std::min(best, key(o));
    // The status is tested again because with no open neighbour the best stays INT_MAX, which a
    // blocked option would match. In that case no hop starts and the mover waits.
    for (const Option& o : order)
        if (o.status == PathStatus::CONTINUE && key(o) <= best) return SetMove(o.dir, entity, o.cell);
}

void ToadsTileMovementController::SetMove(JumpDirection toDirection, Entity* entity, const GridCell& nextTile) {
    const GridCell oldCell = entity->CurrentTile();
    // A crab that has no type yet passes over pads without holding them.
    const bool claims = entity->_entityType == Entity::EntityType::TOAD || entity->TileType() != ToadsTileType::NONE;
    // A hop due before the last one landed lands that one first, so the cell it left is freed now.
    entity->LandPendingHop();
    // Claimed before the hop starts, so movers handled later in the same pass see the pad as
    // taken. The old cell stays held until Land, so a mover in flight can hold two.
    if (claims) ClaimTile(nextTile, entity);
    // The callback runs later, so it keeps a Ref and does nothing if the mover is gone by then.
    Ref<Entity> self = entity;
    entity->MoveTo(nextTile, toDirection, [self, oldCell, nextTile] {
        if (Entity* e = self.get()) Land(e, oldCell, nextTile);
    });
}

void ToadsTileMovementController::Land(Entity* entity, const GridCell& oldCell, const GridCell& landing) {
    ReleaseTile(oldCell, entity);
    if (entity->TileType() != ToadsTileType::NONE || entity->_entityType != Entity::EntityType::CRAB) return;
    // A crab that follows no feature yet takes the feature of the first free pad it lands on.
    if (!IsGridTileOccupied(landing.x, landing.y)) entity->TileType(CrabTypeAt(*entity, landing));
    // On a held pad this changes nothing: the crab stays without a type and heads down again.
    // ReleaseTile may still pass the hold to it if the holder leaves first.
    ClaimTile(landing, entity);
}

// A hop still under way onto the last pad lands first, so the pad it left is free; a hop that the
// mover's own way off the pond has just begun (a toad's hop to the bank) lands when it lands.
void ToadsTileMovementController::Leave(Entity* entity, int hopsBefore) {
    if (entity->MoveCount() == hopsBefore) entity->LandPendingHop();
    ReleaseTile(entity->CurrentTile(), entity);
    entity->EndNavigation();
}

void ToadsTileMovementController::UpdateGridEntities() {
    auto& active = State().active;
    // Goes by index and rereads the size, because the calls inside may add or remove movers, which
    // would invalidate iterators.
    for (std::size_t i = 0; i < active.size(); ++i) {
        Entity* entity = active[i].get();
        if (!entity) continue;
        if (Time::time > entity->NextMoveTime() && entity->IsNavigatingGrid()) {
            // An unchanged count after SetNextLocation means no new hop began. The list entry is
            // checked again too, since the mover may have been removed in the meantime.
            const int hops = entity->MoveCount();
            SetNextLocation(entity);
            // Waiting for a pad (or for the wand): the hop under way still finishes.
            if (i < active.size() && active[i].get() == entity && entity->MoveCount() == hops) entity->UpdatePosition();
            continue;
        }
        entity->UpdatePosition();
    }
}

// Logs one text line per row, top row first, with O for a held cell and X for a free one.
void ToadsTileMovementController::PrintOccupancyGrid() {
    std::string text = "Occ Grid: ";
    for (int y = 0; y < kPondSize; ++y) {
        text += "\n";
        for (int x = 0; x < kPondSize; ++x) text += IsGridTileOccupied(x, y) ? "O" : "X";
    }
    Log::Info(text);
}

}  // namespace wbn
