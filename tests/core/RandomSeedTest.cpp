// SeedRandomDraws: one seed for the engine's generator and the lists', drawn afresh when none is given.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/util/ListEx.h"
#include "core/util/RandomSeed.h"
#include "platform/object/Random.h"

using namespace wbn;

namespace {

// Draws from both generators, as a puzzle's rule and its party would.
std::vector<int> Draws() {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(platform::Random::Range(0, 1000000));
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7};
    ListEx::Randomize(order);
    out.insert(out.end(), order.begin(), order.end());
    return out;
}

}  // namespace

TEST(RandomSeedTest, AGivenSeedRepeatsEveryDrawOfBothGenerators) {
    EXPECT_EQ(SeedRandomDraws(7u), 7u);
    const std::vector<int> first = Draws();
    SeedRandomDraws(7u);
    EXPECT_EQ(Draws(), first);
    SeedRandomDraws(8u);
    EXPECT_NE(Draws(), first);
}

TEST(RandomSeedTest, WithoutASeedEveryStartDrawsAnotherAndTheReturnedSeedReplaysIt) {
    std::set<std::uint32_t> seeds;
    for (int i = 0; i < 8; ++i) seeds.insert(SeedRandomDraws());
    EXPECT_GT(seeds.size(), 6u) << "eight starts drew the same seeds";

    const std::uint32_t seed = SeedRandomDraws();
    const std::vector<int> played = Draws();
    SeedRandomDraws(seed);
    EXPECT_EQ(Draws(), played);
}
