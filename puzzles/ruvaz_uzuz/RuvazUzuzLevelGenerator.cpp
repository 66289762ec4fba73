// The level generator's row and diamond layouts (levels 0 to 2).
#include "puzzles/ruvaz_uzuz/RuvazUzuzLevelGenerator.h"

#include "platform/object/Random.h"

namespace wbn {

using platform::Random;

namespace {

// Builds plan_, the shared layout, for levels 0 to 2 and hands level 3 to SetupLevelFour. Each
// setup method clears plan_, cuts the party into groups and then lays them: one pair or group per
// row, or up to three diamonds with the surplus in runs of their own. TakeNext empties the group
// lists as the layouts consume them, so a group taken must be laid at once or its creatures get no
// stone. Laying methods pass stone indices along, because links need both stones to exist already.
constexpr auto H = RuvazUzuzConnection::Horizontal;
constexpr auto DL = RuvazUzuzConnection::DiagonalLeft;
constexpr auto DR = RuvazUzuzConnection::DiagonalRight;
// With a root at x = 9 the plain stones stand at 8, 7, 6 and 5, then creature, glyph and creature
// at 4, 3 and 2. A run longer than 6 would push the last creature below x = 0.
constexpr int kPlainRunOnOddRows = 4;
// Groups that rows every other row can hold; more take every row.
constexpr int kSpacedGroups = 6;

}  // namespace

// Method names count from one and levels from zero, so level 1 runs SetupLevelTwo. Negative and
// unknown levels share the default with level 0.
RuvazUzuzPlan RuvazUzuzLevelGenerator::SetupLevel(int level) {
    switch (level) {
        case 1: return SetupLevelTwo();
        case 2: return SetupLevelThree();
        case 3: return SetupLevelFour();
        default: return SetupLevelOne();
    }
}

// ---- Level 0: a pair per row ----

void RuvazUzuzLevelGenerator::LayPairRow(int row, const WumbelinSimilarityPair& pair) {
    const GridPoint r = GetRightMostGridPoint(row);
    const int root = plan_.Root(r);
    int last = root;
    int x = r.x - 1;
    if (row % 2 == 1) {
        // Odd rows reach one stone further: plain stones carry the power to where the even rows' pairs stand.
        for (int i = 0; i < kPlainRunOnOddRows; ++i, --x) {
            const int stone = plan_.Plain({x, row});
            plan_.Link(last, H, stone);
            plan_.AlwaysActive(stone);
            plan_.AlwaysActive(last);
            last = stone;
        }
    }
    // The first two stones use x and then step it left, while the last uses it as it stands. On an
    // even row, with the root at 8, they land on 7, 6 and 5.
    const int first = CreatureStone({x--, row}, pair._wumbelinA);
    plan_.Link(last, H, first);
    plan_.AlwaysActive(last);
    const int glyph = GlyphStone({x--, row}, pair._commonAttribute);
    plan_.Link(first, H, glyph);
    plan_.Link(glyph, H, CreatureStone({x, row}, pair._wumbelinB));
    plan_.AlwaysActive(root);
}

RuvazUzuzPlan RuvazUzuzLevelGenerator::SetupLevelOne() {
    plan_ = RuvazUzuzPlan();
    const PairGroups groups = GroupInPairs();
    const int rows = static_cast<int>(groups.pairs.size() + groups.leftovers.size());
    // Centres the used rows. On a board of 12 rows, five groups start at (12 - 5) / 2 = 3 and fill
    // rows 3 to 7, pairs first and then leftovers.
    int row = (VALID_ROWS - rows) / 2;
    for (const WumbelinSimilarityPair& pair : groups.pairs) LayPairRow(row++, pair);
    for (std::size_t i = 0; i < groups.leftovers.size(); ++i) {
        const GridPoint r = GetRightMostGridPoint(row + static_cast<int>(i));
        // Not always active: the root lights up at the first traversal.
        const int root = plan_.Root(r);
        plan_.Link(root, H, CreatureStone({r.x - 1, r.y}, groups.leftovers[i]));
    }
    return plan_;
}

// ---- Level 1: a group per row ----

int RuvazUzuzLevelGenerator::RunLength(const Group& group) {
    // Counts every stone LayRun lays, root included: a trio is the root, three creatures and two
    // glyphs. LayOverflowRuns relies on these lengths to decide what fits, so the two methods must
    // change together.
    switch (group.kind) {
        case Group::Kind::Trio: return 6;
        case Group::Kind::Pair: return 4;
        case Group::Kind::Leftover: return 2;
        case Group::Kind::None: break;
    }
    return 0;
}

void RuvazUzuzLevelGenerator::LayRun(GridPoint at, const Group& group) {
    const int root = plan_.Root(at);
    int last = root;
    int x = at.x - 1;
    // Links each new stone to the one before it and makes it the new end, so the order of the
    // calls below is the order in which power travels.
    auto next = [this, &last](int stone) {
        plan_.Link(last, H, stone);
        last = stone;
    };
    if (group.kind == Group::Kind::Trio) {
        // Solved by m2, the hub and m1 from the root outward.
        const WumbelinSimilarityTrio& t = group.trio;
        next(CreatureStone({x--, at.y}, t._pairB._wumbelinB));
        plan_.AlwaysActive(root);
        next(GlyphStone({x--, at.y}, t._pairB._commonAttribute));
        // The hub stands in the middle because it is the creature both pairs share, so each glyph
        // lies between two creatures that have its attribute. From a root at x = 9 the trio takes
        // 8 to 4, with the hub at 6.
        next(CreatureStone({x--, at.y}, t._pairA._wumbelinA));
        next(GlyphStone({x--, at.y}, t._pairA._commonAttribute));
        next(CreatureStone({x, at.y}, t._pairA._wumbelinB));
    } else if (group.kind == Group::Kind::Pair) {
        next(CreatureStone({x--, at.y}, group.pair._wumbelinA));
        plan_.AlwaysActive(root);
        next(GlyphStone({x--, at.y}, group.pair._commonAttribute));
        next(CreatureStone({x, at.y}, group.pair._wumbelinB));
    } else if (group.kind == Group::Kind::Leftover) {
        next(CreatureStone({x, at.y}, group.leftover));
    }
    plan_.AlwaysActive(root);
}

RuvazUzuzPlan RuvazUzuzLevelGenerator::SetupLevelTwo() {
    if (static_cast<int>(_wumbelins.size()) < MIN_GROUPED_PARTY) return SetupLevelOne();
    plan_ = RuvazUzuzPlan();
    TrioGroups groups = GroupInTrios();
    const int count = groups.Count();
    // Every other row while the groups fit so; every row beyond that, so that none runs off the board.
    const bool spaced = count <= kSpacedGroups;
    // Spaced groups span about twice their number of rows, hence the division by 4. On 12 rows,
    // six groups start at (12 - 6) / 4 = 1 and use 1, 3, 5, 7, 9 and 11; seven start at (12 - 7) /
    // 2 = 2 and use 2 to 8.
    int row = spaced ? (VALID_ROWS - count) / 4 : (VALID_ROWS - count) / 2;
    const int step = spaced ? 2 : 1;
    for (Group g = TakeNext(groups); g.kind != Group::Kind::None; g = TakeNext(groups)) {
        LayRun(GetRightMostGridPoint(row), g);
        row += step;
    }
    return plan_;
}

// ---- Level 2: diamonds ----

RuvazUzuzLevelGenerator::Group RuvazUzuzLevelGenerator::TakeNext(TrioGroups& groups) {
    // Takes the largest kind of group first and removes it from the list. Kind None means that all
    // three lists are empty, which is what ends the callers' loops.
    Group g;
    if (!groups.trios.empty()) {
        g.kind = Group::Kind::Trio;
        g.trio = groups.trios.front();
        groups.trios.erase(groups.trios.begin());
    } else if (!groups.pairs.empty()) {
        g.kind = Group::Kind::Pair;
        g.pair = groups.pairs.front();
        groups.pairs.erase(groups.pairs.begin());
    } else if (!groups.leftovers.empty()) {
        g.kind = Group::Kind::Leftover;
        g.leftover = groups.leftovers.front();
        groups.leftovers.erase(groups.leftovers.begin());
    }
    return g;
}

RuvazUzuzPlan RuvazUzuzLevelGenerator::SetupLevelThree() {
    if (static_cast<int>(_wumbelins.size()) < MIN_GROUPED_PARTY) return SetupLevelOne();
    plan_ = RuvazUzuzPlan();
    TrioGroups groups = GroupInTrios();
    // Random start in the cycle of root rows: 2 gives 10, 2, 6. A party too small for three
    // diamonds therefore does not always occupy the same rows.
    const int first = Random::Range(0, 3);
    for (int k = 0; k < 3; ++k) {
        if (groups.Count() == 0) break;
        LayDiamond(LEVEL_THREE_ROOTS[(first + k) % 3], groups);
    }
    LayOverflowRuns(groups);
    return plan_;
}

void RuvazUzuzLevelGenerator::LayDiamond(int y, TrioGroups& groups) {
    const int root = plan_.Root({8, y});
    int upper = -1, lower = -1;
    SimilarCreature u = nullptr, d = nullptr;
    // The first half must run first: it takes its group before the second half does, and it fills
    // in the stones and creatures that the second half joins on to. u or d stays null where that
    // arm ends in a plain stone.
    LayFirstHalf(y, root, TakeNext(groups), upper, lower, u, d);
    LaySecondHalf(y, upper, lower, u, d, groups);
}

void RuvazUzuzLevelGenerator::LayFirstHalf(int y, int root, const Group& group, int& upper, int& lower,
                                           SimilarCreature& u, SimilarCreature& d) {
    int hub, upGlyph, downGlyph;
    using Kind = Group::Kind;
    if (group.kind == Kind::Trio) {
        const WumbelinSimilarityTrio& t = group.trio;
        hub = CreatureStone({7, y}, t._pairA._wumbelinA);
        upGlyph = GlyphStone({7, y - 1}, t._pairA._commonAttribute);
        upper = CreatureStone({6, y - 1}, u = t._pairA._wumbelinB);
        downGlyph = GlyphStone({7, y + 1}, t._pairB._commonAttribute);
        lower = CreatureStone({6, y + 1}, d = t._pairB._wumbelinB);
    } else {
        hub = group.kind == Kind::Pair       ? CreatureStone({7, y}, group.pair._wumbelinA)
              : group.kind == Kind::Leftover ? CreatureStone({7, y}, group.leftover)
                                             : AlwaysOnPlain({7, y});
        // A pair needs only one arm, so the upper one is always-on plain stones; a leftover has
        // both arms plain and only the hub holds a creature.
        upGlyph = AlwaysOnPlain({7, y - 1});
        upper = AlwaysOnPlain({6, y - 1});
        if (group.kind == Kind::Pair) {
            downGlyph = GlyphStone({7, y + 1}, group.pair._commonAttribute);
            lower = CreatureStone({6, y + 1}, d = group.pair._wumbelinB);
        } else {
            downGlyph = AlwaysOnPlain({7, y + 1});
            lower = AlwaysOnPlain({6, y + 1});
        }
    }
    plan_.Link(root, H, hub);
    plan_.AlwaysActive(root);
    // The root rows are even, and on this staggered board a diagonal step from an even row keeps x
    // while one from an odd row lowers it by one. So (7, 6) leads to (7, 5) and (7, 7), and the
    // arms close from (3, 5) and (3, 7) on (2, 6).
    plan_.Link(hub, DL, upGlyph);
    plan_.Link(upGlyph, H, upper);
    plan_.Link(hub, DR, downGlyph);
    plan_.Link(downGlyph, H, lower);
}

void RuvazUzuzLevelGenerator::LaySecondHalf(int y, int upper, int lower, SimilarCreature u, SimilarCreature d,
                                            TrioGroups& groups) {
    int up[3], down[3], meet;
    // Leftovers are not taken here. TakeNext would remove one, and the last branch below would
    // then take another for the meeting stone, so the first would never get a stone.
    const Group g = groups.trios.empty() && groups.pairs.empty() ? Group() : TakeNext(groups);
    if (g.kind == Group::Kind::Trio) {
        const WumbelinSimilarityTrio& t = g.trio;
        const WumbelinAttributes c = u ? FindAttributeInCommon(u, t._pairA._wumbelinB) : WumbelinAttributes::NONE;
        const WumbelinAttributes c2 = d ? FindAttributeInCommon(d, t._pairB._wumbelinB) : WumbelinAttributes::NONE;
        // The two halves come from separate groups and may have nothing in common. A glyph joins
        // them where the facing creatures share a trait; otherwise an always-on plain stone does.
        up[0] = c != WumbelinAttributes::NONE ? GlyphStone({5, y - 1}, c) : AlwaysOnPlain({5, y - 1});
        down[0] = c2 != WumbelinAttributes::NONE ? GlyphStone({5, y + 1}, c2) : AlwaysOnPlain({5, y + 1});
        up[1] = CreatureStone({4, y - 1}, t._pairA._wumbelinB);
        up[2] = GlyphStone({3, y - 1}, t._pairA._commonAttribute);
        down[1] = CreatureStone({4, y + 1}, t._pairB._wumbelinB);
        down[2] = GlyphStone({3, y + 1}, t._pairB._commonAttribute);
        // The trio's hub closes the diamond, since each arm reaches it through a glyph for the
        // attribute that arm's creature shares with it.
        meet = CreatureStone({2, y}, t._pairA._wumbelinA);
    } else if (g.kind == Group::Kind::Pair) {
        const WumbelinSimilarityPair& p = g.pair;
        for (int i = 0; i < 3; ++i) up[i] = AlwaysOnPlain({5 - i, y - 1});
        const WumbelinAttributes c = d ? FindAttributeInCommon(d, p._wumbelinB) : WumbelinAttributes::NONE;
        down[0] = c != WumbelinAttributes::NONE ? GlyphStone({5, y + 1}, c) : plan_.Plain({5, y + 1});
        plan_.AlwaysOnLook(down[0]);
        down[1] = CreatureStone({4, y + 1}, p._wumbelinB);
        down[2] = GlyphStone({3, y + 1}, p._commonAttribute);
        plan_.AlwaysOnLook(down[2]);
        meet = CreatureStone({2, y}, p._wumbelinA);
    } else {
        for (int i = 0; i < 3; ++i) up[i] = AlwaysOnPlain({5 - i, y - 1});
        for (int i = 0; i < 3; ++i) down[i] = AlwaysOnPlain({5 - i, y + 1});
        const Group leftover = TakeNext(groups);
        meet = leftover.kind == Group::Kind::Leftover ? CreatureStone({2, y}, leftover.leftover) : AlwaysOnPlain({2, y});
    }
    plan_.Link(upper, H, up[0]);
    plan_.Link(up[0], H, up[1]);
    plan_.Link(up[1], H, up[2]);
    plan_.Link(lower, H, down[0]);
    plan_.Link(down[0], H, down[1]);
    plan_.Link(down[1], H, down[2]);
    plan_.Link(down[2], DL, meet);
    plan_.Link(up[2], DR, meet);
}

// The groups three diamonds cannot hold: runs of their own on rows without stones (the rows
// between the diamonds first), one run a row while such rows last, then side by side.
void RuvazUzuzLevelGenerator::LayOverflowRuns(TrioGroups& groups) {
    if (groups.Count() == 0) return;
    std::vector<int> rows;
    auto rowFree = [this](int y) {
        for (int x = 0; x <= ODD_ROW_TILES; ++x)
            if (plan_.StoneAt({x, y}) >= 0) return false;
        return true;
    };
    // Groups remain only after all three diamonds are laid, and those hold stones on rows 1 to 3,
    // 5 to 7 and 9 to 11, so rows 0, 4 and 8 are what this list yields.
    for (int y : {0, 4, 8, 1, 3, 5, 7, 9, 11, 2, 6, 10})
        if (rowFree(y)) rows.push_back(y);
    std::vector<int> next(VALID_ROWS);
    // Holds, per row, the x at which the next run's root would go.
    for (int y = 0; y < VALID_ROWS; ++y) next[static_cast<std::size_t>(y)] = GetRightMostGridPoint(y).x;
    for (Group g = TakeNext(groups); g.kind != Group::Kind::None; g = TakeNext(groups)) {
        const int length = RunLength(g);
        int chosen = -1;
        // The first pass accepts only rows still at their starting x; the second accepts a row
        // already in use.
        for (bool fresh : {true, false}) {
            for (int y : rows) {
                const int x0 = next[static_cast<std::size_t>(y)];
                if (fresh && x0 != GetRightMostGridPoint(y).x) continue;
                // The run's last stone must not pass x = 0. On row 4 a trio from x = 8 ends at 3
                // and leaves 8 - 7 = 1 as the next root: a leftover fits there, since 1 - 1 = 0,
                // but a pair does not, since 1 - 3 = -2.
                if (x0 - (length - 1) >= 0) {
                    chosen = y;
                    break;
                }
            }
            if (chosen >= 0) break;
        }
        // One group without room ends the layout, and the groups after it are not tried.
        if (chosen < 0) {
            plan_.Fail("no free row for a group of " + std::to_string(length) + " stones");
            return;
        }
        int& x0 = next[static_cast<std::size_t>(chosen)];
        LayRun({x0, chosen}, g);
        x0 -= length + 1;  // one empty tile between two runs
    }
}

}  // namespace wbn
