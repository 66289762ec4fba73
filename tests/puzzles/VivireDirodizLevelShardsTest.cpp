// Vivire Dirodiz's level objects and their own shards: the level in play has every reflection, filter
// and holder on its stands (holders 1 to 3 put away, holder 0 the right reflection), and the levels not
// played build none of theirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/vivire_dirodiz/MirrorLevel1.h"
#include "puzzles/vivire_dirodiz/MirrorLevel2.h"
#include "puzzles/vivire_dirodiz/MirrorLevel3.h"
#include "tests/puzzles/VivireDirodizFixture.h"

using namespace wbn;
using namespace wbn::testing;
using namespace wbn::platform;

namespace {

// Starts the puzzle once at each level and checks which of the four level objects have built the
// shards on their stands. OwnStands collects the stands according to a level's type, and the test
// expects them filled in the level being played and null in the others. It then checks the filter
// counts of level 1 and the holders of level 3.
class MirrorLevelShardsTest : public VivireDirodizTest, public ::testing::WithParamInterface<int> {
protected:
    // Every shard the level keeps on its own stands, whether built or not.
    static std::vector<const Ref<MirrorShard>*> OwnStands(MirrorLevel& level) {
        // Pointers to the references are gathered, not the shards, so that an unbuilt stand still
        // counts. They point into the level and must not outlive it.
        std::vector<const Ref<MirrorShard>*> out{&level._leftReflectionShard};
        if (auto* l1 = dynamic_cast<MirrorLevel1*>(&level)) {
            for (const auto& f : l1->_leftFilters) out.push_back(&f);
            for (const auto& f : l1->_rightFilters) out.push_back(&f);
        }
        // Level 3 passes this cast as well. Its holder 0 is the same shard as the right reflection
        // and so is listed twice, which does no harm to null checks.
        if (dynamic_cast<MirrorLevel2*>(&level)) out.push_back(&level._rightReflectionShard);
        if (auto* l3 = dynamic_cast<MirrorLevel3*>(&level))
            for (const auto& h : l3->_rightSecondReflectionShards) out.push_back(&h);
        return out;
    }
};

TEST_P(MirrorLevelShardsTest, OnlyTheLevelInPlayBuildsTheShardsOnItsStands) {
    const int played = GetParam();
    StartAt(played, Party(4));
    ASSERT_EQ(puzzle().PlayedLevel(), played);
    ASSERT_EQ(puzzle()._mirrorLevels.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        MirrorLevel* level = puzzle()._mirrorLevels[static_cast<std::size_t>(k)].get();
        ASSERT_NE(level, nullptr) << "level " << k;
        const std::vector<const Ref<MirrorShard>*> stands = OwnStands(*level);
        for (std::size_t i = 0; i < stands.size(); ++i) {
            if (k == played)
                EXPECT_NE(stands[i]->get(), nullptr) << "level " << k << " lacks its shard " << i;
            else
                EXPECT_EQ(stands[i]->get(), nullptr) << "level " << k << ", not played, built its shard " << i;
        }
        // The build callback stays set in a level that is not played and is empty in the one that
        // has built its shards.
        EXPECT_EQ(static_cast<bool>(level->buildOwnShards), k != played) << "level " << k;
    }
    if (auto* l1 = dynamic_cast<MirrorLevel1*>(level())) {
        // The loop above would not notice a missing filter entry, since it visits just the entries
        // that exist.
        EXPECT_EQ(l1->_leftFilters.size(), 2u);
        EXPECT_EQ(l1->_rightFilters.size(), 2u);
    }
    if (auto* l3 = dynamic_cast<MirrorLevel3*>(level())) {
        EXPECT_EQ(l3->_rightReflectionShard.get(), l3->_rightSecondReflectionShards[0].get());
        for (int i = 0; i < MirrorLevel3::HOLDER_COUNT; ++i) {
            MirrorShard* holder = l3->_rightSecondReflectionShards[static_cast<std::size_t>(i)].get();
            ASSERT_NE(holder, nullptr) << "holder " << i;
            // Holder 0 is active as the right reflection, holders 1 to 3 are inactive, and any
            // higher one is active again.
            EXPECT_EQ(holder->gameObject()->activeSelf(), i < 1 || i > 3) << "holder " << i;
        }
    }
}

// Each level takes its turn as the one played, so each is checked both built and unbuilt.
INSTANTIATE_TEST_SUITE_P(Levels, MirrorLevelShardsTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
