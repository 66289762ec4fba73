// The cave trolls' rule at every level with seeded draws, what the four gatekeepers make of it, and
// the developer's and the research log's texts of it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/object/Random.h"
#include "puzzles/frame/Gatekeeper.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraRule.h"
#include "support/TestSupport.h"
#include "tests/puzzles/PracticeParty.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::PracticeParty;
using wbn::testing::SomeoneCarries;

namespace {

// Packs the four traits as digits of a base-5 number, hair first: Creature(1, 3, 0, 0) is 125 + 75
// = 200. Each trait must stay within 0 to 4, since a 5 would carry into the next digit and decode
// as another creature.
Wumbelin Creature(int hair, int eyes, int nose, int feet) {
    return Wumbelin::DecodeAppearance(hair * 125 + eyes * 25 + nose * 5 + feet);
}

// An initializer list holds const elements, so each creature is copied into a record of its own;
// two equal creatures in the list still become two separate records.
PartyRecords PartyOf(std::initializer_list<Wumbelin> members) {
    PartyRecords party;
    for (const Wumbelin& w : members) party.push_back(std::make_shared<Wumbelin>(w));
    return party;
}

// One gatekeeper per troll, set up by the rule under test. The four arguments of Apply share one
// type, so the compiler can't catch a swap: the order must stay left, right, upper, lower.
struct Trolls {
    Gatekeeper left, right, upper, lower;
    explicit Trolls(const RizudEzerAriraRule& rule) { rule.Apply(left, right, upper, lower); }
    // A path passes one troll of each pair.
    bool Passes(bool upperPath, bool leftPath, const Wumbelin& w) const {
        return (upperPath ? upper : lower).CheckWumbelin(w) && (leftPath ? left : right).CheckWumbelin(w);
    }
};

// The two sizes are the numbers of criteria expected for the left/right pair and for the
// upper/lower pair.
struct LevelCase {
    std::string name;
    int level;
    std::size_t horizontal, vertical;
};

class TrollRuleDrawing : public ::testing::TestWithParam<LevelCase> {};

TEST_P(TrollRuleDrawing, EveryDrawnRuleFitsItsLevelAndEveryCreatureHasAWayIn) {
    const LevelCase& c = GetParam();
    // Collects which troll of each pair was the allergic one. Two flags give at most four
    // combinations, and the count after the loop demands that the 200 seeds produce them all.
    std::set<std::pair<bool, bool>> controllers;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const PartyRecords party = PracticeParty(seed);
        const RizudEzerAriraRule rule = RizudEzerAriraRule::Draw(party, c.level);
        controllers.insert({rule.rightIsController, rule.lowerIsController});
        const auto h = rule.HorizontalCriteria();
        const auto v = rule.VerticalCriteria();
        // The sizes are asserted, not just expected, because the level 2 checks below index h[1]
        // and v[1], which a shorter list doesn't have.
        ASSERT_EQ(h.size(), c.horizontal) << "seed " << seed;
        ASSERT_EQ(v.size(), c.vertical) << "seed " << seed;
        // A criterion that nobody in the party carries would turn nobody away, so each one must
        // match at least one creature.
        for (const auto& k : h) EXPECT_TRUE(SomeoneCarries(party, k)) << "seed " << seed;
        for (const auto& k : v) EXPECT_TRUE(SomeoneCarries(party, k)) << "seed " << seed;
        // The set drops repeats. With hair twice and nose twice at level 2 it ends with 2 entries;
        // at level 3 four different attributes give 4, the same as 2 + 2 criteria.
        std::set<WumbelinAttributes> attributes;
        for (const auto& k : h) attributes.insert(k.AttributeID());
        for (const auto& k : v) attributes.insert(k.AttributeID());
        // Level 2 draws two traits of one attribute per pair; the others one attribute per criterion.
        EXPECT_EQ(attributes.size(), c.level == 2 ? 2u : h.size() + v.size()) << "seed " << seed;
        if (c.level == 2) {
            EXPECT_EQ(h[0].AttributeID(), h[1].AttributeID());
            EXPECT_EQ(v[0].AttributeID(), v[1].AttributeID());
        }
        // Only level 0 turns everyone away at one vertical troll: the one that is not allergic.
        EXPECT_EQ(rule.upperRejectsAll, c.level == 0 && rule.lowerIsController) << "seed " << seed;
        EXPECT_EQ(rule.lowerRejectsAll, c.level == 0 && !rule.lowerIsController) << "seed " << seed;

        const Trolls trolls(rule);
        // Exactly one troll of each pair is the allergic one, and the two checks after these tie
        // that troll to the flags of the rule.
        EXPECT_NE(trolls.left.Controller(), trolls.right.Controller());
        EXPECT_NE(trolls.upper.Controller(), trolls.lower.Controller());
        EXPECT_EQ(trolls.right.Controller(), rule.rightIsController);
        EXPECT_EQ(trolls.lower.Controller(), rule.lowerIsController);
        for (const auto& w : party) {
            // Within a pair exactly one troll lets a creature by, so exactly one path takes it in.
            EXPECT_NE(trolls.left.CheckWumbelin(*w), trolls.right.CheckWumbelin(*w)) << "seed " << seed;
            // Level 0 has no vertical criteria and works by the reject-all flag instead. Its
            // vertical pair is covered by the count of ways below and by the level 0 test that
            // follows.
            if (c.level > 0) {
                EXPECT_NE(trolls.upper.CheckWumbelin(*w), trolls.lower.CheckWumbelin(*w)) << "seed " << seed;
            }
            // Tries all four paths. If only the left and the lower troll let a creature by, then
            // upper-left, upper-right and lower-right each fail at one troll and lower-left is the
            // single way in.
            int ways = 0;
            for (bool up : {true, false})
                for (bool left : {true, false}) ways += trolls.Passes(up, left, *w) ? 1 : 0;
            EXPECT_EQ(ways, 1) << "seed " << seed;
        }
    }
    // Both trolls of each pair are drawn as the allergic one, in every combination.
    EXPECT_EQ(controllers.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(RizudEzerArira, TrollRuleDrawing,
                         ::testing::Values(LevelCase{"Level0", 0, 1, 0}, LevelCase{"Level1", 1, 1, 1},
                                           LevelCase{"Level2", 2, 2, 2}, LevelCase{"Level3", 3, 2, 2}),
                         wbn::testing::CaseName());

// Looks at the level 0 vertical pair on its own, where one troll has nothing to be allergic to and
// the other carries the reject-all flag.
TEST(TrollRule, AtLevelZeroTheNonAllergicVerticalTrollRefusesEveryoneAndTheOtherAdmitsEveryone) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const PartyRecords party = PracticeParty(seed);
        const RizudEzerAriraRule rule = RizudEzerAriraRule::Draw(party, 0);
        const Trolls trolls(rule);
        // The allergic vertical troll is the open one here: with no criterion to its name it
        // refuses nobody, while its partner refuses everyone.
        const Gatekeeper& open = rule.lowerIsController ? trolls.lower : trolls.upper;
        const Gatekeeper& shut = rule.lowerIsController ? trolls.upper : trolls.lower;
        for (const auto& w : party) {
            EXPECT_TRUE(open.CheckWumbelin(*w)) << "seed " << seed;
            EXPECT_FALSE(shut.CheckWumbelin(*w)) << "seed " << seed;
            // A refusal of everyone isn't about one trait, so the mismatch text names all four
            // attributes whatever the creature looks like.
            EXPECT_EQ(shut.GetMismatchString(*w), "Mismatch_HAIR_AND_EYES_AND_NOSE_AND_FEET");
        }
    }
}

