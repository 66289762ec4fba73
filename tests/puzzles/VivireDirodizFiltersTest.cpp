// The filters of the mirror machine's levels 2 and 3, over many seeds and parties: the generated stacks turn
// each creature's picture and its right image into one centre; a level-3 pair can always be passed with one
// arrangement (a solver searches every arrangement of the wall), also for creatures that differ in every
// trait; the log keys name the filters in their places.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/util/ListEx.h"
#include "platform/object/Random.h"
#include "puzzles/vivire_dirodiz/MirrorFilters.h"
#include "support/TestSupport.h"
#include "tests/puzzles/PracticeParty.h"

using namespace wbn;
using namespace wbn::mirror;

namespace {

// Calls the filter generators directly, without a scene, and checks their sets by sending pictures
// through stacks of filter indices and comparing the two results. Passes judges one creature and
// image under an arrangement, and Solve tries arrangements until one passes. The tests loop over
// seeds: each builds a party if it needs one, then reseeds the shared generators and makes a
// generator of its own, so that a failing seed can be repeated by itself.
struct Arrangement {
    // The numbers are indices into FilterSet::filters. A filter stands on one side at most.
    std::vector<int> left, right;  // each stack from the bottom up
};

// Every way of stacking up to three of the wall's filters on each side, each filter used once.
std::vector<std::vector<int>> Stacks(const std::vector<int>& from) {
    // Starts with the empty stack, which is a valid choice. Order counts, so six filters give 1 +
    // 6 + 30 + 120 = 157 stacks.
    std::vector<std::vector<int>> out{{}};
    for (int a : from) {
        out.push_back({a});
        for (int b : from) {
            if (b == a) continue;
            out.push_back({a, b});
            for (int c : from)
                if (c != a && c != b) out.push_back({a, b, c});
        }
    }
    return out;
}

// The creature goes through the left stack and the image through the right one; the arrangement
// passes when the two results match.
bool Passes(const FilterSet& set, const Wumbelin& creature, const Wumbelin& image, const Arrangement& a) {
    return PicturesMatch(ComposeThrough(creature, set.filters, a.left), ComposeThrough(image, set.filters, a.right));
}

// An arrangement that passes the first creature with the first image and, when given, the second with the
// second image; none when the wall has no such arrangement.
std::optional<Arrangement> Solve(const FilterSet& set, const Wumbelin& first, const Wumbelin* second) {
    std::vector<int> all;
    for (int i = 0; i < FILTER_COUNT; ++i) all.push_back(i);
    for (const std::vector<int>& left : Stacks(all)) {
        // Filters used on the left are taken out before the right stacks are built. With six
        // filters this leaves 3823 arrangements: 157 with an empty left side, 516 with one filter
        // there, 1230 with two and 1920 with three.
        std::vector<int> rest;
        for (int i : all)
            if (std::find(left.begin(), left.end(), i) == left.end()) rest.push_back(i);
        for (const std::vector<int>& right : Stacks(rest)) {
            const Arrangement a{left, right};
            if (!Passes(set, first, set.rightImage, a)) continue;
            // The second image is read only when a second creature is given, so a set without one
            // can be solved too.
            if (second && !Passes(set, *second, *set.secondImage, a)) continue;
            return a;
        }
    }
    return std::nullopt;
}

// Sets both shared generators to a known state. Calling it after the party is built keeps the
// party's own draws from shifting those of the filters. The two seeds differ: seed 1 gives 1 and
// 8.
void SeedAll(std::uint32_t seed) {
    platform::Random::InitState(seed);
    ListEx::Seed(seed * 7 + 1);
}

TEST(MirrorLevel2FiltersTest, TheRightImageThroughTheRightFiltersIsTheCreaturesCentre) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        const PartyRecords party = wbn::testing::PracticeParty(seed);
        // The remainder varies which member is tested from seed to seed and stays within the
        // party.
        const Wumbelin& creature = *party[seed % party.size()];
        SeedAll(seed);
        platform::RandomGenerator own(seed);
        const FilterSet set = MakeLevel2Filters(creature, own);
        // Asserted rather than expected, because the checks below index into the list.
        ASSERT_EQ(set.filters.size(), 6u);
        // Each side uses two or three filters, so up to two of the six belong to neither stack.
        EXPECT_GE(set.a, 2);
        EXPECT_LE(set.a, 3);
        EXPECT_GE(set.b, 2);
        EXPECT_LE(set.b, 3);
        EXPECT_TRUE(set.rightImage.IsComplete()) << "seed " << seed;
        const Wumbelin left = ComposeThrough(creature, set.filters, set.LeftStack());
        EXPECT_TRUE(PicturesMatch(left, set.centre)) << "seed " << seed;
        EXPECT_TRUE(PicturesMatch(ComposeThrough(set.rightImage, set.filters, set.RightStack()), set.centre))
            << "seed " << seed;
        // The right filters follow the left ones in the list: with a = 2 and b = 3 they are
        // indices 2, 3 and 4.
        for (int k = 0; k < set.b; ++k)
            EXPECT_FALSE(set.filters[static_cast<std::size_t>(set.a + k)].cycling != WumbelinAttributes::NONE &&
                         set.filters[static_cast<std::size_t>(set.a + k)].picture.IsAttributeSet(
                             set.filters[static_cast<std::size_t>(set.a + k)].cycling))
                << "a cycling filter keeps no value of its own (seed " << seed << ")";
    }
}

