// Zeru'r Aved's rule (ZerurAvedRule): the draw at each level, each creature's own tiles and the
// proof that they split the floor for any party, what the hieroglyphs reveal, and the record texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/util/ListEx.h"
#include "platform/object/Random.h"
#include "puzzles/zerur_aved/ZerurAvedRule.h"
#include "support/TestSupport.h"
#include "tests/puzzles/PracticeParty.h"

using namespace wbn;
using wbn::testing::PracticeParty;

namespace {

using A = WumbelinAttributes;

// The four traits are the digits of a number in base five, each from 0 to 4. Make(1, 2, 0, 3)
// gives 125 + 50 + 0 + 3 = 178, and the highest code is 624.
Wumbelin Make(int hair, int eyes, int nose, int feet) {
    return Wumbelin::DecodeAppearance(hair * 125 + eyes * 25 + nose * 5 + feet);
}

// The result points into the given vector, so that vector must outlive it and must not grow in the
// meantime.
std::vector<const Wumbelin*> Pointers(const std::vector<Wumbelin>& party) {
    std::vector<const Wumbelin*> out;
    for (const Wumbelin& w : party) out.push_back(&w);
    return out;
}

// Sorting a copy and comparing it with 0 to 4 rejects duplicates, gaps, hidden entries of -1 and
// wrong lengths in one step.
bool IsPermutationOfTraits(const std::vector<int>& order) {
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    return sorted == std::vector<int>{0, 1, 2, 3, 4};
}

// Builds a fixed rule without any draw, so that the expected texts and tiles can be worked out by
// hand.
ZerurAvedRule RuleOf(std::vector<A> attributes, std::vector<std::vector<int>> orders) {
    ZerurAvedRule rule;
    rule.bodyParts = std::move(attributes);
    rule.orders = std::move(orders);
    return rule;
}

// ---- The draw ----

struct DrawCase {
    std::string name;
    int level;
    // The visit being played, counted from 1. Level 0 uses 2 here, because its first visit is
    // fixed to noses and could never show all four attributes.
    int visits;
    int rows;
};

class ZerurAvedDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ZerurAvedDraw, EachLevelDrawsItsRowsOfDistinctAttributesWithWholeOrders) {
    const DrawCase& c = GetParam();
    std::set<A> firstAttributes;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        // The draw takes its chance from ListEx, so seeding it makes each round repeatable, and
        // the seed in a failure message is enough to rebuild the rule.
        ListEx::Seed(seed);
        const ZerurAvedRule rule = ZerurAvedRule::Draw(c.level, c.visits);
        ASSERT_EQ(rule.Rows(), c.rows) << "seed " << seed;
        ASSERT_EQ(rule.orders.size(), rule.bodyParts.size());
        for (const auto& order : rule.orders) EXPECT_TRUE(IsPermutationOfTraits(order)) << "seed " << seed;
        // With one row there is no second attribute, and reading it would go past the end of the
        // vector.
        if (c.rows == 2) {
            EXPECT_NE(rule.bodyParts[0], rule.bodyParts[1]) << "seed " << seed;
        }
        firstAttributes.insert(rule.bodyParts[0]);
    }
    // Checked across all 200 seeds, since a single draw says nothing about which attributes can
    // come up.
    EXPECT_EQ(firstAttributes.size(), 4u) << "every attribute heads a row now and then";
}

INSTANTIATE_TEST_SUITE_P(Levels, ZerurAvedDraw,
                         ::testing::Values(DrawCase{"Level0Returning", 0, 2, 1}, DrawCase{"Level1", 1, 1, 1},
                                           DrawCase{"Level2", 2, 1, 2}, DrawCase{"Level3", 3, 5, 2}),
                         wbn::testing::CaseName());

TEST(ZerurAvedRule, TheFirstVisitAtLevelZeroIsOneRowOfNosesInAnyOrder) {
    std::set<std::vector<int>> orders;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        ListEx::Seed(seed);
        const ZerurAvedRule rule = ZerurAvedRule::Draw(0, 1);
        ASSERT_EQ(rule.Rows(), 1);
        EXPECT_EQ(rule.bodyParts[0], A::NOSE);
        orders.insert(rule.orders[0]);
    }
    // The attribute is fixed on the first visit but the order is not: of the 120 possible orders,
    // 50 seeds must give more than ten different ones.
    EXPECT_GT(orders.size(), 10u);
}

// ---- Texts ----

