#pragma once
// The stones of the Ruvaz Uzuz power graph. Power runs from root stones toward
// lower x through links to children in three directions:
// - a plain stone (RuvazUzuzNode) takes no creature and is powered when it has
//   no parents (a root) or one of its parents is powered;
// - a creature stone (RuvazUzuzConnectionNode) holds at most one creature and
//   is powered when one of its parents is powered and a creature stands on it;
// - a glyph stone (RuvazUzuzTraitNode) shows one attribute and is powered, and
//   passes power on, only when its parent is powered and the creatures on its
//   parent and on its child share that attribute's trait.
//
// Contracts:
// - A stone shows its state on its tile (RuvazUzuzTile) when it has one; a stone
//   of a bare graph (no tiles: tests, timing) works the same without looks.
// - Traversal is depth first, children in the order left, down, right; a stone
//   with several parents is visited once from each and decides anew each time
//   from all of its parents. The graph (RuvazUzuzGraph) hears every change and
//   reports the net change of a pass once.
// - A creature stone reads its creature's traits from the creature's record.
#include <vector>

#include "platform/object/Object.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzSymbols.h"

namespace wbn {

class RuvazUzuzGraph;
class RuvazUzuzPowerListener;
class RuvazUzuzTile;
class Wumbelin;
class WumbelinController;

class RuvazUzuzNode {
public:
    RuvazUzuzNode(GridPoint position, RuvazUzuzTile* tile);
    virtual ~RuvazUzuzNode() = default;
    RuvazUzuzNode(const RuvazUzuzNode&) = delete;
    RuvazUzuzNode& operator=(const RuvazUzuzNode&) = delete;

    virtual void TraverseNode();
    // Links a child in that direction (a value outside the three changes nothing) and shows the
    // connector of that direction on this stone's tile.
    virtual void AddConnection(RuvazUzuzConnection connection, RuvazUzuzNode* node);
    void AddParent(RuvazUzuzNode* node) { _parentTiles.push_back(node); }
    bool ParentActive() const;
    void TraverseChildren();
    // Lit and powered from the start, with the always-on look.
    void SetAlwaysActive();
    // The always-on look alone.
    void SetAlwaysEmpty();

    GridPoint Position() const { return _position; }
    RuvazUzuzTile* Tile() const;
    bool Powered() const { return _powered; }
    const std::vector<RuvazUzuzNode*>& Parents() const { return _parentTiles; }
    // The children that exist, in the order left, down, right.
    std::vector<RuvazUzuzNode*> Children() const;
    RuvazUzuzNode* Child(RuvazUzuzConnection connection) const;

    // For the graph: its place among the stones and the pass it reports to.
    void Register(RuvazUzuzGraph* graph, int index) {
        graph_ = graph;
        index_ = index;
    }
    int Index() const { return index_; }
    // After a pass that changed this stone's power: the count, sound and record it asks for.
    virtual void ReportPowerChange(RuvazUzuzPowerListener& listener) const;

protected:
    void SetPowered(bool powered);
    void LightConnections(bool lit) const;

private:
    GridPoint _position;
    platform::Ref<RuvazUzuzTile> _tile;
    std::vector<RuvazUzuzNode*> _parentTiles;
    bool _powered = false;
    RuvazUzuzNode* _left = nullptr;
    RuvazUzuzNode* _down = nullptr;
    RuvazUzuzNode* _right = nullptr;
    RuvazUzuzGraph* graph_ = nullptr;
    int index_ = -1;
};

class RuvazUzuzConnectionNode : public RuvazUzuzNode {
public:
    RuvazUzuzConnectionNode(GridPoint position, RuvazUzuzTile* tile);

    void TraverseNode() override;
    void ReportPowerChange(RuvazUzuzPowerListener& listener) const override;

    bool HasWumbelin() const { return record_ != nullptr; }
    // The view standing here; none without one (or in a bare graph).
    WumbelinController* Wumbelin() const;
    const wbn::Wumbelin* Record() const { return record_; }
    void AssignWumbelin(WumbelinController* wumbelin);
    // A creature by its record alone (bare graphs).
    void AssignRecord(const wbn::Wumbelin* record);
    void RemoveWumbelin();
    // The creature's trait for the symbol's attribute; -1 without a creature or for Invalid.
    int GetWumbelinTraitValue(RuvazUzuzSymbols symbol) const;
    void ActivateTile();
    void DeactivateTile();

private:
    platform::Ref<WumbelinController> _zc;
    const wbn::Wumbelin* record_ = nullptr;
};

class RuvazUzuzTraitNode : public RuvazUzuzNode {
public:
    RuvazUzuzTraitNode(RuvazUzuzSymbols symbol, GridPoint position, RuvazUzuzTile* tile);

    void TraverseNode() override;
    void ReportPowerChange(RuvazUzuzPowerListener& listener) const override;

    RuvazUzuzSymbols Symbol() const { return _symbol; }
    void Activate();
    void Deactivate();

private:
    RuvazUzuzSymbols _symbol;
};

}  // namespace wbn
