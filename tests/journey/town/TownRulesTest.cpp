// The town's rules without a scene: the split of a party over the views, the houses a
// population earns and which ones show, and the size of an entry's fireworks.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "journey/town/TownRules.h"
#include "journey/town/WumbelinvilleController.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::town;

namespace {

// ---- The split ----

struct SplitCase {
    const char* name;
    int creatures;
    // The list may be shorter than three when the split is expected to stop drawing early.
    std::vector<int> offsets;  // the draws, in order
    std::vector<int> counts;   // per view
    int draws;                 // how many offsets the split took
};

class PartySplit : public ::testing::TestWithParam<SplitCase> {};

// The expected counts fit one rule: a view gets the creatures left divided by the views left,
// rounded down, plus its draw, and not less than zero. With 16 creatures and draws of 1 that is
// 16/4+1 = 5, then 11/3+1 = 4, then 7/2+1 = 4, and the last view takes the remaining 3 without a
// draw.
TEST_P(PartySplit, EachViewTakesItsShareMovedByItsDrawAndTheLastTakesTheRest) {
    const SplitCase& c = GetParam();
    size_t next = 0;
    // After the last listed offset it gives 0 and leaves next where it is, so next stays inside
    // the list and ends as the number of offsets taken.
    auto draw = [&] { return next < c.offsets.size() ? c.offsets[next++] : 0; };
    EXPECT_EQ(SplitOverViews(c.creatures, 4, draw), c.counts);
    EXPECT_EQ(static_cast<int>(next), c.draws);
}

// "One, held back" shows the floor: 1/4-1 would be -1, so the view gets 0 and the creature moves
// on to the last view. "One, pushed out first" has nobody left after the first view, so a single
// offset is taken.
INSTANTIATE_TEST_SUITE_P(
    Town, PartySplit,
    ::testing::Values(SplitCase{"sixteen, no offsets", 16, {0, 0, 0}, {4, 4, 4, 4}, 3},
                      SplitCase{"sixteen, one more each", 16, {1, 1, 1}, {5, 4, 4, 3}, 3},
                      SplitCase{"sixteen, one fewer each", 16, {-1, -1, -1}, {3, 3, 4, 6}, 3},
                      SplitCase{"sixteen, mixed", 16, {1, -1, 0}, {5, 2, 4, 5}, 3},
                      SplitCase{"five", 5, {0, 0, 0}, {1, 1, 1, 2}, 3},
                      SplitCase{"one, held back", 1, {-1, -1, -1}, {0, 0, 0, 1}, 3},
                      SplitCase{"one, pushed out first", 1, {1}, {1, 0, 0, 0}, 1},
                      SplitCase{"three, all pushed out", 3, {1, 1, 1}, {1, 1, 1, 0}, 3},
                      SplitCase{"nobody", 0, {}, {0, 0, 0, 0}, 0}),
    wbn::testing::CaseName());

TEST(PartySplitAnySize, NoCreatureIsLostOrCountedTwiceWhateverTheDraws) {
    const std::vector<std::vector<int>> patterns = {{-1}, {0}, {1}, {1, -1}, {-1, 1, 0}, {1, 1, -1}};
    // Starting at 0 covers parties smaller than the four views, where a rounded share is 0 and a
    // draw of -1 would take it below zero.
    for (int n = 0; n <= 40; ++n)
        for (const auto& pattern : patterns) {
            size_t i = 0;
            auto counts = SplitOverViews(n, 4, [&] { return pattern[i++ % pattern.size()]; });
            EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), n) << n;
            // The sum alone could hide a negative view behind a bigger one, so each count is
            // checked as well.
            for (int k : counts) EXPECT_GE(k, 0) << n;
        }
}

// ---- The houses ----

struct EarnedCase {
    const char* name;
    int occupants;
    int parties;
    int maxWumbelins;
    int houses;
    bool overfull;
};

class HousesEarnedBy : public ::testing::TestWithParam<EarnedCase> {};

// The expected houses are occupants * 23 / maxWumbelins rounded down, held at 23, but a town with
// a single party earns none. Sixteen occupants in one party give 0 although 16*23/150 is above 2.
TEST_P(HousesEarnedBy, TheTownEarnsHousesAsItFills) {
    const EarnedCase& c = GetParam();
    // Starts as the opposite of the expected value, so the check fails unless HousesEarned writes
    // the flag in every case.
    bool overfull = !c.overfull;
    EXPECT_EQ(HousesEarned(c.occupants, c.parties, c.maxWumbelins, 23, &overfull), c.houses);
    EXPECT_EQ(overfull, c.overfull);
}

// The step to the first house lies between 6*23/150 = 0.92 and 7*23/150 = 1.07. Exactly 150 is
// full but not overfull; 166 is. A maximum of zero or less cannot be divided by and counts as
// overfull with all 23 houses.
INSTANTIATE_TEST_SUITE_P(
    Town, HousesEarnedBy,
    ::testing::Values(EarnedCase{"the first party", 16, 1, 150, 0, false},
                      EarnedCase{"six in two parties", 6, 2, 150, 0, false},
                      EarnedCase{"seven in two parties", 7, 2, 150, 1, false},
                      EarnedCase{"two full parties", 32, 2, 150, 4, false},
                      EarnedCase{"one short of full", 149, 10, 150, 22, false},
                      EarnedCase{"exactly full", 150, 10, 150, 23, false},
                      EarnedCase{"past full", 166, 11, 150, 23, true},
                      EarnedCase{"no maximum", 32, 2, 0, 23, true},
                      EarnedCase{"a maximum below zero", 32, 2, -5, 23, true},
                      EarnedCase{"a big town of parties", 4000, 250, 5000, 18, false},
                      EarnedCase{"parties of nobody", 0, 3, 150, 0, false}),
    wbn::testing::CaseName());

