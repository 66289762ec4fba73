/*
 * Binds the power graph to the scene's tiles and turns its answers into things seen: raised
 * columns, world positions and picture paths. The board must have woken before a layout is built,
 * and power must have been recomputed before stones are raised or exits asked for, since both read
 * the stones' current power.
 */
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"

#include "actors/WumbelinController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzTile.h"

namespace wbn {

using namespace platform;

namespace {

RuvazUzuzGrid* gGrid = nullptr;

}  // namespace

RuvazUzuzGrid* RuvazUzuzGrid::Instance() { return gGrid; }

void RuvazUzuzGrid::Awake() {
    PuzzleGrid::Awake();
    gGrid = this;
}

void RuvazUzuzGrid::OnDestroy() {
    // Clears the pointer only if it is still this board's, so a board that woke later keeps its
    // place.
    if (gGrid == this) gGrid = nullptr;
}

RuvazUzuzTile* RuvazUzuzGrid::GetRuvazUzuzTile(GridPoint position) const {
    // A tile of another type also gives null, which Build then reports as a missing tile.
    return dynamic_cast<RuvazUzuzTile*>(GetTile(position.x, position.y));
}

RuvazUzuzGraph::BuildResult RuvazUzuzGrid::Build(const RuvazUzuzPlan& plan) {
    return graph_.Build(plan, [this](GridPoint p) { return GetRuvazUzuzTile(p); });
}

void RuvazUzuzGrid::RaisePoweredNodes() {
    for (const auto& node : graph_.Nodes()) {
        RuvazUzuzTile* tile = node->Tile();
        if (!tile) continue;
        if (auto* stone = dynamic_cast<RuvazUzuzConnectionNode*>(node.get())) {
            if (WumbelinController* wc = stone->Wumbelin()) {
                // Done for unpowered stones' creatures too, and before the column is raised, so
                // the creature already belongs to the tile by then. Only the local z is replaced,
                // with -4; x and y stay as the reparenting left them.
                wc->transform()->SetParent(tile->transform(), true);
                Vector3 local = wc->transform()->localPosition;
                local.z = kStandingDepth;
                wc->transform()->localPosition = local;
            }
        }
        if (node->Powered()) tile->RaiseColumn();
    }
}

// Positions are read at the moment of the call, nearest stone first and root last. The creature's
// own tile is not included, so a root gives an empty list.
std::vector<Vector3> RuvazUzuzGrid::CalculateExit(const RuvazUzuzNode* node) const {
    std::vector<Vector3> out;
    for (const RuvazUzuzNode* step : graph_.CalculateExitStones(node))
        if (RuvazUzuzTile* tile = step->Tile()) out.push_back(tile->transform()->position());
    return out;
}

// Any symbol not listed shows the eyes. The reference points at a member of the board, so it must
// not outlive it.
const std::string& RuvazUzuzGrid::GetTileBodyPartSprite(RuvazUzuzSymbols symbol, bool active) const {
    switch (symbol) {
        case RuvazUzuzSymbols::Feet: return active ? _feetActive : _feet;
        case RuvazUzuzSymbols::Hair: return active ? _hairActive : _hair;
        case RuvazUzuzSymbols::Nose: return active ? _noseActive : _nose;
        default: return active ? _eyesActive : _eyes;
    }
}

// DiagonalLeft has no case of its own and is served by the default.
const std::string& RuvazUzuzGrid::GetTileConnectionSprite(RuvazUzuzConnection connection, bool active) const {
    switch (connection) {
        case RuvazUzuzConnection::DiagonalRight: return active ? _connectionDiagonalRightActive : _connectionDiagonalRight;
        case RuvazUzuzConnection::Horizontal: return active ? _connectionHorizontalActive : _connectionHorizontal;
        default: return active ? _connectionDiagonalLeftActive : _connectionDiagonalLeft;
    }
}

}  // namespace wbn