TEST(ZerurAvedRule, TheSolutionTextListsTheTraitsFromTheLastPositionToTheFirst) {
    // Read from the back the order is 3, 1, 4, 0, 2; adding one to each trait gives 4, 2, 5, 1, 3
    // and so the text 42513.
    const ZerurAvedRule one = RuleOf({A::NOSE}, {{2, 0, 4, 1, 3}});
    EXPECT_EQ(one.SolutionText(0), "NOSE_42513");
    EXPECT_EQ(one.StartData(), std::vector<std::string>{"NOSE_42513"});
    // The second order falls from 4 to 0, so reading it backwards gives rising digits.
    const ZerurAvedRule two = RuleOf({A::HAIR, A::FEET}, {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}});
    EXPECT_EQ(two.StartData(), (std::vector<std::string>{"HAIR_54321", "FEET_12345"}));
}

TEST(ZerurAvedRule, TheDeveloperLinesNameEachRowAndItsTraitsBackwards) {
    // The same nose order as in the solution text, now read backwards as words: trait 3 is green,
    // 1 pink, 4 blue, 0 yellow and 2 red. Each row ends with two empty lines.
    const ZerurAvedRule rule = RuleOf({A::NOSE, A::EYES}, {{2, 0, 4, 1, 3}, {0, 1, 2, 3, 4}});
    EXPECT_EQ(rule.DebugLines(),
              (std::vector<std::string>{"Upper Hieroglyph Row: NOSE", "green | pink | blue | yellow | red", "", "",
                                        "Lower Hieroglyph Row: EYES",
                                        "cyclops | glasses | sunglasses | sleepy | dot", "", ""}));
}

struct MismatchCase {
    std::string name;
    // The attributes in which two creatures differ, already in row order; the text keeps that
    // order and does not sort them.
    std::vector<A> differences;
    std::string text;
};

class ZerurAvedMismatch : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(ZerurAvedMismatch, NamesTheRowAttributesThatDiffer) {
    EXPECT_EQ(MismatchText(GetParam().differences), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ZerurAvedMismatch,
    ::testing::Values(MismatchCase{"None", {}, "Mismatch"}, MismatchCase{"One", {A::EYES}, "Mismatch_EYES_ONLY"},
                      MismatchCase{"Two", {A::HAIR, A::FEET}, "Mismatch_HAIR_AND_FEET"}),
    wbn::testing::CaseName());

TEST(ZerurAvedRule, DifferencesLookOnlyAtTheRowsAttributesTopRowFirst) {
    const ZerurAvedRule rule = RuleOf({A::FEET, A::HAIR}, {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}});
    const Wumbelin a = Make(0, 0, 0, 0);
    // A pair may look quite different and still count as equal for the rule, in which case both
    // belong to the same group.
    EXPECT_TRUE(rule.Differences(a, Make(0, 4, 4, 0)).empty()) << "eyes and nose are not the rule's";
    // Feet come first because they are the top row, although hair comes first in a creature's
    // code.
    EXPECT_EQ(rule.Differences(a, Make(3, 0, 0, 1)), (std::vector<A>{A::FEET, A::HAIR}));
}

// ---- What the hieroglyphs reveal ----

struct RevealCase {
    std::string name;
    int level;
    int rows;
    // How many positions of each row are hidden. Which ones is left to chance, so only their
    // number can be fixed here.
    std::vector<int> hiddenPerRow;
};

class ZerurAvedReveal : public ::testing::TestWithParam<RevealCase> {};

TEST_P(ZerurAvedReveal, ShowsTheOrderAtTheRevealedPositionsAndHidesTheRest) {
    const RevealCase& c = GetParam();
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        ListEx::Seed(seed);
        // A third visit, so that level 0 draws its attribute freely as well.
        const ZerurAvedRule rule = ZerurAvedRule::Draw(c.level, 3);
        ASSERT_EQ(rule.Rows(), c.rows);
        // A copy for the comparison at the end. The tiles are assigned from the full orders, so
        // hiding a trait for display must not reach them.
        const auto before = rule.orders;
        const auto shown = rule.Revealed(c.level);
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.rows));
        for (int r = 0; r < c.rows; ++r) {
            const auto& row = shown[static_cast<std::size_t>(r)];
            ASSERT_EQ(row.size(), 5u);
            EXPECT_EQ(std::count(row.begin(), row.end(), -1), c.hiddenPerRow[static_cast<std::size_t>(r)])
                << "seed " << seed << " row " << r;
            for (std::size_t p = 0; p < 5; ++p)
                if (row[p] != -1) {
                    // What is shown must stand at its true position; a right trait moved to
                    // another spot would mislead the player.
                    EXPECT_EQ(row[p], rule.orders[static_cast<std::size_t>(r)][p]);
                }
        }
        EXPECT_EQ(rule.orders, before) << "the rule's own orders stay whole";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ZerurAvedReveal,
                         ::testing::Values(RevealCase{"Level0", 0, 1, {0}}, RevealCase{"Level1", 1, 1, {3}},
                                           RevealCase{"Level2", 2, 2, {3, 3}}, RevealCase{"Level3", 3, 2, {5, 5}}),
                         wbn::testing::CaseName());

