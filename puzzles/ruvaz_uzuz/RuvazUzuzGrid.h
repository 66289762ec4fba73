#pragma once
// The Ruvaz Uzuz board in the scene: a scene grid of stone tiles (rows 0 to 11,
// row 0 nearest the player) that carries the visit's power graph. It builds the
// graph from the generator's layout on its tiles, recomputes power, lists the
// powered creatures, raises the powered stones when the party leaves and gives
// each saved creature its way out along the stones. It also holds the glyph and
// connector pictures the tiles show.
//
// Contracts: one board per scene (Instance, none before its wake-up and after
// its teardown); a layout is built once per visit; rows and tiles are those
// active at wake-up (PuzzleGrid).
#include <string>
#include <vector>

#include "actors/PuzzleGrid.h"
#include "platform/object/Math.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGraph.h"

namespace wbn {

class RuvazUzuzTile;

class RuvazUzuzGrid : public PuzzleGrid {
public:
    // Editor-set pictures (resource paths), unlit and lit.
    std::string _nose, _noseActive, _hair, _hairActive, _eyes, _eyesActive, _feet, _feetActive;
    std::string _connectionDiagonalLeft, _connectionDiagonalLeftActive, _connectionDiagonalRight,
        _connectionDiagonalRightActive, _connectionHorizontal, _connectionHorizontalActive;

    static RuvazUzuzGrid* Instance();

    void Awake() override;
    void OnDestroy() override;

    RuvazUzuzTile* GetRuvazUzuzTile(GridPoint position) const;
    // Makes the layout's stones on the tiles; the error names the first stone that had no tile.
    RuvazUzuzGraph::BuildResult Build(const RuvazUzuzPlan& plan);

    RuvazUzuzGraph& Graph() { return graph_; }
    RuvazUzuzNode* GetNodeAt(GridPoint position) const { return graph_.GetNodeAt(position); }
    void AddNode(std::unique_ptr<RuvazUzuzNode> node) { graph_.AddNode(std::move(node)); }
    void AddRootNode(RuvazUzuzNode* node) { graph_.AddRootNode(node); }
    void TraverseNodes(RuvazUzuzPowerListener* listener) { graph_.TraverseNodes(listener); }
    std::vector<WumbelinController*> GetPoweredWumbelins() const { return graph_.GetPoweredWumbelins(); }
    // Every creature on a stone becomes a child of the stone's tile, a little in front of it; the
    // powered stones rise.
    void RaisePoweredNodes();
    // World positions of the tiles a creature on this powered stone walks through to its root.
    std::vector<platform::Vector3> CalculateExit(const RuvazUzuzNode* node) const;

    const std::string& GetTileBodyPartSprite(RuvazUzuzSymbols symbol, bool active) const;
    const std::string& GetTileConnectionSprite(RuvazUzuzConnection connection, bool active) const;

    // Depth in front of its tile of a creature on a stone.
    static constexpr float kStandingDepth = -4;

private:
    RuvazUzuzGraph graph_;
};

}  // namespace wbn
