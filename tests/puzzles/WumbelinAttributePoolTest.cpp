// The trait occurrence pool: counts and their order, the absent list, every query of a table of pools, the
// sub-pools, and the draws that must refuse an empty set.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "puzzles/zozuzidivure_redid/WumbelinAttributePool.h"
#include "support/TestSupport.h"
#include "tests/puzzles/ZozuzidivureRedidParties.h"

using namespace wbn;
using namespace wbn::testing;

namespace {

// Builds small parties and checks the counts, sub-pools and draws a pool gives back for them. Each
// party string is one creature, its digits standing for hair, eyes, nose and feet, one higher than
// the value in the pair: "2345" holds H 1, E 2, N 3 and F 4. ToText uses the one-based form too,
// so H 1 reads HAIR_2. Tests that check drawn values seed the generator first and repeat the draw,
// so they judge the set of results and not a single lucky one.
const int H = static_cast<int>(WumbelinAttributes::HAIR);
const int E = static_cast<int>(WumbelinAttributes::EYES);
const int N = static_cast<int>(WumbelinAttributes::NOSE);
const int F = static_cast<int>(WumbelinAttributes::FEET);

// Keeps the order in which Counts() iterates, so comparing the result with a vector checks that
// order as well as the pairs.
std::vector<AttributeInfo> PairsOf(const WumbelinAttributePool& pool) {
    std::vector<AttributeInfo> out;
    for (const auto& [pair, count] : pool.Counts()) out.push_back(pair);
    return out;
}

TEST(WumbelinAttributePool, OneCreatureCountsItsFourPairsInEyesHairNoseFeetOrderAndLeavesSixteenAbsent) {
    WumbelinAttributePool pool(Party({"2345"}));
    const std::vector<AttributeInfo> counted{{E, 2}, {H, 1}, {N, 3}, {F, 4}};
    EXPECT_EQ(PairsOf(pool), counted);
    EXPECT_EQ(pool.SetTotal(), 1);
    EXPECT_EQ(pool.TraitTotal(), 4);
    // Four attributes of five values make 20 pairs, and the four counted ones leave 16. The ASSERT
    // ends the test on a mismatch, because front(), back() and index 4 below need a filled list.
    ASSERT_EQ(pool.AbsentTotal(), 16);
    // The absent list runs hair, nose, feet, eyes, each 0..4, without the counted pairs.
    EXPECT_EQ(pool.Absent().front(), AttributeInfo(H, 0));
    // Hair 1 is counted, so hair fills indices 0 to 3 with 0, 2, 3 and 4, and nose begins at index
    // 4.
    EXPECT_EQ(pool.Absent()[4], AttributeInfo(N, 0));
    EXPECT_EQ(pool.Absent().back(), AttributeInfo(E, 4));
    for (const AttributeInfo& p : counted)
        EXPECT_EQ(std::count(pool.Absent().begin(), pool.Absent().end(), p), 0);
}

// An expected {} is a default AttributeInfo, the answer when no pair lies below the cap. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct PivotCase {
    std::string name;
    std::vector<std::string> party;
    float cap;
    AttributeInfo expected;
};

class PivotTest : public ::testing::TestWithParam<PivotCase> {};

TEST_P(PivotTest, ThePivotIsTheMostCommonPairBelowTheCapAndTheFirstOfEqualCounts) {
    const PivotCase& c = GetParam();
    EXPECT_EQ(WumbelinAttributePool(Party(c.party)).GetPivotInfo(c.cap), c.expected);
}

// A single creature gives four counts of 1, and the eyes win by coming first in the order of the
// counts. Two look-alikes raise each count to 2, which a cap of 2.0 already shuts out.
INSTANTIATE_TEST_SUITE_P(
    Pools, PivotTest,
    ::testing::Values(PivotCase{"OneCreatureGivesItsEyes", {"2345"}, 1.5f, {E, 2}},
                      PivotCase{"TwoLookAlikesHaveNothingBelowTwo", {"2345", "2345"}, 2.0f, {}},
                      // hair 0 is held three times, eyes 0 twice: below a cap of 3 the eyes win.
                      PivotCase{"TheCapIsStrict", {"1111", "1122", "1233"}, 3.0f, {E, 0}},
                      PivotCase{"AboveTheCapTheCommonestWins", {"1111", "1122", "1233"}, 3.5f, {H, 0}},
                      PivotCase{"NothingCounted", {}, 5.0f, {}}),
    [](const auto& info) { return info.param.name; });