// The town's house lists: view v's houses by id, as the scene holds them (five, then six each).
std::vector<std::vector<int>> SceneHouses() { return {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17}, {18, 19, 20, 21, 22, 23}}; }

// Each entry is the index of a view, not a house id; the house taken is that view's next one in id
// order. Changing the order changes the expected lists below.
const std::vector<int> kOrder(std::begin(WumbelinvilleController::kHouseOrder), std::end(WumbelinvilleController::kHouseOrder));

struct ChoiceCase {
    const char* name;
    int count;
    int start;
    std::vector<int> houses;
    int shortfall;
};

class HouseChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(HouseChoice, HousesComeInTheTownsOrderFromTheFirstArrivalsPlace) {
    const ChoiceCase& c = GetParam();
    // -1 is no possible shortfall, so a call that leaves the value alone is noticed.
    int shortfall = -1;
    EXPECT_EQ(ChooseHouses(c.count, c.start, kOrder, SceneHouses(), &shortfall), c.houses);
    EXPECT_EQ(shortfall, c.shortfall);
}

// The start wraps round the 23 places: 28 is place 5, which names view 1 and gives house 6, then
// place 6 names view 3 and gives 18. From place 22 the choice runs on to places 0 and 1, giving
// 12, 13 and 18.
INSTANTIATE_TEST_SUITE_P(
    Town, HouseChoice,
    ::testing::Values(ChoiceCase{"none", 0, 7, {}, 0},
                      ChoiceCase{"one from the start", 1, 0, {12}, 0},
                      ChoiceCase{"four from the start", 4, 0, {12, 18, 1, 13}, 0},
                      ChoiceCase{"round the end of the order", 3, 22, {12, 13, 18}, 0},
                      ChoiceCase{"a start past the order's length", 2, 23 + 5, {6, 18}, 0},
                      ChoiceCase{"a start below zero", 1, -1, {12}, 0},
                      ChoiceCase{"a name id far off", 2, 460 + 14, {1, 6}, 0},
                      ChoiceCase{"the full town",
                                 23,
                                 0,
                                 {12, 18, 1, 13, 2, 6, 19, 7, 8, 9, 20, 10, 21, 14, 3, 11, 15, 4, 22, 5, 23, 16, 17},
                                 0}),
    wbn::testing::CaseName());

TEST(HouseChoiceInAPoorScene, AViewThatRunsOutOfHousesOrIsMissingYieldsNothing) {
    int shortfall = 0;
    // NORTH holds one house, and there is no WEST view at all.
    auto houses = ChooseHouses(23, 0, kOrder, {{1}, {6, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17}}, &shortfall);
    EXPECT_EQ(houses.size(), 13u);
    // The order asks view 0 for five houses and it has one, so 4 are short; view 3 is asked for
    // six and does not exist. The other 13 are still chosen, since a gap does not stop the walk.
    EXPECT_EQ(shortfall, 4 + 6);
    // An empty order has no length to wrap the start by, so it must give an empty list whatever
    // the count.
    EXPECT_TRUE(ChooseHouses(5, 0, {}, SceneHouses(), &shortfall).empty());
}

// ---- Fireworks ----

struct FireworksCase {
    const char* name;
    int arrived;
    bool unseen;
    bool full;
    FireworksSize size;
};

class EntryFireworksSize : public ::testing::TestWithParam<FireworksCase> {};

// The full town is decided first, so it gives BIG even when nobody arrives. An unseen building
// alone is enough for MEDIUM.
TEST_P(EntryFireworksSize, BiggestForAFullTownThenForAPerfectPartyOrANewBuilding) {
    const FireworksCase& c = GetParam();
    EXPECT_EQ(FireworksFor(c.arrived, c.unseen, c.full), c.size);
}

// The edge between SMALL and MEDIUM is 16 arrivals, a full party, and more than 16 stays MEDIUM.
INSTANTIATE_TEST_SUITE_P(Town, EntryFireworksSize,
                         ::testing::Values(FireworksCase{"nobody", 0, false, false, FireworksSize::NONE},
                                           FireworksCase{"one", 1, false, false, FireworksSize::SMALL},
                                           FireworksCase{"fifteen", 15, false, false, FireworksSize::SMALL},
                                           FireworksCase{"sixteen", 16, false, false, FireworksSize::MEDIUM},
                                           FireworksCase{"seventeen", 17, false, false, FireworksSize::MEDIUM},
                                           FireworksCase{"nobody by a new building", 0, true, false,
                                                         FireworksSize::MEDIUM},
                                           FireworksCase{"nobody in a full town", 0, false, true, FireworksSize::BIG},
                                           FireworksCase{"sixteen fill the town", 16, true, true, FireworksSize::BIG}),
                         wbn::testing::CaseName());

}  // namespace
