// The ferry's rules apart from the scene: the seat rule, the rejection's reason text and the choice of ride.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "puzzles/ferryboat/FerryboatRules.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::ferryboat;

namespace {

// Packs four traits as the digits of a base-five number, so each must be from 0 to 4 or it would
// spill into the next trait. Creature(0, 1, 2, 3) gives 25 + 10 + 3 = 38.
Wumbelin Creature(int hair, int eyes, int nose, int feet) {
    return Wumbelin::DecodeAppearance(hair * 125 + eyes * 25 + nose * 5 + feet);
}

// The creature let go on a seat: hair 0, eyes 1, nose 2, feet 3.
const Wumbelin kDropped = Creature(0, 1, 2, 3);
// The next four creatures each share exactly one trait with kDropped. Their other traits are 4, a
// value kDropped has nowhere.
const Wumbelin kSameHair = Creature(0, 4, 4, 4);
const Wumbelin kSameEyes = Creature(4, 1, 4, 4);
const Wumbelin kSameNose = Creature(4, 4, 2, 4);
const Wumbelin kSameFeet = Creature(4, 4, 4, 3);
// Carries the values 1, 2 and 3 that kDropped also has, but each on a different trait, so a rule
// that compared values without regard to the trait would wrongly accept it.
const Wumbelin kNothingAlike = Creature(1, 2, 3, 4);
const Wumbelin kAlsoNothingAlike = Creature(4, 0, 1, 2);

struct SeatCase {
    std::string name;
    std::vector<Neighbour> neighbours;
    // Grid ids in the order the neighbours were given, not sorted; only the reason text sorts
    // them.
    std::vector<int> mismatches;
    std::string reason;  // for a rejection
};

class SeatRule : public ::testing::TestWithParam<SeatCase> {};

TEST_P(SeatRule, RejectsExactlyTheSeatedNeighboursThatShareNoTrait) {
    const SeatCase& c = GetParam();
    EXPECT_EQ(MismatchingNeighbours(kDropped, c.neighbours), c.mismatches);
    if (!c.mismatches.empty()) {
        EXPECT_EQ(MismatchReason(c.mismatches), c.reason);
    }
}

// The last case separates number order from text order: the mismatches stay {10, 9}, while the
// reason reads Grid9 before Grid10, where sorting as text would put 10 first.
INSTANTIATE_TEST_SUITE_P(
    Ferryboat, SeatRule,
    ::testing::Values(
        SeatCase{"AnEmptyBoatTakesAnybody", {}, {}, ""},
        SeatCase{"EmptyNeighbourSeatsDoNotCount", {{nullptr, 2}, {nullptr, 5}}, {}, ""},
        SeatCase{"TheSameHairIsEnough", {{&kSameHair, 2}}, {}, ""},
        SeatCase{"TheSameEyesAreEnough", {{&kSameEyes, 2}}, {}, ""},
        SeatCase{"TheSameNoseIsEnough", {{&kSameNose, 2}}, {}, ""},
        SeatCase{"TheSameFeetAreEnough", {{&kSameFeet, 2}}, {}, ""},
        SeatCase{"EveryNeighbourSharingSomethingDifferentIsFine",
                 {{&kSameHair, 1}, {&kSameEyes, 3}, {&kSameNose, 6}, {&kSameFeet, 9}}, {}, ""},
        SeatCase{"OneNeighbourWithNothingAlikeRejectsWhateverTheOthers",
                 {{&kSameHair, 1}, {&kNothingAlike, 3}, {&kSameFeet, 6}}, {3}, "Mismatch_Grid3"},
        SeatCase{"AnEmptySeatBesideAMismatchStillRejects", {{nullptr, 1}, {&kNothingAlike, 4}}, {4},
                 "Mismatch_Grid4"},
        SeatCase{"TwoMismatchesAreListedInAscendingOrder", {{&kNothingAlike, 5}, {&kAlsoNothingAlike, 2}}, {5, 2},
                 "Mismatch_Grid2_Grid5"},
        SeatCase{"IdsAreOrderedAsNumbersNotAsText", {{&kNothingAlike, 10}, {&kAlsoNothingAlike, 9}}, {10, 9},
                 "Mismatch_Grid9_Grid10"}),
    wbn::testing::CaseName());

// A draw that hands out the given numbers in turn (and DOCK's 1 after them, so a wrong loop still ends).
std::function<int()> Draws(std::vector<int> values) {
    // The position is held through a shared pointer so that copies of the returned std::function
    // go on from the same draw instead of each starting over.
    auto at = std::make_shared<std::size_t>(0);
    return [values, at] { return *at < values.size() ? values[(*at)++] : 1; };
}

struct RideCase {
    std::string name;
    // Numbers handed out one after another; a number whose ride cannot land is thrown away and the
    // next one is taken.
    std::vector<int> draws;
    bool waterCanLand;
    bool fishingCanLand;
    IncorrectSequenceType ride;
};

class RideChoice : public ::testing::TestWithParam<RideCase> {};

TEST_P(RideChoice, TakesTheDrawnRideThatCanLandAndDrawsAgainOtherwise) {
    const RideCase& c = GetParam();
    EXPECT_EQ(ChooseRide(Draws(c.draws), c.waterCanLand, c.fishingCanLand), c.ride);
}

// The cases treat 0 as fishing, 1 and 6 as the dock, and 7 and 9 as the water. With no water
// landing, {8, 7, 0} discards 8 and 7 and settles on 0, fishing. With neither landing, {9, 0, 7,
// 0, 3} discards four draws before 3 gives the dock.
INSTANTIATE_TEST_SUITE_P(
    Ferryboat, RideChoice,
    ::testing::Values(RideCase{"SevenIsTheWater", {7}, true, true, IncorrectSequenceType::WATER},
                      RideCase{"NineIsTheWater", {9}, true, true, IncorrectSequenceType::WATER},
                      RideCase{"ZeroIsFishing", {0}, true, true, IncorrectSequenceType::FISHING},
                      RideCase{"OneIsTheDock", {1}, true, true, IncorrectSequenceType::DOCK},
                      RideCase{"SixIsTheDock", {6}, true, true, IncorrectSequenceType::DOCK},
                      RideCase{"WaterWithoutLandingDrawsAgain", {8, 7, 0}, false, true, IncorrectSequenceType::FISHING},
                      RideCase{"FishingWithoutLandingDrawsAgain", {0, 0, 9}, true, false, IncorrectSequenceType::WATER},
                      RideCase{"NeitherLandingLeavesTheDock", {9, 0, 7, 0, 3}, false, false,
                               IncorrectSequenceType::DOCK}),
    wbn::testing::CaseName());

}  // namespace