TEST(TrollRule, ALevelTwoPairRepeatsItsTraitWhenTheWholePartySharesIt) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Seeding comes before the party is generated, so both the party and the rule drawn from
        // it repeat from run to run.
        Random::InitState(seed);
        PartyRecords party;
        for (auto& w : Wumbelin::GenerateAllIdenticalSetFreeplay(6)) party.push_back(std::make_shared<Wumbelin>(w));
        const RizudEzerAriraRule rule = RizudEzerAriraRule::Draw(party, 2);
        // The four criteria are optionals and are dereferenced below, so the test must stop here
        // if one is empty.
        ASSERT_TRUE(rule.first && rule.second && rule.third && rule.fourth);
        // With identical creatures there is no second trait to find for the attribute, so the
        // first one is used twice. The NOSE row of the next test shows the same fallback.
        EXPECT_EQ(*rule.second, *rule.first);
        EXPECT_EQ(*rule.fourth, *rule.third);
    }
}

// The party has hair 0, 0, 0, 1, eyes 0, 1, 2, 3 and nose 0 throughout, so each row of the table
// can be worked out by hand.
TEST(TrollRule, AnotherTraitIsPickedByHowOftenThePartyHasIt) {
    const PartyRecords party = PartyOf({Creature(0, 0, 0, 0), Creature(0, 1, 0, 0), Creature(0, 2, 0, 0),
                                        Creature(1, 3, 0, 0)});
    // The possible set is exact: the test fails on a trait outside it and also on a listed trait
    // that never turns up.
    struct Case {
        WumbelinAttributes attribute;
        int ignore;
        std::set<int> possible;
    };
    const Case cases[] = {
        {WumbelinAttributes::HAIR, 1, {0}},            // only hair 0 is left
        {WumbelinAttributes::HAIR, 0, {1}},
        {WumbelinAttributes::HAIR, 3, {0, 1}},         // a trait nobody has leaves all
        {WumbelinAttributes::NOSE, 0, {0}},            // nobody has another: the ignored trait comes back
        {WumbelinAttributes::EYES, -1, {-1}},          // nothing is collected for -1
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // Sixty seeds are plenty for the rarest listed result: hair 1 has a chance of one in four
        // per draw, so missing it every time has odds of about 0.75 to the power 60.
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            Random::InitState(seed);
            seen.insert(RizudEzerAriraRule::GetRandomWumbelinTrait(party, c.attribute, c.ignore));
        }
        EXPECT_EQ(seen, c.possible) << static_cast<int>(c.attribute) << " ignoring " << c.ignore;
    }
    // Three of the four have hair 0: it comes about three times as often as hair 1.
    int zeros = 0;
    Random::InitState(5);
    // Ignoring hair 4, which nobody has, keeps all four creatures in the draw, so 3 of 4 is the
    // expected share. Over 4000 draws the standard deviation is about 0.007, which puts the 0.03
    // tolerance more than four deviations out.
    for (int i = 0; i < 4000; ++i) zeros += RizudEzerAriraRule::GetRandomWumbelinTrait(party, WumbelinAttributes::HAIR, 4) == 0;
    EXPECT_NEAR(zeros / 4000.0, 0.75, 0.03);
    // With no creature to pick from, the ignored trait itself comes back, as it does when nobody
    // has another.
    EXPECT_EQ(RizudEzerAriraRule::GetRandomWumbelinTrait({}, WumbelinAttributes::HAIR, 2), 2);
}