TEST(WumbelinAttributePool, ARemovedPairIsNeitherCountedNorAbsent) {
    // Both creatures have hair 1, so its count stands at 2 before the removal.
    WumbelinAttributePool pool(Party({"2345", "2111"}));
    pool.Remove(AttributeInfo(H, 1));
    // GetSetCount gives -1 for a pair without an entry, where GetTraitOccurances gives 0 for the
    // same state.
    EXPECT_EQ(pool.GetSetCount(AttributeInfo(H, 1)), -1);
    EXPECT_EQ(pool.GetTraitOccurances(H, 1), 0);
    platform::Random::InitState(3);
    // If Remove moved the pair to the absent list, 200 draws would almost surely bring it up.
    for (int i = 0; i < 200; ++i) EXPECT_NE(pool.GetRandomAbsentTrait(), AttributeInfo(H, 1));
    // Adding it back counts it again from one.
    pool.Add(H, 1);
    // The result is 1 and not 3: the two earlier holders are forgotten along with the entry.
    EXPECT_EQ(pool.GetSetCount(AttributeInfo(H, 1)), 1);
}

TEST(WumbelinAttributePool, IsolateAndFilterOfOnePairSplitTheCreatures) {
    const PoolCreatures party = SeededParty(11, 16);
    const WumbelinAttributePool pool(party);
    // For each counted pair, the holders and those lacking it must add up to the whole party, so
    // no creature is dropped or put on both sides.
    for (const auto& [pair, count] : pool.Counts()) {
        const WumbelinAttributePool holders = pool.Isolate(pair);
        const WumbelinAttributePool lacking = pool.Filter(pair);
        EXPECT_EQ(holders.SetTotal(), count);
        EXPECT_EQ(holders.SetTotal() + lacking.SetTotal(), pool.SetTotal());
        EXPECT_EQ(lacking.GetTraitOccurances(pair), 0);
        for (const auto& w : holders.GetWumbelins()) EXPECT_TRUE(pair.HeldBy(*w));
    }
    // An attribute outside 0..3 matches nobody.
    EXPECT_EQ(pool.Isolate(AttributeInfo(7, 0)).SetTotal(), 0);
    // Filter is not the plain complement of Isolate here: for an attribute out of range it gives
    // an empty pool too, not the whole party.
    EXPECT_EQ(pool.Filter(AttributeInfo(-1, -1)).SetTotal(), 0);
}

// The pool supplies the counts, and z is the creature whose own four pairs are weighed against
// them.
struct LeastCase {
    std::string name;
    std::vector<std::string> pool;
    std::string z;
    AttributeInfo expected;
};

class LeastCommonOfTest : public ::testing::TestWithParam<LeastCase> {};

TEST_P(LeastCommonOfTest, TheCreaturesOwnLeastCountedPairIsChosen) {
    const LeastCase& c = GetParam();
    EXPECT_EQ(WumbelinAttributePool(Party(c.pool)).GetLeastCommonTrait(*Creature(c.z)), c.expected);
}

