// The mirror machine's picture walls: level 0's copies of waiting creatures among pictures nobody has,
// level 1's platform filters and the picture that passes, and a wall that can draw no new picture.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/save/SavedGameContext.h"
#include "core/save/UserData.h"
#include "core/util/ListEx.h"
#include "platform/object/Random.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"
#include "puzzles/vivire_dirodiz/MirrorWalls.h"
#include "support/TestSupport.h"
#include "tests/puzzles/PracticeParty.h"

using namespace wbn;
using namespace wbn::mirror;

namespace {

// Cuts the seed's practice party down to the size wanted. A size beyond the party's own length
// would add null records, which IsAMember dereferences; callers here ask for 16 at most.
PartyRecords Party(std::uint32_t seed, int size) {
    PartyRecords party = wbn::testing::PracticeParty(seed);
    party.resize(static_cast<std::size_t>(size));
    return party;
}

// Compares looks, not identity, so a picture counts as a member without sharing its record. An
// empty party gives false, which the case with nobody waiting relies on.
bool IsAMember(const Wumbelin& picture, const PartyRecords& party) {
    for (const auto& m : party)
        if (Wumbelin::CheckAppearanceEquality(picture, *m)) return true;
    return false;
}

// copies is the smaller of partySize and the 2 that the test asks MakePictureWall for. name
// becomes part of the test's name, where gtest takes letters, digits and underscores but no
// spaces.
struct WallCase {
    const char* name;
    int partySize;
    int copies;
};

class MirrorPictureWallTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(MirrorPictureWallTest, CopiesDifferentMembersAndNoOtherPictureMatchesAnyone) {
    const WallCase& c = GetParam();
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const PartyRecords party = Party(seed, c.partySize);
        // A fresh generator from the loop's seed, so the seed printed by a failure is enough to
        // draw the same wall again.
        platform::RandomGenerator own(seed);
        const PictureWall wall = MakePictureWall(party, 8, 2, own);
        ASSERT_EQ(wall.pictures.size(), 8u);
        // These sizes are asserted, not expected, because the loops below index both lists by
        // c.copies.
        ASSERT_EQ(static_cast<int>(wall.matches.size()), c.copies) << "seed " << seed;
        // The copies stand first on the wall, and matches[i] is the trace string of pictures[i],
        // so one index serves both lists.
        for (int i = 0; i < c.copies; ++i) {
            EXPECT_TRUE(IsAMember(wall.pictures[static_cast<std::size_t>(i)], party)) << "seed " << seed;
            EXPECT_EQ(wall.matches[static_cast<std::size_t>(i)], wall.pictures[static_cast<std::size_t>(i)].ToTraceHavenString());
        }
        // Practice parties have pairwise different appearances, so two copies show two members.
        if (c.copies == 2) {
            EXPECT_FALSE(Wumbelin::CheckAppearanceEquality(wall.pictures[0], wall.pictures[1]));
        }
        // Equal codes fall together in a set, so a picture drawn twice makes it smaller than the
        // count of non-copies. With sixteen waiting, 8 - 2 = 6 different codes are due.
        std::set<int> others;
        for (std::size_t i = static_cast<std::size_t>(c.copies); i < wall.pictures.size(); ++i) {
            EXPECT_FALSE(IsAMember(wall.pictures[i], party)) << "seed " << seed << " picture " << i;
            others.insert(Wumbelin::EncodeAppearance(wall.pictures[i]));
        }
        EXPECT_EQ(others.size(), wall.pictures.size() - static_cast<std::size_t>(c.copies)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Parties, MirrorPictureWallTest,
                         ::testing::Values(WallCase{"sixteen_waiting", 16, 2}, WallCase{"two_waiting", 2, 2},
                                           WallCase{"one_waiting", 1, 1}, WallCase{"nobody_waiting", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies are drawn by member, not by look: two records with code 100 both get a picture, and the
// wall does not drop the second as a duplicate.
TEST(MirrorPictureWallTest, TwoMembersWhoLookAlikeAreCopiedAsOneAppearanceTwice) {
    PartyRecords twins{std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(100)),
                       std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(100))};
    platform::RandomGenerator own(3);
    const PictureWall wall = MakePictureWall(twins, 8, 2, own);
    ASSERT_EQ(wall.matches.size(), 2u);
    EXPECT_EQ(Wumbelin::EncodeAppearance(wall.pictures[0]), 100);
    EXPECT_EQ(Wumbelin::EncodeAppearance(wall.pictures[1]), 100);
}

class MirrorFullRegistryTest : public wbn::testing::EngineTest {
protected:
    void TearDown() override {
        // The test hands the context a lambda that refers to its own local UserData, which is gone
        // once the body returns. The reset comes before the engine's teardown for that reason.
        SavedGameContext::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(MirrorFullRegistryTest, AWallEndsWhenNoAppearanceIsFreeForThePlayer) {
    UserData user;
    std::vector<Wumbelin> everyone;
    // Registers each appearance as many times as the registry allows, so no code is left for a new
    // picture.
    for (int copy = 0; copy < CreatedWumbelins::MAX_PER_APPEARANCE; ++copy)
        for (int code = 0; code < Wumbelin::APPEARANCE_COUNT; ++code) everyone.push_back(Wumbelin::DecodeAppearance(code));
    user.createdWumbelins.AddNewWumbelins(everyone);
    SavedGameContext::SetCurrentUserDataSource([&user] { return &user; });
    const PartyRecords party = Party(4, 16);
    platform::RandomGenerator own(4);
    const PictureWall wall = MakePictureWall(party, 8, 2, own);
    // The wall still comes out full, with its two copies; the log line is what tells that the
    // other six could not be drawn as usual.
    EXPECT_EQ(wall.pictures.size(), 8u);
    EXPECT_EQ(wall.matches.size(), 2u);
    EXPECT_TRUE(logs().Contains("no other appearance is free"));
}

// ---- Level 1 ----

TEST(MirrorPlatformFiltersTest, TheImageThroughTheRightFiltersShowsTheTargetAsTheLeftFiltersShowIt) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        // Sizes run from 1 to 16: seed 15 gives 1 + 15 = 16, and seed 16 gives 1 + 0 = 1.
        const PartyRecords party = Party(seed, 1 + static_cast<int>(seed % 16));
        std::vector<const Wumbelin*> members;
        // Bare pointers into party, which owns the records and has to outlive members.
        for (const auto& m : party) members.push_back(m.get());
        platform::RandomGenerator own(seed);
        // ListEx is seeded apart from own, so that list operations repeat with the seed too.
        ListEx::Seed(seed);
        const PlatformFilters f = MakePlatformFilters(members, own);
        ASSERT_GE(f.target, 0);
        ASSERT_LT(f.target, static_cast<int>(members.size()));
        // The expected picture is worked out afresh from the chosen member, then compared with
        // both the stored target picture and the image seen through the right filters.
        const Wumbelin target = LeftPicture(*members[static_cast<std::size_t>(f.target)], f);
        EXPECT_TRUE(PicturesMatch(f.targetPicture, target)) << "seed " << seed;
        EXPECT_TRUE(PicturesMatch(RightPicture(f.image, f), target)) << "seed " << seed;
        EXPECT_TRUE(target.IsComplete());
    }
}

TEST(MirrorPlatformFiltersTest, LeftFiltersSetOneOrTwoAttributesAndNeverOneAttributeToOneTraitTwice) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const PartyRecords party = Party(seed, 4);
        std::vector<const Wumbelin*> members;
        for (const auto& m : party) members.push_back(m.get());
        platform::RandomGenerator own(seed);
        const PlatformFilters f = MakePlatformFilters(members, own);
        for (const Wumbelin& left : f.leftFilters) {
            int set = 0;
            for (int a = 0; a < 4; ++a) set += left.IsAttributeSet(AttributeAt(a)) ? 1 : 0;
            EXPECT_GE(set, 1) << "seed " << seed;
            EXPECT_LE(set, 2) << "seed " << seed;
        }
        for (int a = 0; a < 4; ++a) {
            const int t0 = f.leftFilters[0].GetTraitValue(AttributeAt(a));
            const int t1 = f.leftFilters[1].GetTraitValue(AttributeAt(a));
            // GetTraitValue gives -1 for an unset attribute. Two unset filters would compare
            // equal, so the check needs t0 set; a t1 of -1 then differs from it and passes.
            if (t0 != -1) {
                EXPECT_NE(t0, t1) << "seed " << seed << " attribute " << a;
            }
        }
    }
}

TEST(MirrorPlatformFiltersTest, EachOfTheTargetsTraitsHasOnePlaceOnTheRightSide) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const PartyRecords party = Party(seed, 3);
        std::vector<const Wumbelin*> members;
        for (const auto& m : party) members.push_back(m.get());
        platform::RandomGenerator own(seed);
        const PlatformFilters f = MakePlatformFilters(members, own);
        for (int a = 0; a < 4; ++a) {
            const WumbelinAttributes attribute = AttributeAt(a);
            const int onFilters = (f.rightFilters[0].IsAttributeSet(attribute) ? 1 : 0) +
                                  (f.rightFilters[1].IsAttributeSet(attribute) ? 1 : 0);
            EXPECT_LE(onFilters, 1) << "seed " << seed;
            // A trait placed on a right filter ends the check for this attribute. With none there,
            // the image itself has to carry the target's trait.
            if (onFilters == 1) continue;
            EXPECT_EQ(f.image.GetTraitValue(attribute), f.targetPicture.GetTraitValue(attribute)) << "seed " << seed;
        }
    }
}

}  // namespace
