// The level generator's level 3 layout: a shape about two centre stones on row 6
// fed from a root at (8, 6), branches off its left stone, and single creature
// stones grown outward from the stones of the shape.
#include <algorithm>

#include "platform/object/Random.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzLevelGenerator.h"

namespace wbn {

using platform::Random;

namespace {

constexpr auto H = RuvazUzuzConnection::Horizontal;
constexpr auto DL = RuvazUzuzConnection::DiagonalLeft;
constexpr auto DR = RuvazUzuzConnection::DiagonalRight;

}  // namespace

RuvazUzuzPlan RuvazUzuzLevelGenerator::SetupLevelFour() {
    if (static_cast<int>(_wumbelins.size()) < MIN_GROUPED_PARTY) return SetupLevelOne();
    plan_ = RuvazUzuzPlan();
    WumbelinSimilarityMap map(_wumbelins);
    std::vector<Placed> placed;
    int a = -1, b = -1;
    SimilarCreature zc1 = nullptr, zc2 = nullptr;
    LayCentre(map, placed, a, b, zc1, zc2);
    const SimilarCreature zc3 = LayRightSide(map, placed, a, zc1, zc2);
    LayBranches(map, placed, b, zc1, zc2);
    GrowLeaves(placed, zc1, zc2, zc3);
    return plan_;
}

// The two centre stones, A for the most connected creature and B for its best-connected match,
// and up to two diamonds between them for creatures that match both.
void RuvazUzuzLevelGenerator::LayCentre(WumbelinSimilarityMap& map, std::vector<Placed>& placed, int& a, int& b,
                                        SimilarCreature& zc1, SimilarCreature& zc2) {
    zc1 = map.GetMostConnectedWumbelin();
    const WumbelinSimilarityPair p = map.GetMatchWithMostConnections(zc1, nullptr);
    zc2 = p._wumbelinB ? p._wumbelinB : map.GetSecondMostConnectedWumbelin();
    a = CreatureStone({LEVEL_FOUR_CENTER_A_COLUMN, LEVEL_FOUR_ROW}, zc1);
    b = CreatureStone({LEVEL_FOUR_CENTER_B_COLUMN, LEVEL_FOUR_ROW}, zc2);
    const GridPoint middle{4, LEVEL_FOUR_ROW};
    const int mid = p._wumbelinB ? GlyphStone(middle, p._commonAttribute) : AlwaysOnPlain(middle);
    plan_.Link(a, H, mid);
    plan_.Link(mid, H, b);

    std::vector<SimilarCreature> common = map.FindMatchesInCommon(zc1, zc2);
    struct Diamond {
        GridPoint glyphA, stone, glyphB;
        RuvazUzuzConnection out, in;
    };
    for (const Diamond& dm : {Diamond{{5, 5}, {4, 4}, {4, 5}, DL, DR}, Diamond{{5, 7}, {4, 8}, {4, 7}, DR, DL}}) {
        if (common.empty()) break;
        const WumbelinSimilarityTrio trio = map.DetermineBestMatchInCommon(zc1, zc2, common);
        const SimilarCreature m = trio._pairA._wumbelinB;
        map.RemoveWumbelin(m);
        common.erase(std::find(common.begin(), common.end(), m));
        const int stone = CreateTraitConnectorChain(a, dm.glyphA, dm.stone, trio._pairA._commonAttribute, dm.out, m);
        placed.push_back({m, dm.stone});
        const int glyph = GlyphStone(dm.glyphB, trio._pairB._commonAttribute);
        plan_.Link(stone, dm.in, glyph);
        plan_.Link(glyph, dm.in, b);
    }
}

// The root's side: a creature (zc3) that feeds A through a glyph, and diamonds from it to A.
SimilarCreature RuvazUzuzLevelGenerator::LayRightSide(WumbelinSimilarityMap& map, std::vector<Placed>& placed, int a,
                                                      SimilarCreature zc1, SimilarCreature zc2) {
    const WumbelinSimilarityPair p3 = map.GetMatchWithMostConnections(zc1, zc2);
    const SimilarCreature zc3 = p3._wumbelinB;
    const int near = zc3 ? CreatureStone({7, LEVEL_FOUR_ROW}, zc3) : AlwaysOnPlain({7, LEVEL_FOUR_ROW});
    const int between = zc3 ? GlyphStone({6, LEVEL_FOUR_ROW}, p3._commonAttribute) : AlwaysOnPlain({6, LEVEL_FOUR_ROW});
    plan_.Link(near, H, between);
    plan_.Link(between, H, a);
    const int root = plan_.Root({8, LEVEL_FOUR_ROW});
    plan_.Link(root, H, near);
    plan_.AlwaysActive(root);
    if (!zc3) return nullptr;

    struct Side {
        GridPoint glyph, stone, glyphToA;
        RuvazUzuzConnection out, in;
    };
    for (const Side& side : {Side{{7, 5}, {6, 4}, {6, 5}, DL, DR}, Side{{7, 7}, {6, 8}, {6, 7}, DR, DL}}) {
        // zc2 (and, without a creature matching both, zc1) leaves the shared match lists for good.
        WumbelinSimilarityMap copy(map);
        copy.RemoveWumbelin(zc2);
        const std::vector<SimilarCreature> common = copy.FindMatchesInCommon(zc1, zc3);
        if (!common.empty()) {
            const WumbelinSimilarityTrio trio = copy.DetermineBestMatchInCommon(zc1, zc3, common);
            const SimilarCreature m = trio._pairA._wumbelinB;
            map.RemoveWumbelin(m);
            const int stone = CreateTraitConnectorChain(near, side.glyph, side.stone, trio._pairB._commonAttribute,
                                                        side.out, m);
            placed.push_back({m, side.stone});
            const int glyph = GlyphStone(side.glyphToA, trio._pairA._commonAttribute);
            plan_.Link(stone, side.in, glyph);
            plan_.Link(glyph, side.in, a);
            continue;
        }
        copy.RemoveWumbelin(zc1);
        const WumbelinSimilarityPair q = copy.GetMatchWithLeastConnections(zc3, nullptr);
        if (!q._wumbelinB) continue;
        map.RemoveWumbelin(q._wumbelinB);
        CreateTraitConnectorChain(near, side.glyph, side.stone, q._commonAttribute, side.out, q._wumbelinB);
        placed.push_back({q._wumbelinB, side.stone});
    }
    map.RemoveWumbelin(zc3);
    return zc3;
}

// Up to three branches off B for the matches of zc2.
void RuvazUzuzLevelGenerator::LayBranches(WumbelinSimilarityMap& map, std::vector<Placed>& placed, int b,
                                          SimilarCreature zc1, SimilarCreature zc2) {
    struct Branch {
        GridPoint glyph, stone;
        RuvazUzuzConnection direction;
    };
    for (const Branch& br : {Branch{{3, 5}, {2, 4}, DL}, Branch{{2, 6}, {1, 6}, H}, Branch{{3, 7}, {2, 8}, DR}}) {
        const WumbelinSimilarityPair q = map.GetMatchWithMostConnections(zc2, zc1);
        if (!q._wumbelinB) continue;
        map.RemoveWumbelin(q._wumbelinB);
        CreateTraitConnectorChain(b, br.glyph, br.stone, q._commonAttribute, br.direction, q._wumbelinB);
        placed.push_back({q._wumbelinB, br.stone});
    }
}

// Leaves: each placed creature grows at most one stone, one column toward x = 0 and two rows
// further from the centre, for a creature it matches (through a glyph) or for any unplaced one
// (through a lit plain stone). Whoever is still unplaced when no placed creature is left to grow
// from gets a stone wherever there is room.
void RuvazUzuzLevelGenerator::GrowLeaves(std::vector<Placed>& placed, SimilarCreature zc1, SimilarCreature zc2,
                                         SimilarCreature zc3) {
    WumbelinSimilarityMap leaves(_wumbelins);
    for (SimilarCreature c : {zc1, zc2, zc3})
        if (c) leaves.RemoveWumbelin(c);
    std::vector<SimilarCreature> unplaced;
    for (SimilarCreature c : leaves.GetWumbelinControllers())
        if (std::none_of(placed.begin(), placed.end(), [c](const Placed& p) { return p.creature == c; }))
            unplaced.push_back(c);
    auto place = [&](SimilarCreature c, GridPoint at) {
        placed.push_back({c, at});
        unplaced.erase(std::find(unplaced.begin(), unplaced.end(), c));
    };
    while (!unplaced.empty() && !placed.empty()) {
        WumbelinSimilarityMap trial(leaves);
        const Placed s = placed[static_cast<std::size_t>(Random::Range(0, static_cast<int>(placed.size())))];
        const int d = GetLevelFourLeafYDirection(s.position.y);
        const GridPoint t{s.position.x, s.position.y + d};
        const GridPoint c{t.x - 1, t.y + d};
        const RuvazUzuzConnection direction = GetConnectionDirection(d);
        if (plan_.Free(t) && plan_.Free(c)) {
            for (const Placed& other : placed)
                if (other.creature != s.creature) trial.RemoveWumbelin(other.creature);
            const WumbelinSimilarityPair q = trial.MoreSimilaritiesExist()
                                                 ? trial.GetMatchWithLeastConnections(s.creature, nullptr)
                                                 : WumbelinSimilarityPair();
            const int base = plan_.StoneAt(s.position);
            if (q._wumbelinB) {
                CreateTraitConnectorChain(base, t, c, q._commonAttribute, direction, q._wumbelinB);
                place(q._wumbelinB, c);
            } else {
                const SimilarCreature n = unplaced[static_cast<std::size_t>(Random::Range(0, static_cast<int>(unplaced.size())))];
                const int plain = AlwaysOnPlain(t);
                plan_.Link(base, direction, plain);
                plan_.Link(plain, direction, CreatureStone(c, n));
                place(n, c);
            }
        }
        placed.erase(std::find_if(placed.begin(), placed.end(), [&s](const Placed& p) { return p.creature == s.creature; }));
        leaves.RemoveWumbelin(s.creature);
    }
    for (SimilarCreature c : unplaced)
        if (!GrowAnywhere(c)) plan_.Fail("no room for a stone for creature " + std::to_string(Index(c)));
}

// A stone for the creature off any creature stone with two free tiles beyond it in one direction
// (through a glyph where the two share a trait, which is tried first), else a root of its own.
bool RuvazUzuzLevelGenerator::GrowAnywhere(SimilarCreature wumbelin) {
    const int creature = Index(wumbelin);
    for (bool matching : {true, false}) {
        const std::vector<RuvazUzuzPlannedStone> stones = plan_.Stones();
        for (std::size_t i = 0; i < stones.size(); ++i) {
            const RuvazUzuzPlannedStone& from = stones[i];
            if (from.kind != RuvazUzuzPlannedStone::Kind::Creature || from.creature < 0) continue;
            RuvazUzuzConnection direction = H;
            GridPoint t, c;
            bool room = false;
            for (RuvazUzuzConnection d : {DL, DR, H}) {
                t = RuvazUzuzBoard::Step(from.position, d);
                c = RuvazUzuzBoard::Step(t, d);
                if (plan_.Free(t) && plan_.Free(c)) {
                    direction = d;
                    room = true;
                    break;
                }
            }
            if (!room) continue;
            if (matching) {
                const WumbelinAttributes shared =
                    FindAttributeInCommon(_wumbelins[static_cast<std::size_t>(from.creature)], wumbelin);
                if (shared == WumbelinAttributes::NONE) continue;
                CreateTraitConnectorChain(static_cast<int>(i), t, c, shared, direction, wumbelin);
            } else {
                const int plain = AlwaysOnPlain(t);
                plan_.Link(static_cast<int>(i), direction, plain);
                plan_.Link(plain, direction, plan_.Creature(c, creature));
            }
            return true;
        }
    }
    for (int y = 0; y < VALID_ROWS; ++y) {
        for (int x = GetRightMostGridPoint(y).x; x >= 1; --x) {
            if (!plan_.Free({x, y}) || !plan_.Free({x - 1, y})) continue;
            const int root = plan_.Root({x, y});
            plan_.Link(root, H, plan_.Creature({x - 1, y}, creature));
            plan_.AlwaysActive(root);
            return true;
        }
    }
    return false;
}

}  // namespace wbn
