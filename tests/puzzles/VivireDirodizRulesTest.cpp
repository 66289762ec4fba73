// The mirror machine's rules: a side's picture from a creature and its filters, the comparison with open
// traits, the value a cycling filter locks on in a stack, filter log codes and stack locations.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/util/ListEx.h"
#include "platform/object/Random.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"
#include "support/TestSupport.h"
#include "tests/puzzles/PracticeParty.h"

using namespace wbn;
using namespace wbn::mirror;

namespace {

// Short names that keep the case tables readable. NONE marks a filter that sets traits without
// cycling any.
constexpr auto HAIR = WumbelinAttributes::HAIR;
constexpr auto EYES = WumbelinAttributes::EYES;
constexpr auto NOSE = WumbelinAttributes::NOSE;
constexpr auto FEET = WumbelinAttributes::FEET;
constexpr auto NONE = WumbelinAttributes::NONE;

// A picture from four traits (-1 open).
Wumbelin Pic(int hair, int eyes, int nose, int feet) { return *wbn::testing::WithTraits(hair, eyes, nose, feet); }

// Writes the traits in the order hair, eyes, nose, feet, with -1 for an open one. Comparing one
// string makes a failure show the whole picture and not just the first trait that differs.
std::string Traits(const Wumbelin& w) {
    return std::to_string(w.hair()) + "," + std::to_string(w.eyes()) + "," + std::to_string(w.nose()) + "," +
           std::to_string(w.feet());
}

// One filter of a case. The default of NONE lets a table row give just a picture for a filter that
// does not cycle.
struct Filter {
    Wumbelin picture;
    WumbelinAttributes cycling = NONE;
};

// The filters are listed in the order they are applied, from the creature outward, so a later row
// entry works on the result of the earlier ones.
struct ComposeCase {
    std::string name;
    Wumbelin head;
    std::vector<Filter> filters;
    std::string expected;  // hair,eyes,nose,feet
};

class MirrorComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(MirrorComposeTest, FiltersSetTheirTraitsAndCyclingFiltersShiftByOne) {
    const ComposeCase& c = GetParam();
    // The creature goes in first, as the base the filters change. Its flag is false where the
    // filters have true.
    std::vector<PictureLayer> layers{{&c.head, NONE, false}};
    // The layers store addresses, so the loop must take each filter by reference. A copy would be
    // gone at the end of its turn and leave the layer pointing at nothing.
    for (const Filter& f : c.filters) layers.push_back({&f.picture, f.cycling, true});
    const std::optional<Wumbelin> picture = ComposePicture(layers);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(Traits(*picture), c.expected);
    // The result is a new picture without an identity, whatever creature it started from.
    EXPECT_EQ(picture->id(), -1);
}

// The nose is 4, the highest trait, so a single cycle step shows the wrap. The eyes are 0, a real
// value that must not be taken for an open trait.
const Wumbelin kCreature = Pic(2, 0, 4, 1);

// A cycle adds one modulo five to the value it receives: two nose cycles take 4 to 0 and then to
// 1, and feet set to 3 and then cycled give 4. An open trait follows the same sum, -1 + 1 = 0. A
// nose filter that holds 3 while cycling the nose gives 0 and not 4, because it steps the
// creature's 4 and leaves its own 3 unread.
INSTANTIATE_TEST_SUITE_P(
    Pictures, MirrorComposeTest,
    ::testing::Values(
        ComposeCase{"no_filter_copies_the_creature", kCreature, {}, "2,0,4,1"},
        ComposeCase{"a_filter_sets_its_attribute", kCreature, {{Pic(-1, 3, -1, -1)}}, "2,3,4,1"},
        ComposeCase{"the_later_filter_wins", kCreature, {{Pic(-1, 3, -1, -1)}, {Pic(-1, 1, -1, -1)}}, "2,1,4,1"},
        ComposeCase{"a_cycle_wraps_from_4_to_0", kCreature, {{Pic(-1, -1, -1, -1), NOSE}}, "2,0,0,1"},
        ComposeCase{"two_cycles_step_twice", kCreature, {{Pic(-1, -1, -1, -1), NOSE}, {Pic(-1, -1, -1, -1), NOSE}},
                    "2,0,1,1"},
        ComposeCase{"a_cycling_filter_ignores_its_own_value_there", kCreature, {{Pic(-1, -1, 3, -1), NOSE}},
                    "2,0,0,1"},
        ComposeCase{"a_cycling_filter_still_sets_its_other_traits", kCreature, {{Pic(4, -1, 3, -1), NOSE}},
                    "4,0,0,1"},
        ComposeCase{"an_open_filter_changes_nothing", kCreature, {{Pic(-1, -1, -1, -1)}}, "2,0,4,1"},
        ComposeCase{"a_cycle_of_an_open_trait_gives_0", Pic(-1, -1, -1, -1), {{Pic(-1, -1, -1, -1), HAIR}},
                    "0,-1,-1,-1"},
        ComposeCase{"a_set_then_a_cycle_shifts_the_set_value", kCreature, {{Pic(-1, -1, -1, 3)}, {Pic(-1, -1, -1, -1), FEET}},
                    "2,0,4,4"}),
    wbn::testing::CaseName());

TEST(MirrorComposeTest, AListWithoutPicturesGivesNone) {
    EXPECT_FALSE(ComposePicture({}).has_value());
    // A layer with a null picture counts as no layer, so callers may pass a side whose creature is
    // not there yet.
    EXPECT_FALSE(ComposePicture({{nullptr}}).has_value());
}

TEST(MirrorComposeTest, ARegisteredCreaturesPictureCanBeChanged) {
    Wumbelin registered = kCreature;
    // The creature carries an id here, and the filter must still turn its eyes from 0 to 3 in the
    // composed copy.
    registered.id(12);
    const Wumbelin eyes = Pic(-1, 3, -1, -1);
    // The second layer names just its picture, and the defaults of the remaining fields still make
    // it act as a filter.
    const std::optional<Wumbelin> picture = ComposePicture({{&registered, NONE, false}, {&eyes}});
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(Traits(*picture), "2,3,4,1");
}

struct MatchCase {
    std::string name;
    Wumbelin a, b;
    bool match;
};

class MirrorMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MirrorMatchTest, PicturesMatchTraitByTrait) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(PicturesMatch(c.a, c.b), c.match);
    // The comparison must give the same answer in both directions, so a case needs just one order
    // in the table.
    EXPECT_EQ(PicturesMatch(c.b, c.a), c.match);
}

