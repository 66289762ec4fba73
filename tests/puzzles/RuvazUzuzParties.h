#pragma once
// What the Ruvaz Uzuz layout tests share: parties written as trait digits or
// drawn from a seed, and readings of a stone layout (a row as text, the rows it
// uses, stones per creature, the first board rule it breaks).
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "platform/object/Random.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGraph.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzPlan.h"
#include "puzzles/ruvaz_uzuz/WumbelinSimilarityMap.h"

namespace wbn::testing {

// A party of records in party order; creatures are named by their records.
class RecordParty {
public:
    RecordParty() = default;
    // Each creature as its four digits (trait + 1: hair, eyes, nose, feet), as records write them.
    explicit RecordParty(const std::vector<std::string>& codes) {
        for (const std::string& c : codes)
            records_.push_back(
                Wumbelin::DecodeAppearance((c[0] - '1') * 125 + (c[1] - '1') * 25 + (c[2] - '1') * 5 + (c[3] - '1')));
        Point();
    }
    RecordParty(const RecordParty&) = delete;
    RecordParty& operator=(const RecordParty&) = delete;

    const std::vector<SimilarCreature>& all() const { return creatures_; }
    SimilarCreature operator[](std::size_t i) const { return creatures_[i]; }
    int size() const { return static_cast<int>(creatures_.size()); }
    int IndexOf(SimilarCreature c) const {
        auto it = std::find(creatures_.begin(), creatures_.end(), c);
        return it == creatures_.end() ? -1 : static_cast<int>(it - creatures_.begin());
    }

protected:
    void Point() {
        creatures_.clear();
        for (const Wumbelin& w : records_) creatures_.push_back(&w);
    }
    std::vector<Wumbelin> records_;
    std::vector<SimilarCreature> creatures_;
};

// `size` creatures with traits drawn from the seed (a generator of their own, not the engine's).
class RandomParty : public RecordParty {
public:
    RandomParty(int size, std::uint32_t seed) {
        platform::RandomGenerator draw(seed);
        for (int i = 0; i < size; ++i) records_.push_back(Wumbelin::DecodeAppearance(draw.Range(0, 625)));
        Point();
    }
};

inline char KindLetter(const RuvazUzuzPlannedStone& s) {
    if (s.root) return 'R';
    switch (s.kind) {
        case RuvazUzuzPlannedStone::Kind::Creature: return 'C';
        case RuvazUzuzPlannedStone::Kind::Glyph: return 'G';
        case RuvazUzuzPlannedStone::Kind::Plain: break;
    }
    return 'P';
}

// A row's stones from its right end: "R8 C7 G6 C5" (root, creature, glyph, plain and x).
inline std::string RowText(const RuvazUzuzPlan& plan, int y) {
    std::string out;
    for (int x = RuvazUzuzBoard::ODD_ROW_TILES; x >= 0; --x) {
        const int i = plan.StoneAt({x, y});
        if (i < 0) continue;
        if (!out.empty()) out += ' ';
        out += KindLetter(plan.Stones()[static_cast<std::size_t>(i)]);
        out += std::to_string(x);
    }
    return out;
}

inline std::vector<int> RowsUsed(const RuvazUzuzPlan& plan) {
    std::set<int> rows;
    for (const RuvazUzuzPlannedStone& s : plan.Stones()) rows.insert(s.position.y);
    return {rows.begin(), rows.end()};
}

inline bool MadeAlwaysActive(const RuvazUzuzPlan& plan, int stone) {
    return std::any_of(plan.Steps().begin(), plan.Steps().end(), [stone](const RuvazUzuzPlanStep& s) {
        return s.type == RuvazUzuzPlanStep::Type::AlwaysActive && s.stone == stone;
    });
}

// The whole layout as text, for comparing two layouts.
inline std::string Describe(const RuvazUzuzPlan& plan) {
    std::string out;
    for (const RuvazUzuzPlanStep& step : plan.Steps()) {
        const RuvazUzuzPlannedStone& s = plan.Stones()[static_cast<std::size_t>(step.stone)];
        out += std::to_string(static_cast<int>(step.type)) + KindLetter(s) + s.position.ToString() +
               std::to_string(s.creature) + std::to_string(static_cast<int>(s.symbol));
        if (step.type == RuvazUzuzPlanStep::Type::Link)
            out += ">" + std::to_string(static_cast<int>(step.direction)) +
                   plan.Stones()[static_cast<std::size_t>(step.child)].position.ToString();
        out += ";";
    }
    return out;
}

// How many creature stones each creature (by party index) has.
inline std::vector<int> CreatureStonesPerCreature(const RuvazUzuzPlan& plan, int partySize) {
    std::vector<int> count(static_cast<std::size_t>(partySize), 0);
    for (const RuvazUzuzPlannedStone& s : plan.Stones())
        if (s.kind == RuvazUzuzPlannedStone::Kind::Creature && s.creature >= 0 && s.creature < partySize)
            ++count[static_cast<std::size_t>(s.creature)];
    return count;
}

// The first rule of the board the layout breaks, "" when it keeps them all: every stone on the board;
// every link toward the child the board's directions name, one per direction; roots without parents
// and every other stone with one; every glyph between exactly one parent and one child, both
// creature stones.
inline std::string BrokenRule(const RuvazUzuzPlan& plan) {
    const auto& stones = plan.Stones();
    std::vector<int> parents(stones.size(), 0), children(stones.size(), 0);
    std::set<std::pair<int, int>> used;
    for (const RuvazUzuzPlannedStone& s : stones)
        if (!RuvazUzuzBoard::Contains(s.position)) return "a stone off the board at " + s.position.ToString();
    for (const RuvazUzuzPlanStep& step : plan.Steps()) {
        if (step.type != RuvazUzuzPlanStep::Type::Link) continue;
        const GridPoint from = stones[static_cast<std::size_t>(step.stone)].position;
        const GridPoint to = stones[static_cast<std::size_t>(step.child)].position;
        if (!(RuvazUzuzBoard::Step(from, step.direction) == to))
            return "a link from " + from.ToString() + " to " + to.ToString() + " against its direction";
        if (!used.insert({step.stone, static_cast<int>(step.direction)}).second)
            return "two links from " + from.ToString() + " in one direction";
        ++parents[static_cast<std::size_t>(step.child)];
        ++children[static_cast<std::size_t>(step.stone)];
    }
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const RuvazUzuzPlannedStone& s = stones[i];
        if (s.root && parents[i] != 0) return "a root with a parent at " + s.position.ToString();
        if (!s.root && parents[i] == 0) return "a stone without a parent at " + s.position.ToString();
        if (s.kind != RuvazUzuzPlannedStone::Kind::Glyph) continue;
        if (parents[i] != 1 || children[i] != 1) return "a glyph without one parent and one child at " + s.position.ToString();
    }
    for (const RuvazUzuzPlanStep& step : plan.Steps()) {
        if (step.type != RuvazUzuzPlanStep::Type::Link) continue;
        const RuvazUzuzPlannedStone& from = stones[static_cast<std::size_t>(step.stone)];
        const RuvazUzuzPlannedStone& to = stones[static_cast<std::size_t>(step.child)];
        if (from.kind == RuvazUzuzPlannedStone::Kind::Glyph && to.kind != RuvazUzuzPlannedStone::Kind::Creature)
            return "a glyph leading to no creature stone at " + from.position.ToString();
        if (to.kind == RuvazUzuzPlannedStone::Kind::Glyph && from.kind != RuvazUzuzPlannedStone::Kind::Creature)
            return "a glyph fed by no creature stone at " + to.position.ToString();
    }
    return "";
}