class TrollRuleEmptyParty : public wbn::testing::EngineTest {};

TEST_F(TrollRuleEmptyParty, AnEmptyPartyDrawsNothingAtAnyLevelAndSaysWhy) {
    for (int level = 0; level <= 3; ++level) {
        // Cleared for each level, so the error found below must come from this draw and not from
        // the level before.
        logs().Clear();
        const RizudEzerAriraRule rule = RizudEzerAriraRule::Draw({}, level);
        EXPECT_TRUE(logs().Contains(LogType::Error, "Unable to select Wumbelin, level will not load."));
        EXPECT_FALSE(rule.first || rule.second || rule.third || rule.fourth) << level;
        // This matters at level 0, where a normal draw sets one of the two flags; an empty party
        // must leave both unset.
        EXPECT_FALSE(rule.upperRejectsAll || rule.lowerRejectsAll) << level;
        EXPECT_TRUE(rule.StartData().empty()) << level;
    }
}

struct TextCase {
    std::string name;
    RizudEzerAriraRule rule;
    std::string described;
    std::vector<std::string> data;
};

// Builds a rule by hand, without a draw, so the expected texts are fixed. Criteria fill the slots
// in order: one each for the horizontal and the vertical pair at level 1, two and two at levels 2
// and 3. There are four slots, so no more than four criteria may be given.
RizudEzerAriraRule RuleOf(int level, bool right, bool lower, std::vector<WumbelinAttribute> criteria) {
    RizudEzerAriraRule r;
    r.level = level;
    r.rightIsController = right;
    r.lowerIsController = lower;
    // The conditional picks the flag to set, not a value: the troll that rejects all is the one
    // that is not allergic, so lower being the controller sets the upper flag.
    if (level == 0) (lower ? r.upperRejectsAll : r.lowerRejectsAll) = true;
    std::optional<WumbelinAttribute>* slots[] = {&r.first, &r.second, &r.third, &r.fourth};
    for (std::size_t i = 0; i < criteria.size(); ++i) *slots[i] = criteria[i];
    return r;
}