// An open trait matches another open one but not the value 0, so -1 is no wildcard. In the last
// case the second picture reaches the same code by another sum: -125 + 100 + 15 + 4 is -6, as is
// -25 + 15 + 4.
INSTANTIATE_TEST_SUITE_P(
    Comparison, MirrorMatchTest,
    ::testing::Values(MatchCase{"equal_appearances", Pic(1, 2, 3, 4), Pic(1, 2, 3, 4), true},
                      MatchCase{"one_trait_differs", Pic(1, 2, 3, 4), Pic(1, 2, 3, 0), false},
                      MatchCase{"open_matches_open", Pic(1, -1, 3, 4), Pic(1, -1, 3, 4), true},
                      MatchCase{"open_never_matches_a_trait", Pic(1, -1, 3, 4), Pic(1, 0, 3, 4), false},
                      // Their appearance codes are equal (-25 + 15 + 4): only a trait-wise test tells them apart.
                      MatchCase{"different_open_pictures_with_one_code", Pic(0, -1, 3, 4), Pic(-1, 4, 3, 4), false}),
    wbn::testing::CaseName());

struct InheritCase {
    std::string name;
    std::vector<Wumbelin> below;  // from the bottom up
    WumbelinAttributes attribute;
    int expected;
};

class MirrorInheritTest : public ::testing::TestWithParam<InheritCase> {};

TEST_P(MirrorInheritTest, ACyclingShardLocksOnTheNearestSetterBelowOrTheReflection) {
    const InheritCase& c = GetParam();
    // Four different entries, so a wrong attribute shows in the result. The nose is left open to
    // show that an open reflection passes on -1 and not a default value.
    const Wumbelin reflection = Pic(1, 2, -1, 4);
    std::vector<const Wumbelin*> below;
    // The list holds addresses of the pictures in the case, hence the loop by reference.
    for (const Wumbelin& w : c.below) below.push_back(&w);
    EXPECT_EQ(InheritedTrait(reflection, below, c.attribute), c.expected);
}

// The search runs from the end of the list down. With hair 3 at the bottom and 0 above it, the
// answer is 0; if the upper shard sets just its eyes, the search goes on to the 3. The value comes
// back as found: the step of one that a locked shard shows is added by the shard and not here.
INSTANTIATE_TEST_SUITE_P(
    Locking, MirrorInheritTest,
    ::testing::Values(InheritCase{"the_bottom_shard_reads_the_reflection", {}, HAIR, 1},
                      InheritCase{"an_open_reflection_gives_open", {}, NOSE, -1},
                      InheritCase{"the_nearest_setter_wins", {Pic(3, -1, -1, -1), Pic(0, -1, -1, -1)}, HAIR, 0},
                      InheritCase{"open_shards_are_passed_over", {Pic(3, -1, -1, -1), Pic(-1, 4, -1, -1)}, HAIR, 3},
                      InheritCase{"no_setter_falls_back_to_the_reflection", {Pic(-1, 0, -1, -1)}, FEET, 4}),
    wbn::testing::CaseName());

