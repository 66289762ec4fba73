// Gatekeeper: who passes a plain, an allergic and a reject-all gate, and the mismatch text of each.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "puzzles/frame/Gatekeeper.h"
#include "support/TestSupport.h"

using namespace wbn;

namespace {

using A = WumbelinAttributes;

// Each case describes one gate and one creature together with the verdict and the mismatch text
// expected of them. The parameterised test builds the gate from the case, packs the four traits
// into an appearance code, and asks the gate both questions about the same creature. A separate
// test needs no table: it walks through every appearance code and compares a plain and an allergic
// gate that hold the same criteria.
struct Case {
    std::string name;
    std::vector<std::pair<A, int>> criteria;
    bool allergic;
    bool rejectAll;
    int hair, eyes, nose, feet;
    bool passes;
    std::string mismatch;
};

// The code is a base-5 number with hair as the highest digit and feet as the lowest: 2, 1, 0, 0
// gives 250 + 25 = 275. Each trait must stay within 0 to 4, since a 5 would carry into the next
// attribute.
Wumbelin Creature(int hair, int eyes, int nose, int feet) {
    return Wumbelin::DecodeAppearance(hair * 125 + eyes * 25 + nose * 5 + feet);
}

class GatekeeperCases : public ::testing::TestWithParam<Case> {};

TEST_P(GatekeeperCases, JudgesTheCreatureAndNamesWhatDoesNotFit) {
    const Case& c = GetParam();
    Gatekeeper gate;
    for (const auto& [attribute, trait] : c.criteria) gate.AddAttribute(WumbelinAttribute(attribute, trait));
    gate.Controller(c.allergic);
    gate.RejectAll(c.rejectAll);
    const Wumbelin w = Creature(c.hair, c.eyes, c.nose, c.feet);
    EXPECT_EQ(gate.CheckWumbelin(w), c.passes);
    // The text is asked for after a pass as well; the passing cases then expect the bare
    // "Mismatch" with no attribute behind it.
    EXPECT_EQ(gate.GetMismatchString(w), c.mismatch);
}

// Two hair traits and one eye trait, so the cases can show that criteria are alternatives: hair 1
// with eyes 4 passes the plain gate on its hair alone.
const std::vector<std::pair<A, int>> kHair01Eyes0{{A::HAIR, 0}, {A::HAIR, 1}, {A::EYES, 0}};

INSTANTIATE_TEST_SUITE_P(
    Gatekeeper, GatekeeperCases,
    ::testing::Values(
        Case{"PlainMissesEveryNamedAttribute", kHair01Eyes0, false, false, 2, 1, 0, 0, false, "Mismatch_HAIR_AND_EYES"},
        Case{"PlainPassesOnOneListedTrait", kHair01Eyes0, false, false, 1, 4, 4, 4, true, "Mismatch"},
        Case{"PlainNamesOnlyTheAttributesItsCriteriaName", {{A::NOSE, 2}}, false, false, 0, 0, 1, 0, false,
             "Mismatch_NOSE_ONLY"},
        Case{"PlainNamesAttributesInTheirOwnOrder", {{A::FEET, 3}, {A::NOSE, 1}}, false, false, 0, 0, 0, 0, false,
             "Mismatch_NOSE_AND_FEET"},
        Case{"AllergicRejectsEveryCarriedTrait", kHair01Eyes0, true, false, 0, 0, 3, 3, false, "Mismatch_HAIR_AND_EYES"},
        Case{"AllergicRejectsOneCarriedTrait", kHair01Eyes0, true, false, 0, 2, 3, 3, false, "Mismatch_HAIR_ONLY"},
        Case{"AllergicPassesWithoutAnyListedTrait", kHair01Eyes0, true, false, 3, 3, 3, 3, true, "Mismatch"},
        Case{"AllergicNamesNoseAndFeetInOrder", {{A::FEET, 4}, {A::NOSE, 0}}, true, false, 1, 1, 0, 4, false,
             "Mismatch_NOSE_AND_FEET"},
        Case{"RejectAllWinsOverAllergic", {}, true, true, 0, 0, 0, 0, false,
             "Mismatch_HAIR_AND_EYES_AND_NOSE_AND_FEET"},
        Case{"RejectAllWinsOverAMatch", {{A::HAIR, 2}}, false, true, 2, 0, 0, 0, false,
             "Mismatch_HAIR_AND_EYES_AND_NOSE_AND_FEET"},
        Case{"PlainWithoutCriteriaLetsNobodyThrough", {}, false, false, 1, 2, 3, 4, false, "Mismatch"},
        Case{"AllergicWithoutCriteriaLetsEverybodyThrough", {}, true, false, 1, 2, 3, 4, true, "Mismatch"},
        Case{"ACriterionAddedTwicePassesAsOnce", {{A::HAIR, 2}, {A::HAIR, 2}}, false, false, 2, 0, 0, 0, true,
             "Mismatch"},
        Case{"ACriterionAddedTwiceIsNamedOnce", {{A::HAIR, 2}, {A::HAIR, 2}}, false, false, 1, 0, 0, 0, false,
             "Mismatch_HAIR_ONLY"}),
    wbn::testing::CaseName());

TEST(GatekeeperTest, AllergicAndPlainGatesWithOneRuleTakeEveryCreatureExactlyOnce) {
    // The two bridge faces share the criteria and one of them is allergic: each of the 625 looks
    // crosses exactly one bridge.
    Gatekeeper plain, allergic;
    allergic.Controller(true);
    for (auto [a, t] : std::vector<std::pair<A, int>>{{A::EYES, 3}, {A::FEET, 0}}) {
        plain.AddAttribute(WumbelinAttribute(a, t));
        allergic.AddAttribute(WumbelinAttribute(a, t));
    }
    for (int code = 0; code < Wumbelin::APPEARANCE_COUNT; ++code) {
        const Wumbelin w = Wumbelin::DecodeAppearance(code);
        // Exactly one of the two must say yes. Code 0 has feet 0, so the plain gate takes it and
        // the allergic one refuses; code 1 has eyes 0 and feet 1, neither listed, so the answers
        // swap.
        EXPECT_NE(plain.CheckWumbelin(w), allergic.CheckWumbelin(w)) << code;
    }
}

}  // namespace
