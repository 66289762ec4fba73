// Zodidivo Zavidi's rule drawing at every level with seeded draws, and what the two faces make of it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/util/ListEx.h"
#include "platform/object/Random.h"
#include "puzzles/frame/Gatekeeper.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiRule.h"
#include "support/TestSupport.h"
#include "tests/puzzles/PracticeParty.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::PracticeParty;
using wbn::testing::SomeoneCarries;

namespace {

// The faces as the puzzle makes them from a rule.
struct Faces {
    Gatekeeper upper, lower;
    // Both faces get the same criteria and opposite flags, so a creature admitted by one should be
    // refused by the other. The tests below rest on this, including the one whose rule holds no
    // criteria.
    explicit Faces(const ZodidivoZavidiRule& rule) {
        upper.Controller(rule.upperAllergic);
        lower.Controller(!rule.upperAllergic);
        for (const auto& c : rule.Criteria()) {
            lower.AddAttribute(c);
            upper.AddAttribute(c);
        }
    }
};

// criteria is the number of criteria a rule of that level must hold. Levels 1 and 2 both expect
// two, so the count cannot tell them apart and the test branches on level instead.
struct LevelCase {
    std::string name;
    int level;
    std::size_t criteria;
};

class RuleDrawing : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RuleDrawing, EveryDrawnRuleFitsItsLevelAndSplitsTheParty) {
    const LevelCase& c = GetParam();
    std::set<bool> allergicSides;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        const PartyRecords party = PracticeParty(seed);
        const ZodidivoZavidiRule rule = ZodidivoZavidiRule::Draw(party, c.level);
        allergicSides.insert(rule.upperAllergic);
        const auto criteria = rule.Criteria();
        // A wrong count stops the test here, because criteria[0] and, at level 1, criteria[1] are
        // read below without a further size check.
        ASSERT_EQ(criteria.size(), c.criteria) << "seed " << seed;
        EXPECT_TRUE(SomeoneCarries(party, criteria[0])) << "seed " << seed;
        // At level 1 the two criteria are two traits of one attribute. The second is not looked
        // for in the party, since it may be a trait nobody carries, as the look-alike party below
        // shows.
        if (c.level == 1) {
            EXPECT_EQ(criteria[1].AttributeID(), criteria[0].AttributeID()) << "seed " << seed;
            EXPECT_NE(criteria[1].TraitID(), criteria[0].TraitID()) << "seed " << seed;
        } else {
            std::set<WumbelinAttributes> attributes;
            for (const auto& k : criteria) {
                EXPECT_TRUE(SomeoneCarries(party, k)) << "seed " << seed;
                attributes.insert(k.AttributeID());
            }
            // A repeated attribute would collapse in the set: HAIR, EYES, HAIR at level 3 would
            // give two entries against three criteria. With the single criterion of level 0 this
            // holds by itself.
            EXPECT_EQ(attributes.size(), criteria.size()) << "seed " << seed;
        }
        // Every creature crosses exactly one bridge, and the plain face admits at least the member
        // the rule was drawn from (whom the allergic face therefore turns away).
        const Faces faces(rule);
        for (const auto& w : party)
            EXPECT_NE(faces.upper.CheckWumbelin(*w), faces.lower.CheckWumbelin(*w)) << "seed " << seed;
        // The plain face is the one given false, so with upperAllergic true it is the lower one.
        const Gatekeeper& plain = rule.upperAllergic ? faces.lower : faces.upper;
        int plainPasses = 0;
        for (const auto& w : party) plainPasses += plain.CheckWumbelin(*w) ? 1 : 0;
        EXPECT_GE(plainPasses, 1) << "seed " << seed;
    }
    EXPECT_EQ(allergicSides.size(), 2u);  // either face may be the allergic one
}

INSTANTIATE_TEST_SUITE_P(ZodidivoZavidi, RuleDrawing,
                         ::testing::Values(LevelCase{"Level0", 0, 1}, LevelCase{"Level1", 1, 2},
                                           LevelCase{"Level2", 2, 2}, LevelCase{"Level3", 3, 3}),
                         wbn::testing::CaseName());

TEST(ZodidivoZavidiRuleTest, AtLevelOneALookAlikePartyStillGetsTwoTraits) {
    // Every member has the same look, so the second member always repeats the first trait.
    PartyRecords party;
    for (int i = 0; i < 16; ++i) party.push_back(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(2 * 125 + 3)));
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        // With one look in the party, an attribute has a single trait to offer, so a second,
        // different trait has to come from outside the party.
        const auto criteria = ZodidivoZavidiRule::Draw(party, 1).Criteria();
        ASSERT_EQ(criteria.size(), 2u);
        EXPECT_EQ(criteria[0].AttributeID(), criteria[1].AttributeID());
        EXPECT_NE(criteria[0].TraitID(), criteria[1].TraitID()) << "seed " << seed;
    }
}