// Built as a bare graph with every creature on the stone made for it: "" when every creature is then
// powered and each one's way out ends at a root, else what is wrong.
inline std::string UnpoweredWhenSolved(const RuvazUzuzPlan& plan, const RecordParty& party) {
    struct Count : RuvazUzuzPowerListener {
        int powered = 0;
        void AdjustPoweredTileCount(int amount) override { powered += amount; }
        void PlayPowerOnSound() override {}
        void PlayPoweredOffSound() override {}
        void GlyphConnected(const RuvazUzuzTraitNode&, bool) override {}
    } count;
    RuvazUzuzGraph graph;
    const RuvazUzuzGraph::BuildResult built = graph.Build(plan);
    if (!built.ok()) return built.error;
    for (std::size_t i = 0; i < plan.Stones().size(); ++i)
        if (plan.Stones()[i].kind == RuvazUzuzPlannedStone::Kind::Creature)
            static_cast<RuvazUzuzConnectionNode*>(built.stones[i])
                ->AssignRecord(party[static_cast<std::size_t>(plan.Stones()[i].creature)]);
    graph.TraverseNodes(&count);
    if (count.powered != party.size())
        return std::to_string(count.powered) + " of " + std::to_string(party.size()) + " powered";
    for (std::size_t i = 0; i < plan.Stones().size(); ++i) {
        if (plan.Stones()[i].kind != RuvazUzuzPlannedStone::Kind::Creature) continue;
        const std::vector<RuvazUzuzNode*> way = graph.CalculateExitStones(built.stones[i]);
        const auto& roots = graph.Roots();
        if (way.empty() || std::find(roots.begin(), roots.end(), way.back()) == roots.end())
            return "no way out from " + plan.Stones()[i].position.ToString();
    }
    return "";
}

}  // namespace wbn::testing
