// MathfEx, IntVector2, Tuple and ListEx: modulo, angle lerp, hashing, text, shuffles and random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/util/ListEx.h"
#include "core/util/MathfEx.h"
#include "core/util/Tuple.h"
#include "core/records/Wumbelin.h"
#include "platform/store/Files.h"
#include "platform/object/Random.h"
#include "support/TestSupport.h"

namespace wbn {

// An enumeration whose text form is its member name, as the puzzles give theirs.
enum class SampleShape { CIRCLE = 0, STAR = 1 };
// Chooses between two names only: a value other than CIRCLE reads as "STAR", so a third member
// needs its own branch here before a tuple holding it prints correctly.
inline std::string ToString(SampleShape s) { return s == SampleShape::CIRCLE ? "CIRCLE" : "STAR"; }

namespace {

using platform::Files;
using platform::LogType;
using testing::EngineTest;

TEST(SharedUtilitiesTest, BetterModIsNeverNegative) {
    // The remainder takes the sign of the modulus. C++ gives -6 % 5 as -1, and one modulus added
    // makes 4; likewise -9 mod 8 is 7. The row with -5 holds the edge: an exact multiple must stay
    // 0 and not become 5.
    const struct {
        int x, m, expected;
    } cases[] = {{-1, 5, 4}, {-6, 5, 4}, {7, 5, 2}, {0, 5, 0}, {-5, 5, 0}, {-9, 8, 7}, {15, 8, 7}};
    for (const auto& c : cases) EXPECT_EQ(MathfEx::BetterMod(c.x, c.m), c.expected) << c.x << " mod " << c.m;
}

TEST(SharedUtilitiesTest, ClerpTakesTheShorterArc) {
    // Angles are in degrees and the result is not brought back into 0 to 360. From 350 to 10 the
    // short way is +20, so halfway is 360, not 0; from 10 to 350 it is -20, so halfway is 0. A gap
    // of exactly 180 goes upward.
    const struct {
        float start, end, value, expected;
    } cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 0.5f, 45}, {0, 180, 1, 180}, {90, 0, 0.25f, 67.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MathfEx::Clerp(c.start, c.end, c.value), c.expected);
}

TEST(SharedUtilitiesTest, IntVector2EqualityHashAndText) {
    const MathfEx::IntVector2 a(2, 3), b(2, 3), c(3, 2);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_FALSE(a.Equals(c));
    EXPECT_FALSE(a.Equals(nullptr));
    // The pinned hashes fit x + y * y in 32 bits: 2 + 9 is 11. For (1, 65536) the square is 2^32,
    // which wraps to 0 and leaves 1.
    EXPECT_EQ(a.GetHashCode(), 11);
    EXPECT_EQ(b.GetHashCode(), 11);
    EXPECT_EQ(a.ToString(), "[2, 3]");
    EXPECT_EQ(MathfEx::IntVector2().ToString(), "[0, 0]");
    // Wrapping arithmetic instead of overflow.
    EXPECT_EQ(MathfEx::IntVector2(1, 65536).GetHashCode(), 1);
    // The set relies on hash and equality agreeing: a and b fall together as one cell, and c stays
    // apart because the order of the coordinates matters.
    std::unordered_set<MathfEx::IntVector2> cells = {a, b, c};
    EXPECT_EQ(cells.size(), 2u);
}

TEST(SharedUtilitiesTest, TupleHashesAndEquality) {
    // The hash starts at 17 and for each item multiplies by 23 and adds the item's hash: 17 * 23 +
    // 1 = 392, 392 * 23 + 2 = 9018, 9018 * 23 + 3 = 207417. An int hashes to itself.
    EXPECT_EQ(Tuple<>::Create(1, 2, 3).GetHashCode(), 207417);
    EXPECT_EQ(Tuple<>::Create(1, 2).GetHashCode(), 8993 + 23 * 1 + 2);
    EXPECT_EQ(Tuple<>::Create(1, 2, 3, 4).GetHashCode(), 207417 * 23 + 4);

    using Pair = Tuple<std::shared_ptr<int>, std::shared_ptr<int>>;
    const Pair none1(nullptr, nullptr), none2(nullptr, nullptr);
    EXPECT_TRUE(none1 == none2);
    // A null item adds 0 but still takes its multiplication by 23, so two nulls give 8993 and not
    // the bare 17.
    EXPECT_EQ(none1.GetHashCode(), 17 * 23 * 23);
    const Pair half(std::make_shared<int>(1), nullptr);
    EXPECT_FALSE(half == none1);
    EXPECT_TRUE(half != none1);
    // Items compare by their own equality, not by where they live.
    EXPECT_TRUE(half == Pair(std::make_shared<int>(1), nullptr));
    EXPECT_FALSE(none1.Equals(nullptr));
    EXPECT_TRUE(none1.Equals(&none2));

    EXPECT_FALSE(Tuple<>::Create(1, 2, 3) == Tuple<>::Create(1, 2, 4));
    EXPECT_TRUE(Tuple<>::Create(1, 2, 3, 4) == Tuple<>::Create(1, 2, 3, 4));
}

TEST(SharedUtilitiesTest, TupleTextAndUnpacking) {
    EXPECT_EQ(Tuple<>::Create(1, 2).ToString(), "Tuple(1, 2)");
    EXPECT_EQ(Tuple<>::Create(SampleShape::STAR, 4).ToString(), "Tuple(STAR, 4)");

    const auto t = Tuple<>::Create(SampleShape::CIRCLE, 7, std::string("x"));
    // The targets start with values other than the expected ones, so the checks below pass only if
    // Unpack wrote to all three.
    SampleShape shape = SampleShape::STAR;
    int n = 0;
    std::string s;
    Tuple<>::Unpack(t, shape, n, s);
    EXPECT_EQ(shape, SampleShape::CIRCLE);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(s, "x");
    std::vector<int> seen;
    Tuple<>::Create(5, 6, 7, 8).Unpack([&](int a, int b, int c, int d) { seen = {a, b, c, d}; });
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(t.Item2(), 7);
}

TEST(SharedUtilitiesTest, ShuffleIsAFairPermutationFromItsOwnGenerator) {
    ListEx::Seed(42);
    std::map<std::vector<int>, int> orders;
    // Each round starts again from 1, 2, 3, so a bias in the shuffle would pile up on the same
    // orders. Six orders over 6000 rounds give about 1000 each, and the margin of 150 is about
    // five standard deviations.
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v = {1, 2, 3};
        ListEx::Randomize(v);
        ++orders[v];
    }
    ASSERT_EQ(orders.size(), 6u);  // every order can come up
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150);

    // The engine's shared generator does not move ListEx's sequence.
    ListEx::Seed(8);
    std::vector<int> first(20);
    for (int i = 0; i < 20; ++i) first[static_cast<std::size_t>(i)] = i;
    std::vector<int> second = first;
    ListEx::Randomize(first);
    ListEx::Seed(8);
    platform::Random::InitState(1);
    for (int i = 0; i < 10; ++i) platform::Random::Range(0, 100);
    ListEx::Randomize(second);
    EXPECT_EQ(first, second);
    // Sorting must bring back 0 to 19, which shows that the shuffle neither lost nor repeated an
    // element.
    std::sort(second.begin(), second.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(second[static_cast<std::size_t>(i)], i);
}

TEST(SharedUtilitiesTest, ShortListsDrawNothing) {
    ListEx::Seed(3);
    // The first number after seeding is the yardstick. After the same seed and two shuffles of
    // lists too short to reorder, the next number must still be this one; a single wasted draw
    // would shift every later result.
    const std::uint32_t expected = ListEx::rnd().Next();
    ListEx::Seed(3);
    std::vector<int> empty, one = {9};
    ListEx::Randomize(empty);
    ListEx::Randomize(one);
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(ListEx::rnd().Next(), expected);
}

TEST(SharedUtilitiesTest, RandomElementOfAnEmptyListIsTheDefault) {
    // For attributes the default is HAIR, a real member and not NONE, so a caller cannot tell an
    // empty list from a genuine pick by the result alone.
    EXPECT_EQ(ListEx::GetRandomElement(std::vector<WumbelinAttributes>{}), WumbelinAttributes::HAIR);
    EXPECT_EQ(ListEx::GetRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(ListEx::GetRandomElement(std::vector<const Wumbelin*>{}), nullptr);
    ListEx::Seed(1);
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[ListEx::GetRandomElement(std::vector<int>{4, 5, 6})];
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace wbn