TEST(ZerurAvedRule, ReplaceRandomItemsOverwritesThatManyDistinctPositions) {
    ListEx::Seed(3);
    std::vector<int> list{0, 1, 2, 3, 4};
    // If one position were picked twice, fewer than three entries would be -1.
    ReplaceRandomItemsWith(list, 3, -1);
    EXPECT_EQ(std::count(list.begin(), list.end(), -1), 3);
    std::vector<int> all{7, 8};
    // Asking for more replacements than there are entries replaces them all and stops there.
    ReplaceRandomItemsWith(all, 5, 9);
    EXPECT_EQ(all, (std::vector<int>{9, 9}));
    std::vector<int> none{1, 2, 3};
    ReplaceRandomItemsWith(none, 0, 9);
    EXPECT_EQ(none, (std::vector<int>{1, 2, 3}));
}

// ---- Each creature's own tiles ----

struct TilesCase {
    std::string name;
    ZerurAvedRule rule;
    std::vector<Wumbelin> party;
    std::vector<std::vector<int>> tiles;
};

class ZerurAvedOwnTiles : public ::testing::TestWithParam<TilesCase> {};

TEST_P(ZerurAvedOwnTiles, GroupsTakeRunsInTheOrderOfTheirPositions) {
    const TilesCase& c = GetParam();
    EXPECT_EQ(c.rule.AssignTiles(Pointers(c.party)), c.tiles);
}

const ZerurAvedRule kNoses = RuleOf({A::NOSE}, {{2, 0, 4, 1, 3}});  // red, yellow, blue, pink, green
// Position and trait differ on purpose: hair 1 comes before hair 0, and feet run from 4 down to 0.
// Code that sorted by trait instead of position would give other tiles.
const ZerurAvedRule kHairThenFeet = RuleOf({A::HAIR, A::FEET}, {{1, 0, 2, 3, 4}, {4, 3, 2, 1, 0}});

// In the two-row case the position pairs are (1,4), (0,4), (1,0), (0,0) and (1,4). In ascending
// order the fourth creature gets tile 0, the second tile 1, the third tile 2, and the first and
// last share tiles 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Parties, ZerurAvedOwnTiles,
    ::testing::Values(
        TilesCase{"PartyOfOne", kNoses, {Make(0, 0, 3, 0)}, {{0}}},
        TilesCase{"NobodyNoRun", kNoses, {}, {}},
        // Green, red, yellow, red: the reds first, then the yellow, then the green.
        TilesCase{"OneRowByPosition", kNoses, {Make(0, 0, 3, 0), Make(1, 0, 2, 0), Make(2, 0, 0, 0), Make(3, 0, 2, 4)},
                  {{3}, {0, 1}, {2}, {0, 1}}},
        // All share the one row's trait: every tile below the party's size is everyone's.
        TilesCase{"AllAlikeInTheRow", kNoses, {Make(0, 0, 1, 0), Make(4, 4, 1, 4), Make(2, 3, 1, 1)},
                  {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}},
        // Top row hair (ponytail first, then shaggy), within it the bottom row's feet (skates first).
        TilesCase{"TwoRowsTopThenBottom", kHairThenFeet,
                  {Make(0, 0, 0, 0), Make(1, 0, 0, 0), Make(0, 0, 0, 4), Make(1, 1, 1, 4), Make(0, 2, 2, 0)},
                  {{3, 4}, {1}, {2}, {0}, {3, 4}}}),
    wbn::testing::CaseName());