TEST(ZodidivoZavidiRuleTest, TheSameSeedDrawsTheSameRule) {
    const PartyRecords party = PracticeParty(9);
    // The party is made before the seeding, so making it uses up none of the seeded sequence.
    // Seeding again before the second draw puts the generator back at the same point; without
    // that, b would go on where a stopped.
    Random::InitState(77);
    const ZodidivoZavidiRule a = ZodidivoZavidiRule::Draw(party, 3);
    Random::InitState(77);
    const ZodidivoZavidiRule b = ZodidivoZavidiRule::Draw(party, 3);
    EXPECT_EQ(a.upperAllergic, b.upperAllergic);
    EXPECT_EQ(a.Criteria(), b.Criteria());
}

TEST(ZodidivoZavidiRuleTest, AnEmptyPartyDrawsNoCriterionAndSaysWhy) {
    wbn::testing::LogCapture logs;
    const ZodidivoZavidiRule rule = ZodidivoZavidiRule::Draw({}, 2);
    EXPECT_TRUE(rule.Criteria().empty());
    EXPECT_TRUE(logs.Contains(LogType::Error, "Unable to select Wumbelin, level will not load."));
    const Faces faces(rule);
    const Wumbelin anyone = Wumbelin::DecodeAppearance(0);
    EXPECT_NE(faces.upper.CheckWumbelin(anyone), faces.lower.CheckWumbelin(anyone));
}

struct StartDataCase {
    std::string name;
    bool upperAllergic;
    std::vector<WumbelinAttribute> criteria;
    std::vector<std::string> data;
};

class RuleStartData : public ::testing::TestWithParam<StartDataCase> {};

TEST_P(RuleStartData, NamesTheAllergicCliffAndEachCriterion) {
    const StartDataCase& c = GetParam();
    // A field is assigned for as many criteria as the case lists. The rest stay unset, and
    // StartData must show them as ".".
    ZodidivoZavidiRule rule;
    rule.upperAllergic = c.upperAllergic;
    if (c.criteria.size() > 0) rule.first = c.criteria[0];
    if (c.criteria.size() > 1) rule.second = c.criteria[1];
    if (c.criteria.size() > 2) rule.third = c.criteria[2];
    EXPECT_EQ(rule.StartData(), c.data);
}

using A = WumbelinAttributes;
// The cliff is CLIFF1 when the upper face is allergic and CLIFF2 otherwise, and the trait is
// written one higher than it is stored: HAIR with trait 2 becomes CLIFF1_HAIR3. The list is padded
// with "." to nine entries. NoRule has upperAllergic false yet expects no CLIFF2, because the
// cliff is written only along with a criterion.
INSTANTIATE_TEST_SUITE_P(
    ZodidivoZavidi, RuleStartData,
    ::testing::Values(StartDataCase{"UpperAllergicHair2", true, {WumbelinAttribute(A::HAIR, 2)},
                                    {"CLIFF1_HAIR3", ".", ".", ".", ".", ".", ".", ".", "."}},
                      StartDataCase{"LowerAllergicThree",
                                    false,
                                    {WumbelinAttribute(A::EYES, 0), WumbelinAttribute(A::NOSE, 4),
                                     WumbelinAttribute(A::FEET, 1)},
                                    {"CLIFF2_EYES1", "CLIFF2_NOSE5", "CLIFF2_FEET2", ".", ".", ".", ".", ".", "."}},
                      StartDataCase{"NoRule", false, {}, {".", ".", ".", ".", ".", ".", ".", ".", "."}}),
    wbn::testing::CaseName());

TEST(ZodidivoZavidiRuleTest, TheDeveloperTextNamesTheAllergicBridgeAndEachCriterionOnItsLine) {
    ZodidivoZavidiRule rule;
    rule.upperAllergic = false;
    rule.first = WumbelinAttribute(A::HAIR, 1);
    rule.second = WumbelinAttribute(A::FEET, 4);
    // third stays unset and adds no line, and no line break follows the last criterion.
    EXPECT_EQ(rule.Describe(), "Lower bridge is allergic to:\nHAIR , trait: ponytail\nFEET , trait: skates");
}

}  // namespace
