/*
 * Turns a layout's ordered steps into linked stones, then works out which of them carry power and
 * answers questions from that result. The node list owns the stones; the position lookup, the
 * roots and the build result hold plain pointers into it. A pass starts each root's own walk, the
 * stones note their changes here as they flip, and the listener hears the net result afterwards.
 * The creature queries and the way out read power as the last pass left it, so they need a pass
 * after any change on the board.
 */
#include "puzzles/ruvaz_uzuz/RuvazUzuzGraph.h"

#include <algorithm>

namespace wbn {

// Stops at the first failure without undoing anything: stones made so far stay in the graph, and
// the entries of stones not made stay null.
RuvazUzuzGraph::BuildResult RuvazUzuzGraph::Build(const RuvazUzuzPlan& plan, const TileLookup& tiles) {
    BuildResult result;
    result.stones.assign(plan.Stones().size(), nullptr);
    // Gives null for an index out of range, such as -1, and for a stone whose Make step has not
    // run yet.
    auto stone = [&result](int index) {
        return index >= 0 && index < static_cast<int>(result.stones.size()) ? result.stones[static_cast<std::size_t>(index)]
                                                                             : nullptr;
    };
    for (const RuvazUzuzPlanStep& step : plan.Steps()) {
        if (!result.ok()) break;
        if (step.type == RuvazUzuzPlanStep::Type::Make) {
            const RuvazUzuzPlannedStone& planned = plan.Stones()[static_cast<std::size_t>(step.stone)];
            // Without a lookup the stones get a null tile and that is no error; with one, a
            // missing tile ends the build.
            RuvazUzuzTile* tile = tiles ? tiles(planned.position) : nullptr;
            if (tiles && !tile) {
                result.error = "no tile at " + RuvazUzuzBoard::Where(planned.position);
                break;
            }
            std::unique_ptr<RuvazUzuzNode> node;
            switch (planned.kind) {
                case RuvazUzuzPlannedStone::Kind::Creature:
                    node = std::make_unique<RuvazUzuzConnectionNode>(planned.position, tile);
                    break;
                case RuvazUzuzPlannedStone::Kind::Glyph:
                    node = std::make_unique<RuvazUzuzTraitNode>(planned.symbol, planned.position, tile);
                    break;
                case RuvazUzuzPlannedStone::Kind::Plain:
                    node = std::make_unique<RuvazUzuzNode>(planned.position, tile);
                    break;
            }
            // On a taken position the new stone is destroyed inside AddNode, so only the null
            // result is left to report.
            RuvazUzuzNode* made = AddNode(std::move(node));
            if (!made) {
                result.error = "a second stone at " + RuvazUzuzBoard::Where(planned.position);
                break;
            }
            // Roots are registered in step order, which is the order every later pass starts them
            // in.
            if (planned.root) AddRootNode(made);
            result.stones[static_cast<std::size_t>(step.stone)] = made;
            continue;
        }
        RuvazUzuzNode* node = stone(step.stone);
        if (!node) continue;
        switch (step.type) {
            case RuvazUzuzPlanStep::Type::Link:
                // A link needs both ends made, so the layout must list the two Make steps before
                // it; otherwise the link is dropped silently.
                if (RuvazUzuzNode* child = stone(step.child)) node->AddConnection(step.direction, child);
                break;
            case RuvazUzuzPlanStep::Type::AlwaysActive: node->SetAlwaysActive(); break;
            case RuvazUzuzPlanStep::Type::AlwaysOnLook: node->SetAlwaysEmpty(); break;
            case RuvazUzuzPlanStep::Type::Make: break;
        }
    }
    // The layout's own failure is reported only after its steps were built, and a build error
    // takes precedence over it.
    if (result.ok() && plan.Failed()) result.error = plan.Failure();
    return result;
}

RuvazUzuzNode* RuvazUzuzGraph::AddNode(std::unique_ptr<RuvazUzuzNode> node) {
    if (!node || _nodeLookup.count(node->Position())) return nullptr;
    RuvazUzuzNode* raw = node.get();
    // The index is taken before the push, so it equals the stone's place in nodes_: the fourth
    // stone gets 3. The per-pass arrays are addressed by it.
    raw->Register(this, static_cast<int>(nodes_.size()));
    _nodeLookup[raw->Position()] = raw;
    nodes_.push_back(std::move(node));
    return raw;
}

RuvazUzuzNode* RuvazUzuzGraph::GetNodeAt(GridPoint position) const {
    auto it = _nodeLookup.find(position);
    return it == _nodeLookup.end() ? nullptr : it->second;
}

// Keeps the order of first changes: a stone that flips three times in a pass is listed once, at
// its first flip. Calls outside a pass are ignored.
void RuvazUzuzGraph::NoteChange(const RuvazUzuzNode* node) {
    if (!inPass_) return;
    const auto i = static_cast<std::size_t>(node->Index());
    if (seen_[i]) return;
    seen_[i] = 1;
    changed_.push_back(node);
}

// Compares each noted stone with a snapshot taken before the roots run. A stone at 0 before and 1
// after is reported once, however often it flipped between.
void RuvazUzuzGraph::TraverseNodes(RuvazUzuzPowerListener* listener) {
    before_.resize(nodes_.size());
    seen_.assign(nodes_.size(), 0);
    changed_.clear();
    for (std::size_t i = 0; i < nodes_.size(); ++i) before_[i] = nodes_[i]->Powered() ? 1 : 0;
    inPass_ = true;
    for (RuvazUzuzNode* root : _roots) root->TraverseNode();
    // Cleared before the reports, so that a NoteChange during them cannot grow changed_ while it
    // is being iterated.
    inPass_ = false;
    // Without a listener power is still recomputed, but the changes are lost for good: the next
    // pass takes its snapshot from the new state.
    if (!listener) return;
    // A stone switched on and off within the pass has not changed: only net changes are told.
    for (const RuvazUzuzNode* node : changed_)
        if ((node->Powered() ? 1 : 0) != before_[static_cast<std::size_t>(node->Index())])
            node->ReportPowerChange(*listener);
}

std::vector<WumbelinController*> RuvazUzuzGraph::GetPoweredWumbelins() const {
    std::vector<WumbelinController*> out;
    for (const auto& node : nodes_)
        if (auto* stone = dynamic_cast<const RuvazUzuzConnectionNode*>(node.get()))
            if (stone->Powered() && stone->Wumbelin()) out.push_back(stone->Wumbelin());
    return out;
}

int RuvazUzuzGraph::CountPoweredWumbelins() const {
    int count = 0;
    for (const auto& node : nodes_)
        if (auto* stone = dynamic_cast<const RuvazUzuzConnectionNode*>(node.get()))
            if (stone->Powered() && stone->HasWumbelin()) ++count;
    return count;
}

// Climbs parent by parent and leaves out the starting stone. If a stone has powered parents B and
// then C, and C's only parent is the powered root R, the result is C, R. Powered parents must not
// form a cycle, or the climb would not end.
std::vector<RuvazUzuzNode*> RuvazUzuzGraph::CalculateExitStones(const RuvazUzuzNode* node) const {
    std::vector<RuvazUzuzNode*> out;
    const RuvazUzuzNode* current = node;
    while (current && !current->Parents().empty()) {
        const auto& parents = current->Parents();
        // Searching from the back makes the last powered parent in the list win.
        auto it = std::find_if(parents.rbegin(), parents.rend(), [](const RuvazUzuzNode* p) { return p->Powered(); });
        // Only powered stones are asked about; one without a powered parent ends its way here.
        if (it == parents.rend()) break;
        out.push_back(*it);
        current = *it;
    }
    return out;
}

}  // namespace wbn