// The rule's invariant: the runs split the tiles 0..n-1, one run per group of creatures with equal
// row positions, a group of k owning exactly k tiles, its members all the same run, runs in order.
void ExpectRunsSplitTheFloor(const ZerurAvedRule& rule, const std::vector<const Wumbelin*>& party,
                             const std::string& where) {
    const auto tiles = rule.AssignTiles(party);
    ASSERT_EQ(tiles.size(), party.size()) << where;
    // Keyed by the pair of row positions, so that walking the map later visits the groups in the
    // order in which their runs must follow each other.
    std::map<std::pair<int, int>, std::vector<int>> runs;
    std::map<std::pair<int, int>, int> members;
    for (std::size_t i = 0; i < party.size(); ++i) {
        // With one row the second number is 0 for everyone, which leaves the top row alone to form
        // the groups.
        const std::pair<int, int> key{rule.PositionOf(0, *party[i]), rule.Rows() > 1 ? rule.PositionOf(1, *party[i]) : 0};
        const auto& run = tiles[i];
        ASSERT_FALSE(run.empty()) << where << ": creature " << i << " owns no tile";
        for (std::size_t k = 1; k < run.size(); ++k) ASSERT_EQ(run[k], run[k - 1] + 1) << where << ": a broken run";
        // A group seen before must get the same run again; the first member has nothing to compare
        // with.
        if (runs.count(key)) {
            EXPECT_EQ(runs[key], run) << where << ": one group, two runs";
        }
        runs[key] = run;
        ++members[key];
    }
    // The first tile not yet covered. With groups of 2 and 3 the runs are 0 to 1 and 2 to 4, and
    // this goes from 0 to 2 to 5. A gap or an overlap shows as a front that differs from it.
    int next = 0;
    for (const auto& [key, run] : runs) {  // keys in ascending (top, bottom) order
        EXPECT_EQ(static_cast<int>(run.size()), members[key]) << where << ": a group of " << members[key];
        EXPECT_EQ(run.front(), next) << where << ": runs out of order or overlapping";
        next = run.back() + 1;
    }
    EXPECT_EQ(next, static_cast<int>(party.size())) << where << ": the runs do not cover the floor";
}