// Trait numbers count from 0 here and in the rule but from 1 in the start record: hat is hair 4
// and is recorded as HAIR5.
const WumbelinAttribute kHat(WumbelinAttributes::HAIR, 4), kTuft(WumbelinAttributes::HAIR, 2),
    kSleepy(WumbelinAttributes::EYES, 1), kRed(WumbelinAttributes::NOSE, 2), kBlue(WumbelinAttributes::NOSE, 4),
    kSkates(WumbelinAttributes::FEET, 4);

class TrollRuleTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(TrollRuleTexts, TheOverlayAndTheStartRecordNameTheAllergicTrollsAndTheirTraits) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.rule.Describe(), c.described);
    EXPECT_EQ(c.rule.StartData(), c.data);
}

// The record numbers the trolls left 1, upper 2, lower 3 and right 4. A right troll allergic to
// red noses (nose 2) therefore gives TROLL4_NOSE3. The allergic horizontal troll comes first, then
// the vertical one, and a reject-all troll is recorded as ALL.
INSTANTIATE_TEST_SUITE_P(
    RizudEzerArira, TrollRuleTexts,
    ::testing::Values(
        TextCase{"Level0LeftAndUpperAllergic", RuleOf(0, false, false, {kHat}),
                 "Left troll rejects: \nHAIR , trait: hat\nLower troll rejects all Wumbelins",
                 {"TROLL1_HAIR5", "TROLL3_ALL"}},
        TextCase{"Level0RightAndLowerAllergic", RuleOf(0, true, true, {kRed}),
                 "Right troll rejects: \nNOSE , trait: red\nUpper troll rejects all Wumbelins",
                 {"TROLL4_NOSE3", "TROLL2_ALL"}},
        TextCase{"Level1", RuleOf(1, false, true, {kSleepy, kSkates}),
                 "Left troll rejects: \nEYES , trait: sleepy\nLower troll rejects: \nFEET , trait: skates",
                 {"TROLL1_EYES2", "TROLL3_FEET5"}},
        TextCase{"Level2", RuleOf(2, true, false, {kHat, kTuft, kRed, kBlue}),
                 "Right troll rejects: \nHAIR , trait: hat\nHAIR , trait: tuft\nUpper troll rejects: \n"
                 "NOSE , trait: red\nNOSE , trait: blue",
                 {"TROLL4_HAIR5", "TROLL4_HAIR3", "TROLL2_NOSE3", "TROLL2_NOSE5"}},
        TextCase{"Level3", RuleOf(3, false, false, {kTuft, kSleepy, kBlue, kSkates}),
                 "Left troll rejects: \nHAIR , trait: tuft\nEYES , trait: sleepy\nUpper troll rejects: \n"
                 "NOSE , trait: blue\nFEET , trait: skates",
                 {"TROLL1_HAIR3", "TROLL1_EYES2", "TROLL2_NOSE5", "TROLL2_FEET5"}}),
    wbn::testing::CaseName());

}  // namespace