// Only the right side is altered, so the left still gives the centre and the failure must come
// from the added filter.
TEST(MirrorLevel2FiltersTest, AStackThatChangesTheCentreDoesNotPass) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const PartyRecords party = wbn::testing::PracticeParty(seed);
        SeedAll(seed);
        platform::RandomGenerator own(seed);
        FilterSet set = MakeLevel2Filters(*party[0], own);
        // A filter on top of the right stack that moves one of the centre's traits on.
        const int hair = set.centre.GetTraitValue(WumbelinAttributes::HAIR);
        Filter wrong;
        // Trait values run from 0 to 4, and the remainder wraps 4 to 0, so the new hair always
        // differs from the centre's.
        wrong.picture.SetAttributeValue(WumbelinAttributes::HAIR, (hair + 1) % 5);
        set.filters.push_back(wrong);
        std::vector<int> right = set.RightStack();
        // The added filter has the last index. It goes on the end of the stack, which is the top,
        // where no other filter can cover its hair.
        right.push_back(static_cast<int>(set.filters.size()) - 1);
        EXPECT_FALSE(Passes(set, *party[0], set.rightImage, {set.LeftStack(), right})) << "seed " << seed;
    }
}

TEST(MirrorLevel2FiltersTest, TheKeysNameTheFiltersFromTheCentreOutward) {
    SeedAll(11);
    platform::RandomGenerator own(11);
    const FilterSet set = MakeLevel2Filters(Wumbelin::DecodeAppearance(321), own);
    const std::vector<std::string> keys = set.FilterKeys();
    ASSERT_EQ(keys.size(), 6u);
    // The left side is numbered against the list order: with a = 3, FILTER1 is index 2 and FILTER3
    // is index 0. The right side starts at FILTER4 with index a and follows the list.
    EXPECT_EQ(keys[0], "FILTER1_" + FilterCodeOf(set.filters[static_cast<std::size_t>(set.a - 1)]));
    EXPECT_EQ(keys[static_cast<std::size_t>(set.a - 1)], "FILTER" + std::to_string(set.a) + "_" + FilterCodeOf(set.filters[0]));
    EXPECT_EQ(keys[3], "FILTER4_" + FilterCodeOf(set.filters[static_cast<std::size_t>(set.a)]));
    // Three keys are kept for each side, and a stack of two leaves a dot in its third.
    for (int k = set.a; k < 3; ++k) EXPECT_EQ(keys[static_cast<std::size_t>(k)], ".");
    for (int k = set.b; k < 3; ++k) EXPECT_EQ(keys[static_cast<std::size_t>(3 + k)], ".");
}

// ---- Level 3: one arrangement for a pair ----

struct PairCase {
    const char* name;
    bool strangers;  // the two creatures differ in every trait
};