// Plays a floor out at random: a waiting creature dropped on any free tile either stays (its own)
// or must find a free tile of its own to pop up on.
void ExpectEveryPopUpFindsAFreeOwnTile(const std::vector<std::vector<int>>& tiles, std::uint32_t seed,
                                       const std::string& where) {
    // A generator of its own keeps this play-out independent of the seed that drew the rule.
    wbn::platform::RandomGenerator draws(seed);
    std::vector<std::size_t> waiting(tiles.size());
    std::iota(waiting.begin(), waiting.end(), 0);
    std::set<int> taken;
    // Every round places exactly one creature, so the loop ends after as many rounds as there are
    // creatures.
    while (!waiting.empty()) {
        const std::size_t pick = static_cast<std::size_t>(draws.Range(0, static_cast<int>(waiting.size())));
        const std::size_t creature = waiting[pick];
        const auto& own = tiles[creature];
        std::vector<int> freeFloor;
        // All 16 tiles can be dropped on, even with a small party. Those from the party's size
        // upwards belong to nobody and always lead to a fall.
        for (int t = 0; t < 16; ++t)
            if (!taken.count(t)) freeFloor.push_back(t);
        ASSERT_FALSE(freeFloor.empty()) << where;
        const int tile = freeFloor[static_cast<std::size_t>(draws.Range(0, static_cast<int>(freeFloor.size())))];
        int lands = tile;
        if (std::find(own.begin(), own.end(), tile) == own.end()) {
            const auto free = FreeTiles(own, [&taken](int t) { return taken.count(t) > 0; });
            // This cannot run out if the runs are right. A stranger never stays on a foreign tile,
            // so a group's k tiles are taken only by its k members, and whoever is still waiting
            // finds at least one left.
            ASSERT_FALSE(free.empty()) << where << ": a pop-up found its run full";
            lands = free[static_cast<std::size_t>(draws.Range(0, static_cast<int>(free.size())))];
        }
        taken.insert(lands);
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

struct InvariantCase {
    std::string name;
    // A function instead of a fixed party, so that each case can make a different party for every
    // seed.
    std::vector<Wumbelin> (*party)(std::uint32_t seed);
};

class ZerurAvedInvariant : public ::testing::TestWithParam<InvariantCase> {};

std::vector<Wumbelin> SixteenDifferent(std::uint32_t seed) {
    std::vector<Wumbelin> out;
    for (const auto& w : PracticeParty(seed)) out.push_back(*w);
    return out;
}
// The remainder keeps the code within 0 to 624.
std::vector<Wumbelin> OneCreature(std::uint32_t seed) { return {Wumbelin::DecodeAppearance(static_cast<int>(seed % 625))}; }
// All sixteen form one group that owns the whole floor, whatever the rule. Multiplying by 37
// spreads the codes: seed 20 gives 740, which wraps round to 115.
std::vector<Wumbelin> SixteenIdentical(std::uint32_t seed) {
    return std::vector<Wumbelin>(16, Wumbelin::DecodeAppearance(static_cast<int>(seed * 37 % 625)));
}
// Of every size, in pairs of look-alikes: groups of two and more beside single creatures.
std::vector<Wumbelin> MixedSizes(std::uint32_t seed) {
    wbn::platform::RandomGenerator draws(seed);
    std::vector<Wumbelin> out;
    // The upper bound is not included, so the party has 1 to 16 creatures and the codes below run
    // from 0 to 624.
    const int n = draws.Range(1, 17);
    for (int i = 0; i < n; ++i) {
        const int code = draws.Range(0, 625);
        out.push_back(Wumbelin::DecodeAppearance(code));
        // About one creature in three gets a twin, but only while there is room, so the party
        // never exceeds n.
        if (static_cast<int>(out.size()) < n && draws.Range(0, 3) == 0) out.push_back(Wumbelin::DecodeAppearance(code));
        // The loop counts draws and not creatures, so twins fill the party early: with n = 5 and
        // two twins it is full after three draws.
        if (static_cast<int>(out.size()) >= n) break;
    }
    return out;
}

TEST_P(ZerurAvedInvariant, AtEveryLevelTheRunsSplitTheFloorAndNoPopUpFindsItsRunFull) {
    for (int level = 0; level <= 3; ++level)
        for (std::uint32_t seed = 1; seed <= 120; ++seed) {
            const std::vector<Wumbelin> party = GetParam().party(seed);
            // Seven is more than the number of levels, so no two pairs of seed and level share a
            // value and each gets its own draw.
            ListEx::Seed(seed * 7 + static_cast<std::uint32_t>(level));
            // Visits run through 1, 2 and 3, which brings in the fixed noses of level 0's first
            // visit for every third seed.
            const ZerurAvedRule rule = ZerurAvedRule::Draw(level, 1 + static_cast<int>(seed % 3));
            const std::string where = GetParam().name + " level " + std::to_string(level) + " seed " +
                                      std::to_string(seed) + " (" + std::to_string(party.size()) + " creatures)";
            ExpectRunsSplitTheFloor(rule, Pointers(party), where);
            ExpectEveryPopUpFindsAFreeOwnTile(rule.AssignTiles(Pointers(party)), seed, where);
            // A failed ASSERT leaves only the helper it stands in. Without this return the loops
            // would go on, and one broken rule could be reported for up to 480 combinations.
            if (::testing::Test::HasFatalFailure()) return;
        }
}

INSTANTIATE_TEST_SUITE_P(Parties, ZerurAvedInvariant,
                         ::testing::Values(InvariantCase{"SixteenDifferent", SixteenDifferent},
                                           InvariantCase{"OneCreature", OneCreature},
                                           InvariantCase{"SixteenIdentical", SixteenIdentical},
                                           InvariantCase{"MixedSizes", MixedSizes}),
                         wbn::testing::CaseName());

TEST(ZerurAvedRule, ACreatureWhoseTraitIsUnsetStillOwnsATileAndIsNamedInTheLog) {
    // The capture has to exist before the tiles are assigned, as the error is logged during that
    // call.
    wbn::testing::LogCapture log;
    const ZerurAvedRule rule = kNoses;
    Wumbelin yellow = Make(0, 0, 0, 0);
    Wumbelin odd;  // every trait -1
    // A yellow nose stands second in this order and would own tile 0 if it were alone. The
    // creature without traits is counted at the first position, goes ahead of it and pushes it to
    // tile 1.
    const auto tiles = rule.AssignTiles({&yellow, &odd});
    EXPECT_EQ(tiles[1], (std::vector<int>{0})) << "counted as the first position";
    EXPECT_EQ(tiles[0], (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains(wbn::platform::LogType::Error, "cannot place the creature 0000")) << log.Dump();
}

}  // namespace