struct CodeCase {
    std::string name;
    Wumbelin picture;
    WumbelinAttributes cycling;
    std::string code;
};

class MirrorCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(MirrorCodeTest, TheCyclingAttributesDigitIsM) {
    EXPECT_EQ(FilterCode(GetParam().picture, GetParam().cycling), GetParam().code);
}

// Each digit is the trait plus one, which keeps 0 free for an open trait: 2,0,4,1 becomes 3152.
// The cycling attribute is written as m whatever it holds, so hair 4 gives m000 and not 5000.
INSTANTIATE_TEST_SUITE_P(Codes, MirrorCodeTest,
                         ::testing::Values(CodeCase{"a_filter_setting_eyes", Pic(-1, 2, -1, -1), NONE, "0300"},
                                           CodeCase{"eyes_set_and_nose_cycling", Pic(-1, 1, -1, -1), NOSE, "02m0"},
                                           CodeCase{"a_locked_value_stays_hidden", Pic(4, -1, -1, -1), HAIR, "m000"},
                                           CodeCase{"a_whole_picture", Pic(2, 0, 4, 1), NONE, "3152"}),
                         wbn::testing::CaseName());

// The index counts from the bottom of the stack, starting at 0, and count is the number of shards
// on that side.
struct LocationCase {
    std::string name;
    StackSide side;
    int index, count, location;
};

class MirrorLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(MirrorLocationTest, StackSlotsCountFromTheCentreOutward) {
    const LocationCase& c = GetParam();
    EXPECT_EQ(StackLocation(c.side, c.index, c.count), c.location);
}

// A location is the side's first number plus count - 1 - index. The left side starts at 197, so
// the bottom of three is 197 + 2 = 199; the right starts at 200, so its bottom of three is 202.
// The top shard thus keeps the first number while those below move outward as the stack grows. An
// index of -1 is a case of its own and gives 196.
INSTANTIATE_TEST_SUITE_P(Locations, MirrorLocationTest,
                         ::testing::Values(LocationCase{"left_top_of_three", StackSide::Left, 2, 3, 197},
                                           LocationCase{"left_bottom_of_three", StackSide::Left, 0, 3, 199},
                                           LocationCase{"left_only", StackSide::Left, 0, 1, 197},
                                           LocationCase{"right_top_of_two", StackSide::Right, 1, 2, 200},
                                           LocationCase{"right_bottom_of_three", StackSide::Right, 0, 3, 202},
                                           LocationCase{"off_a_stack", StackSide::Left, -1, 0, 196}),
                         wbn::testing::CaseName());

TEST(MirrorUsedTraitsTest, TheLeastUsedAttributeHasTheFewestEntriesAndTiesAreBrokenAtRandom) {
    UsedTraits table;
    for (int t : {0, 1, 1}) table.Record(HAIR, t);
    for (int t : {0, 2}) table.Record(EYES, t);
    table.Record(FEET, 3);
    table.Record(NOSE, 4);
    // Counts the picks by attribute index: hair is 0, eyes are 1, and the two tied attributes take
    // the last two places.
    std::vector<int> seen(4, 0);
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        // Ties are broken with the list generator, so that is the one to seed. Fixed seeds make
        // the 200 picks the same on each run; an even split would be near 100 each, and the bound
        // of 40 leaves wide room.
        ListEx::Seed(seed);
        ++seen[static_cast<std::size_t>(AttributeIndex(table.LeastUsedRandomAttribute()))];
    }
    EXPECT_EQ(seen[0], 0) << "hair has three entries";
    EXPECT_EQ(seen[1], 0) << "eyes have two";
    EXPECT_GT(seen[2], 40) << "nose and feet share the fewest";
    EXPECT_GT(seen[3], 40);
}

TEST(MirrorUsedTraitsTest, AFreshTraitAvoidsTheRecordedOnesUntilNoneIsLeft) {
    UsedTraits table;
    for (int t : {0, 1, 2, 3}) table.Record(NOSE, t);
    platform::Random::InitState(5);
    // Four of the five traits are taken, so 4 is the one answer left. That it comes back fifty
    // times also shows that asking does not record it: the caller has to do that.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(table.FreshTrait(NOSE), 4);
    table.Record(NOSE, 4);
    const int trait = table.FreshTrait(NOSE);  // every trait is taken: the last draw stands
    // With nothing fresh left the call must still end and give a usable trait from 0 to 4, so a
    // repeated value is accepted here.
    EXPECT_GE(trait, 0);
    EXPECT_LT(trait, 5);
}

}  // namespace