// In the third case 4111 holds H 3, E 0, N 0 and F 0, counted 0, 2, 1 and 0 times. Pairs with no
// count are skipped rather than taken as the lowest, so the nose with 1 wins. The hair is the
// fallback when none of the four is counted.
INSTANTIATE_TEST_SUITE_P(
    Pools, LeastCommonOfTest,
    ::testing::Values(
        // Of 1111's pairs only the feet are counted (by 5551).
        LeastCase{"OnlyItsFeetAreCounted", {"5551", "5552"}, "1111", {F, 0}},
        LeastCase{"NoneCountedGivesItsHair", {"5555"}, "2111", {H, 1}},
        // Eyes counted twice, nose once: the lower count replaces the first.
        LeastCase{"ALaterLowerCountWins", {"1113", "2125", "3324"}, "4111", {N, 0}},
        LeastCase{"EqualCountsKeepTheFirstInEyesNoseHairFeetOrder", {"1111"}, "1111", {E, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(WumbelinAttributePool, TheLeastCommonTraitIsDrawnAmongTheLowestCounts) {
    platform::Random::InitState(5);
    const WumbelinAttributePool twins(Party({"2345", "2345"}));
    std::set<std::string> seen;
    // All four pairs of the twins tie at 2, so each of them has to turn up within the 200 draws.
    for (int i = 0; i < 200; ++i) seen.insert(twins.GetLeastCommonTrait().ToText());
    EXPECT_EQ(seen, (std::set<std::string>{"HAIR_2", "EYES_3", "NOSE_4", "FEET_5"}));
    // Hair, eyes and nose are shared and count 2, while feet 0 and feet 1 count 1 each, so a draw
    // must give one of those two.
    const WumbelinAttributePool mixed(Party({"1111", "1112"}));
    for (int i = 0; i < 50; ++i) {
        const AttributeInfo least = mixed.GetLeastCommonTrait();
        EXPECT_EQ(mixed.GetTraitOccurances(least), 1) << least.ToText();
    }
}

TEST(WumbelinAttributePool, DrawsByCountAndAroundAFilterCreatureStayInTheirSets) {
    platform::Random::InitState(9);
    const PoolCreatures party = Party({"1111", "1222", "2333"});
    const WumbelinAttributePool pool(party);
    for (int i = 0; i < 100; ++i) {
        // Hair 0 is the one pair held twice in this party, so this draw has a single possible
        // result.
        EXPECT_EQ(pool.GetTraitOccurances(pool.GetRandomTrait(2)), 2);
        const AttributeInfo other = pool.GetRandomTrait(*party[0]);
        EXPECT_FALSE(other.HeldBy(*party[0])) << other.ToText();
    }
    // Asking for a count that no pair has gives the none value and does not throw, unlike the draw
    // around a creature that holds every counted pair.
    EXPECT_TRUE(pool.GetRandomTrait(3).IsNone());
    EXPECT_TRUE(pool.HasTraitWithOccurance(2));
    EXPECT_FALSE(pool.HasTraitWithOccurance(3));
}

TEST(WumbelinAttributePool, FilterByACreatureKeepsThoseDifferentInAllFour) {
    const WumbelinAttributePool pool(Party({"1111", "2222", "1222", "3333"}));
    // Sharing a single trait is enough to be left out: 1222 goes because of its hair, although its
    // other three traits differ. The two that stay keep their order in the party.
    const WumbelinAttributePool different = pool.Filter(*Creature("1111"));
    ASSERT_EQ(different.SetTotal(), 2);
    EXPECT_EQ(different.GetWumbelins()[0]->ToTraceHavenString(), "2222");
    EXPECT_EQ(different.GetWumbelins()[1]->ToTraceHavenString(), "3333");
}

TEST(WumbelinAttributePool, RemovingCreaturesBuildsAFreshPoolAndNamesOnesNotThere) {
    LogCapture logs;
    const PoolCreatures party = Party({"1111", "2222"});
    const WumbelinAttributePool pool(party);
    const WumbelinAttributePool without = pool.RemoveWumbelin(party[0]);
    EXPECT_EQ(without.SetTotal(), 1);
    // Hair 0 belonged to the removed creature alone, so its count must be gone from the new pool.
    EXPECT_EQ(without.GetTraitOccurances(H, 0), 0);
    // By identity: a look-alike that is not in the pool is refused and the pool kept whole.
    const WumbelinAttributePool same = pool.RemoveWumbelin(Creature("1111"));
    EXPECT_EQ(same.SetTotal(), 2);
    EXPECT_TRUE(logs.Contains("Unable to remove Wumbelin Hair: shaggy; Eyes: dot; Nose: yellow; Feet: wheels. "
                              "Returning copy of pool"));
    // A list is handled creature by creature: party[1] is taken out, and the unknown 3333 is
    // logged without undoing that removal, which leaves 2 - 1 = 1.
    const WumbelinAttributePool fewer = pool.RemoveWumbelin(PoolCreatures{party[1], Creature("3333")});
    EXPECT_EQ(fewer.SetTotal(), 1);
    EXPECT_TRUE(logs.Contains("Does not exist in pool."));
}

TEST(WumbelinAttributePool, DrawsFromAnEmptySetRefuseWithAnError) {
    const WumbelinAttributePool empty;
    EXPECT_THROW(empty.GetLeastCommonTrait(), PoolError);
    EXPECT_THROW(empty.GetRandomWumbelin(), PoolError);
    // With no argument the trait draw answers an empty pool with the none value, while the two
    // calls above throw.
    EXPECT_TRUE(empty.GetRandomTrait().IsNone());
    // Five creatures holding every trait of every attribute leave nothing absent.
    const WumbelinAttributePool everyone(Party({"1111", "2222", "3333", "4444", "5555"}));
    // Each creature brings four new pairs, and 5 * 4 covers all 20.
    EXPECT_EQ(everyone.AbsentTotal(), 0);
    EXPECT_THROW(everyone.GetRandomAbsentTrait(), PoolError);
    const WumbelinAttributePool one(Party({"1111"}));
    // The one creature holds every counted pair, so nothing is left to draw once its own are
    // excluded.
    EXPECT_THROW(one.GetRandomTrait(*one.GetWumbelins()[0]), PoolError);
    // Only feet 4 is absent here: leaving it out leaves nothing.
    const WumbelinAttributePool nearlyFull(Party({"1111", "2222", "3333", "4444", "5551"}));
    ASSERT_EQ(nearlyFull.AbsentTotal(), 1);
    EXPECT_THROW(nearlyFull.GetRandomAbsentTrait(AttributeInfo(F, 4)), PoolError);
}

TEST(WumbelinAttributePool, ARandomPossibleTraitIsAnyPairOfTheTwenty) {
    platform::Random::InitState(1);
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(WumbelinAttributePool::GetRandomPossibleTrait().ToText());
    // With 2000 even draws over 20 pairs, missing one is practically impossible, so a smaller set
    // points to a pair the draw cannot reach.
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