class MirrorLevel3PairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(MirrorLevel3PairTest, EveryGeneratedPairHasAnArrangementThatPassesBoth) {
    int generatedPasses = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        const PartyRecords party = wbn::testing::PracticeParty(seed);
        const Wumbelin& first = *party[0];
        // A copy, since the strangers case replaces it.
        Wumbelin second = *party[1];
        // Each trait is moved on by 1 to 4 steps modulo 5, never by a full turn, so none can stay
        // equal. With seed 6 the step is 3, and a trait of 3 becomes 1.
        if (GetParam().strangers) {
            second = Wumbelin::DecodeAppearance(0);
            for (int a = 0; a < 4; ++a)
                second.SetAttributeValue(AttributeAt(a), (first.GetTraitValue(AttributeAt(a)) + 1 + seed % 4) % 5);
        }
        SeedAll(seed);
        platform::RandomGenerator own(seed);
        const FilterSet set = MakeLevel3Filters(first, &second, own);
        ASSERT_TRUE(set.secondImage.has_value());
        EXPECT_TRUE(set.rightImage.IsComplete() && set.secondImage->IsComplete()) << "seed " << seed;
        const Arrangement generated{set.LeftStack(), set.RightStack()};
        // Both creatures are judged with the same stacks, because nothing is rearranged between
        // the two tests of a pair.
        const bool both = Passes(set, first, set.rightImage, generated) && Passes(set, second, *set.secondImage, generated);
        generatedPasses += both ? 1 : 0;
        EXPECT_TRUE(both) << "the generated arrangement fails the pair (seed " << seed << ")";
        // Searched separately from the generated arrangement, so a failure tells whether the wall
        // has no solution or the generated stacks are just the wrong one.
        EXPECT_TRUE(Solve(set, first, &second).has_value()) << "no arrangement passes the pair (seed " << seed << ")";
    }
    // Gives the number of passing seeds in one figure when some of them fail.
    EXPECT_EQ(generatedPasses, 300);
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, MirrorLevel3PairTest,
                         ::testing::Values(PairCase{"party_neighbours", false}, PairCase{"strangers", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two creatures have no trait in common, so any value their centres share was brought about by
// the left filters.
TEST(MirrorLevel3PairTest, TheCentresOfStrangersShareAnAttributeThatNoRightFilterBreaks) {
    const Wumbelin first = Wumbelin::DecodeAppearance(0);       // 0000
    const Wumbelin second = Wumbelin::DecodeAppearance(624);    // 4444
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SeedAll(seed);
        platform::RandomGenerator own(seed);
        const FilterSet set = MakeLevel3Filters(first, &second, own);
        int shared = 0;
        for (int a = 0; a < 4; ++a)
            shared += set.centre.GetTraitValue(AttributeAt(a)) == set.centre2.GetTraitValue(AttributeAt(a)) ? 1 : 0;
        EXPECT_GE(shared, 1) << "seed " << seed;
    }
}

// A null second creature must leave the second image unset; callers use that to tell a lone
// creature from a pair.
TEST(MirrorLevel3PairTest, ALoneCreatureIsPassedWithTheFirstImageAlone) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const PartyRecords party = wbn::testing::PracticeParty(seed);
        SeedAll(seed);
        platform::RandomGenerator own(seed);
        const FilterSet set = MakeLevel3Filters(*party[2], nullptr, own);
        EXPECT_FALSE(set.secondImage.has_value());
        EXPECT_TRUE(Passes(set, *party[2], set.rightImage, {set.LeftStack(), set.RightStack()})) << "seed " << seed;
    }
}

TEST(MirrorLevel3PairTest, ACyclingOutermostRightFilterSetsTheSameTraitOnBothImages) {
    int seen = 0;
    // Whether the outermost right filter cycles depends on the seed, so seeds are tried until five
    // such sets are found.
    for (std::uint32_t seed = 1; seed <= 600 && seen < 5; ++seed) {
        const PartyRecords party = wbn::testing::PracticeParty(seed);
        SeedAll(seed);
        platform::RandomGenerator own(seed);
        const FilterSet set = MakeLevel3Filters(*party[0], party[1].get(), own);
        // The last right index is the place farthest from the centre: with a = 2 and b = 3 it is
        // index 4.
        const Filter& outer = set.filters[static_cast<std::size_t>(set.a + set.b - 1)];
        if (outer.cycling == WumbelinAttributes::NONE) continue;
        ++seen;
        EXPECT_EQ(set.rightImage.GetTraitValue(outer.cycling), set.secondImage->GetTraitValue(outer.cycling))
            << "seed " << seed;
    }
    // Without this the test would pass even if no seed had reached the comparison.
    EXPECT_GT(seen, 0) << "no seed gave a cycling outermost right filter";
}

}  // namespace
