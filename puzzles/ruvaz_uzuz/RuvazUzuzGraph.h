#pragma once
// The power graph of one Ruvaz Uzuz visit: every stone by position, the roots,
// the recomputation of power from the roots, and the ways out. The board's grid
// (RuvazUzuzGrid) owns one on its tiles; a bare one without tiles serves tests
// and timing.
//
// Contracts:
// - Build replays a layout's steps in order; it refuses (and reports) a stone
//   without a tile when tiles are asked for, and a second stone on a position.
// - TraverseNodes recomputes every stone from the roots in root order. A stone
//   may switch on and off several times in one pass; once the pass has ended,
//   each stone whose power differs from before reports that change once, in the
//   order the stones first changed: a creature stone adds or takes one from the
//   powered count and asks for its sound, a glyph stone asks for its sound and
//   tells that it connected or disconnected.
// - Stones are never removed during a visit.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzles/ruvaz_uzuz/RuvazUzuzNode.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzPlan.h"

namespace wbn {

// Who hears the power changes of a pass (the puzzle controller).
class RuvazUzuzPowerListener {
public:
    virtual ~RuvazUzuzPowerListener() = default;
    virtual void AdjustPoweredTileCount(int amount) = 0;
    virtual void PlayPowerOnSound() = 0;
    virtual void PlayPoweredOffSound() = 0;
    // A glyph stone began (true) or stopped passing power on.
    virtual void GlyphConnected(const RuvazUzuzTraitNode& glyph, bool connected) = 0;
};

class RuvazUzuzGraph {
public:
    RuvazUzuzGraph() = default;
    // The stones point back at their graph.
    RuvazUzuzGraph(const RuvazUzuzGraph&) = delete;
    RuvazUzuzGraph& operator=(const RuvazUzuzGraph&) = delete;

    // The tile at a grid position; none when there is none.
    using TileLookup = std::function<RuvazUzuzTile*(GridPoint)>;

    struct BuildResult {
        std::string error;                  // empty when every step was built
        std::vector<RuvazUzuzNode*> stones;  // by the layout's stone index
        bool ok() const { return error.empty(); }
    };

    // Makes the layout's stones and links. With `tiles`, every stone needs its tile.
    BuildResult Build(const RuvazUzuzPlan& plan, const TileLookup& tiles = nullptr);

    // None when the position is taken (the stone is not kept).
    RuvazUzuzNode* AddNode(std::unique_ptr<RuvazUzuzNode> node);
    void AddRootNode(RuvazUzuzNode* node) { _roots.push_back(node); }
    RuvazUzuzNode* GetNodeAt(GridPoint position) const;
    const std::vector<std::unique_ptr<RuvazUzuzNode>>& Nodes() const { return nodes_; }
    const std::vector<RuvazUzuzNode*>& Roots() const { return _roots; }

    void TraverseNodes(RuvazUzuzPowerListener* listener);
    // The creatures on powered creature stones, in the order the stones were made.
    std::vector<WumbelinController*> GetPoweredWumbelins() const;
    int CountPoweredWumbelins() const;
    // The stones a creature on this powered stone walks through to its root: each step the last
    // powered parent; empty for a root.
    std::vector<RuvazUzuzNode*> CalculateExitStones(const RuvazUzuzNode* node) const;

    // For the stones during a pass.
    void NoteChange(const RuvazUzuzNode* node);

private:
    std::vector<std::unique_ptr<RuvazUzuzNode>> nodes_;
    std::unordered_map<GridPoint, RuvazUzuzNode*> _nodeLookup;
    std::vector<RuvazUzuzNode*> _roots;
    bool inPass_ = false;
    std::vector<char> before_;
    std::vector<char> seen_;
    std::vector<const RuvazUzuzNode*> changed_;
};

}  // namespace wbn
