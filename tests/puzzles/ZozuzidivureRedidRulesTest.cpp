// The rule templates of Zozuzidivure Redid: each template's role draw over a table of parties (the
// properties every role must have, whatever the draw), template 3's basic and simplified fallbacks, the
// template that cannot be built, the level folders, and the start record's list of roles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidRules.h"
#include "support/TestSupport.h"
#include "tests/puzzles/ZozuzidivureRedidParties.h"

using namespace wbn;
using namespace wbn::testing;
using Algo = ZozuzidivureRedidAlgorithm;

namespace {

// Draws roles for a table of parties over twenty seeds and checks what must hold for any draw,
// instead of fixed picks. Each round seeds the shared random state, makes a fresh Rules, draws
// from the party's pool and recomputes from that pool what the drawn fields must satisfy. The seed
// has to be set before the draw, or a round could not be repeated. ExpectAlts serves templates 1,
// 2a and 2b; template 3 is judged by the folder asked for and the asset that comes back.
ZozuzidivureRedidRules::Asset AssetFor(Algo algorithm, const std::string& name = "drawn") {
    auto asset = std::make_shared<ZozuzidivureRedidGridData>();
    asset->_solutionAlgorithm = algorithm;
    asset->name = name;
    return asset;
}

// Rules whose template-3 fallbacks come from named stand-ins, remembering which folder was asked for.
struct Rules {
    ZozuzidivureRedidRules rules;
    std::vector<std::string> asked;
    Rules() {
        // The lambda holds this, so a Rules must stay where it was built: a copy would still write
        // into the first one's asked list.
        rules.loadAssets = [this](const std::string& folder) {
            asked.push_back(folder);
            auto a = std::make_shared<ZozuzidivureRedidGridData>();
            a->name = folder;
            return std::vector<std::shared_ptr<ZozuzidivureRedidGridData>>{a};
        };
    }
};

struct PartyCase {
    std::string name;
    PoolCreatures party;
};

std::vector<PartyCase> Parties() {
    // The names become suffixes of the test names, so they must be unique and hold only letters,
    // digits or underscores. The digits of a creature count from 1, starting with hair: "3152" has
    // hair value 2.
    return {{"One", Party({"3152"})},
            {"TwoLookAlikes", Identical(2)},
            {"TwoDifferent", AllDifferent(2)},
            {"ThreeDifferent", AllDifferent(3)},
            {"FiveAllDifferent", AllDifferent(5)},
            {"SixteenSeed3", SeededParty(3, 16)},
            {"SixteenSeed8", SeededParty(8, 16)},
            {"EightSeed21", SeededParty(21, 8)},
            {"SharedHair", Party({"1111", "1234", "1352", "1425", "2543", "3213"})}};
}

std::string Describe(const PoolCreatures& party) {
    std::string out;
    for (const auto& w : party) out += w->ToTraceHavenString() + " ";
    return out;
}

// ALT1 and ALT2 as the ALT search may give them over the creatures lacking KEY.
void ExpectAlts(const ZozuzidivureRedidRules& r, const WumbelinAttributePool& pool, bool absentAlt2) {
    const WumbelinAttributePool b = pool.Filter(r._key);
    // The limit is strict and counts within the creatures lacking KEY: for 5 of them it is 3.5, so
    // a pair held by 3 passes; for 4 it is 3.0, so 3 is already too many.
    const float cap = static_cast<float>(b.SetTotal()) / 2.0f + 1.0f;
    const int c1 = b.GetTraitOccurances(r._alt1), c2 = b.GetTraitOccurances(r._alt2);
    // A searched couple shares one attribute and both pairs are held. The commoner is ALT1, and on
    // equal counts the lower trait value goes first.
    const bool searched = r._alt1.attributeValue == r._alt2.attributeValue && c1 > 0 && c2 > 0 &&
                          static_cast<float>(c1) < cap && static_cast<float>(c2) < cap &&
                          (c1 > c2 || (c1 == c2 && r._alt1.traitValue < r._alt2.traitValue));
    // When the search finds no couple, ALT1 must be a pair nobody in b holds. ALT2 is then a held
    // pair; only if b has no pairs at all is it an absent pair (absentAlt2) or none.
    const auto& absent = b.Absent();
    const bool alt1Absent = std::find(absent.begin(), absent.end(), r._alt1) != absent.end();
    const bool alt2Fallback = c2 > 0 || (b.TraitTotal() == 0 && (absentAlt2 ? std::find(absent.begin(), absent.end(),
                                                                                          r._alt2) != absent.end()
                                                                             : r._alt2.IsNone()));
    EXPECT_TRUE(searched || (alt1Absent && alt2Fallback))
        << "ALT1 " << r._alt1.ToText() << " ALT2 " << r._alt2.ToText();
}

class TemplateOneTest : public ::testing::TestWithParam<PartyCase> {};

TEST_P(TemplateOneTest, KeyIsTheCommonestPairBelowHalfAndAltsSplitTheRest) {
    const WumbelinAttributePool pool(GetParam().party);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform::Random::InitState(seed);
        Rules r;
        const auto asset = AssetFor(Algo::Template1);
        EXPECT_EQ(r.rules.DrawRoles(asset, pool), asset);
        const AttributeInfo pivot = pool.GetPivotInfo(static_cast<float>(pool.SetTotal()) / 2.0f + 1.0f);
        if (!pivot.IsNone()) {
            EXPECT_EQ(r.rules._key, pivot);
        } else {
            EXPECT_EQ(pool.GetTraitOccurances(r.rules._key), 0) << "an absent KEY when no pair is below half";
        }
        ExpectAlts(r.rules, pool, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Parties, TemplateOneTest, ::testing::ValuesIn(Parties()),
                         [](const auto& info) { return info.param.name; });

TEST(ZozuzidivureRedidRules, TwoLookAlikesAtTemplateOneGetAnAbsentKeyAndAnAbsentAlt1) {
    platform::Random::InitState(4);
    // Each of their pairs occurs twice and the limit is 2 / 2 + 1 = 2, so none is below it and KEY
    // is absent. Filtering by such a KEY removes nobody, so the ALT search meets the same limit
    // and falls back too.
    const WumbelinAttributePool pool(Identical(2));
    Rules r;
    r.rules.DrawRoles(AssetFor(Algo::Template1), pool);
    EXPECT_EQ(pool.GetTraitOccurances(r.rules._key), 0);
    EXPECT_EQ(pool.GetTraitOccurances(r.rules._alt1), 0);
    EXPECT_EQ(pool.GetTraitOccurances(r.rules._alt2), 2) << "ALT2 is one of their own pairs";
}

class TemplateTwoTest : public ::testing::TestWithParam<PartyCase> {};

TEST_P(TemplateTwoTest, TheSwitcherHelperAndVulnerableFitTheKeyHolders) {
    const WumbelinAttributePool pool(GetParam().party);
    for (Algo algorithm : {Algo::Template2a, Algo::Template2b}) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            platform::Random::InitState(seed);
            Rules r;
            try {
                // A throwing draw leaves the roles set so far in r.rules, and the handler below
                // relies on that to read KEY and the switcher creature.
                r.rules.DrawRoles(AssetFor(algorithm), pool);
            } catch (const std::exception& e) {
                // Only template 2a may refuse, and only when every KEY holder looks like the switcher.
                ASSERT_EQ(algorithm, Algo::Template2a) << e.what() << " for " << Describe(GetParam().party);
                const WumbelinAttributePool k = pool.Isolate(r.rules._key);
                ASSERT_TRUE(r.rules._switcherWumbelin);
                if (k.SetTotal() >= 3) continue;  // the vulnerable draw may find only the switcher's own pairs
                // With two holders, a refusal is accepted only if the other one is a look-alike:
                // each pair it has is then also the switcher's, so no HELPER can tell them apart.
                for (const auto& w : k.GetWumbelins())
                    EXPECT_EQ(w->ToTraceHavenString(), r.rules._switcherWumbelin->ToTraceHavenString());
                continue;
            }
            const ZozuzidivureRedidRules& rr = r.rules;
            const WumbelinAttributePool k = pool.Isolate(rr._key);
            EXPECT_GT(pool.GetTraitOccurances(rr._key), 0) << "KEY is one of the party's pairs";
            // A single holder of a pair of another attribute is the switcher whenever the party has one.
            const WumbelinAttributePool& among = algorithm == Algo::Template2a ? k : pool.Filter(rr._key);
            // The counts run over the group the switcher comes from: KEY holders for 2a, those
            // lacking KEY for 2b. KEY's own attribute is left out because a lone KEY holder would
            // make KEY itself a pair with count 1.
            bool single = false;
            for (const auto& [pair, count] : among.Counts())
                single = single || (count == 1 && pair.attributeValue != rr._key.attributeValue);
            if (single) {
                EXPECT_EQ(among.GetTraitOccurances(rr._switcher), 1) << "seed " << seed;
                EXPECT_NE(rr._switcher.attributeValue, rr._key.attributeValue) << "seed " << seed;
            }
            if (algorithm == Algo::Template2b) {
                EXPECT_NE(rr._switcher.attributeValue, rr._key.attributeValue);
            }
            if (algorithm == Algo::Template2a) {
                ASSERT_TRUE(rr._switcherWumbelin);
                EXPECT_TRUE(rr._switcher.HeldBy(*rr._switcherWumbelin));
                EXPECT_TRUE(rr._key.HeldBy(*rr._switcherWumbelin)) << "the switcher creature holds KEY";
                if (k.SetTotal() > 1) {
                    EXPECT_FALSE(rr._helper.HeldBy(*rr._switcherWumbelin));
                }
            } else if (k.SetTotal() > 1) {
                EXPECT_GT(k.GetTraitOccurances(rr._helper), 0) << "HELPER is a KEY holder's pair";
            }
            // With 2 KEY holders, 2a must give a pair neither has, while 2b goes on to the check
            // below; a single holder puts both on this branch.
            if (k.SetTotal() == 1 || (algorithm == Algo::Template2a && k.SetTotal() < 3)) {
                EXPECT_EQ(k.GetTraitOccurances(rr._vulnerable), 0) << "a pair the few KEY holders lack";
            } else {
                const PoolCreatures helped = k.GetWumbelinsWithTrait(rr._helper);
                // any_of is false on an empty list, so the count of 0 in the next check is what
                // admits a draw whose HELPER no KEY holder has. If helped is not empty, at least
                // one of its creatures must lack VULNERABLE.
                const bool someLack = std::any_of(helped.begin(), helped.end(),
                                                  [&rr](const PoolCreature& w) { return !rr._vulnerable.HeldBy(*w); });
                EXPECT_TRUE(someLack || k.GetTraitOccurances(rr._vulnerable) == 0) << rr._vulnerable.ToText();
            }
            ExpectAlts(rr, pool, algorithm == Algo::Template2a);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parties, TemplateTwoTest, ::testing::ValuesIn(Parties()),
                         [](const auto& info) { return info.param.name; });

TEST(ZozuzidivureRedidRules, TemplateTwoAFindsNoHelperForTwoLookAlikes) {
    LogCapture logs;
    platform::Random::InitState(2);
    Rules r;
    // Whichever pair becomes KEY, the second look-alike has no pair the switcher lacks, so the
    // outcome does not hang on the seed.
    EXPECT_THROW(r.rules.DrawRoles(AssetFor(Algo::Template2a), WumbelinAttributePool(Identical(2))), std::runtime_error);
    EXPECT_TRUE(logs.Contains(platform::LogType::Error, "Uh Oh! Helper unable to be found."));
}

TEST(ZozuzidivureRedidRules, TemplateTwoBCannotBeBuiltForNobody) {
    Rules r;
    EXPECT_THROW(r.rules.DrawRoles(AssetFor(Algo::Template2b), WumbelinAttributePool()), std::runtime_error);
}

TEST(ZozuzidivureRedidRules, TemplateTwoBsSwitcherIsTheOnlyHolderAmongThoseLackingKey) {
    // Hair 0 is held by four of six; among the two without it, each of their pairs other than hair is single.
    const WumbelinAttributePool pool(Party({"1111", "1122", "1133", "1144", "2215", "3325"}));
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        platform::Random::InitState(seed);
        Rules r;
        r.rules.DrawRoles(AssetFor(Algo::Template2b), pool);
        const WumbelinAttributePool lacking = pool.Filter(r.rules._key);
        if (lacking.SetTotal() == 0) continue;
        EXPECT_EQ(lacking.GetTraitOccurances(r.rules._switcher), 1) << r.rules._key.ToText();
    }
}

class TemplateThreeTest : public ::testing::TestWithParam<PartyCase> {};

TEST_P(TemplateThreeTest, SmallPartiesTakeTheBasicAssetAndEveryDrawKeepsItsRolesApart) {
    const PoolCreatures& party = GetParam().party;
    const WumbelinAttributePool pool(party);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform::Random::InitState(seed);
        Rules r;
        const auto asset = AssetFor(Algo::Template3);
        const auto loaded = r.rules.DrawRoles(asset, pool);
        ASSERT_TRUE(loaded);
        if (party.size() <= 3) {
            ASSERT_EQ(r.asked, std::vector<std::string>{ZozuzidivureRedidRules::LEVEL_FOUR_BASIC_GRIDS});
            EXPECT_EQ(loaded->name, ZozuzidivureRedidRules::LEVEL_FOUR_BASIC_GRIDS);
        }
        // The same pointer means that no fallback was used. A party above 3 may still run out of
        // pairs and take another asset, and its roles are then not checked here.
        if (loaded == asset) {
            // The full draw: some holder of RELEASER (the releaser creature) lacks both TRIGGER and HERO.
            int lowest = 99;
            // The starting 99 is higher than any count in these parties of at most 16, so the
            // first pair replaces it. RELEASER must be one of the rarest pairs.
            for (const auto& [pair, count] : pool.Counts()) lowest = std::min(lowest, count);
            EXPECT_EQ(pool.GetTraitOccurances(r.rules._releaser), lowest);
            const PoolCreatures releasers = pool.GetWumbelinsWithTrait(r.rules._releaser);
            EXPECT_TRUE(std::any_of(releasers.begin(), releasers.end(), [&r](const PoolCreature& w) {
                return !r.rules._trigger.HeldBy(*w) && !r.rules._hero.HeldBy(*w);
            }));
            EXPECT_GT(pool.GetTraitOccurances(r.rules._pivot), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parties, TemplateThreeTest, ::testing::ValuesIn(Parties()),
                         [](const auto& info) { return info.param.name; });

TEST(ZozuzidivureRedidRules, FourDifferentCreaturesRunOutAfterThePivotAndTakeTheSimplifiedAsset) {
    platform::Random::InitState(6);
    const WumbelinAttributePool pool(AllDifferent(4));
    Rules r;
    const auto loaded = r.rules.DrawRoles(AssetFor(Algo::Template3), pool);
    // Four creatures are past the limit of 3 for the basic asset, so this list shows that the full
    // draw was tried and gave up later.
    ASSERT_EQ(r.asked, std::vector<std::string>{ZozuzidivureRedidRules::LEVEL_FOUR_SIMPLIFIED_CONCLUSION_GRIDS});
    EXPECT_EQ(loaded->name, ZozuzidivureRedidRules::LEVEL_FOUR_SIMPLIFIED_CONCLUSION_GRIDS);
    EXPECT_GT(pool.GetTraitOccurances(r.rules._pivot), 0) << "the pivot was drawn before the draws ran out";
}

TEST(ZozuzidivureRedidRules, TemplateThreeWithoutAFallbackAssetCannotBeBuilt) {
    ZozuzidivureRedidRules rules;
    rules.loadAssets = [](const std::string&) { return std::vector<std::shared_ptr<ZozuzidivureRedidGridData>>{}; };
    // Two look-alikes go straight to the basic folder, so the empty list is met at once; it must
    // raise an error and not return a null asset.
    EXPECT_THROW(rules.DrawRoles(AssetFor(Algo::Template3), WumbelinAttributePool(Identical(2))), std::runtime_error);
}

struct FolderCase {
    int level;
    std::string folder;
};

TEST(ZozuzidivureRedidRules, EachLevelDrawsFromItsFolderAndOthersFromTheFirst) {
    // Levels count from 0 and folders from 1, so level 2 gives Level3. The rows 4 and -1 lie just
    // outside the range and must fall back to Level1.
    for (const FolderCase& c : {FolderCase{0, "ZozuziDivureRedid/Levels/Level1"},
                                FolderCase{1, "ZozuziDivureRedid/Levels/Level2"},
                                FolderCase{2, "ZozuziDivureRedid/Levels/Level3"},
                                FolderCase{3, "ZozuziDivureRedid/Levels/Level4"},
                                FolderCase{4, "ZozuziDivureRedid/Levels/Level1"},
                                FolderCase{-1, "ZozuziDivureRedid/Levels/Level1"}})
        EXPECT_EQ(ZozuzidivureRedidRules::LevelFolder(c.level), c.folder) << c.level;
}

TEST(ZozuzidivureRedidRules, ApplyingGivesEachRoleInTheTemplatesOrderAndListsItForTheStartRecord) {
    ZozuzidivureRedidRules rules;
    // Values are stored from 0 and written from 1, so NOSE 2 reads NOSE_3. The fields are set by
    // hand, which shows that ApplyRoles needs no draw before it.
    rules._key = AttributeInfo(WumbelinAttributes::NOSE, 2);
    rules._alt1 = AttributeInfo(WumbelinAttributes::EYES, 0);
    rules._alt2 = AttributeInfo(WumbelinAttributes::EYES, 4);
    std::vector<std::string> applied;
    rules.ApplyRoles(Algo::Template1, [&applied](ZozuzidivureRedidRole role, const AttributeInfo& value) {
        applied.push_back(RoleName(role) + ":" + value.ToText());
    });
    EXPECT_EQ(applied, (std::vector<std::string>{"KEY:NOSE_3", "ALT1:EYES_1", "ALT2:EYES_5"}));
    EXPECT_EQ(rules._extraSolutionAttributes, (std::vector<std::string>{"KEY=NOSE_3", "ALT1=EYES_1", "ALT2=EYES_5"}));

    rules._distractor2 = AttributeInfo(WumbelinAttributes::FEET, 0);
    rules.ApplyRoles(Algo::Template3, [](ZozuzidivureRedidRole, const AttributeInfo&) {});
    // A size of 9 and not 12 shows that a call rebuilds the list instead of adding to the 3
    // entries of the call before.
    ASSERT_EQ(rules._extraSolutionAttributes.size(), 9u);
    EXPECT_EQ(rules._extraSolutionAttributes.front(), "HERO=HAIR_1") << "an undrawn role keeps (HAIR, 0)";
    EXPECT_EQ(rules._extraSolutionAttributes.back(), "DISTRACTOR2=FEET_1");

    rules.ApplyRoles(Algo::Template2b, [](ZozuzidivureRedidRole, const AttributeInfo&) {});
    EXPECT_EQ(rules._extraSolutionAttributes,
              (std::vector<std::string>{"KEY=NOSE_3", "ALT1=EYES_1", "ALT2=EYES_5", "SWITCHER=HAIR_1", "HELPER=HAIR_1",
                                        "VULNERABLE=HAIR_1"}));
}

TEST(ZozuzidivureRedidRules, DrawUntilDropsRefusedPairsAndRunsOut) {
    platform::Random::InitState(12);
    const WumbelinAttributePool pool(Party({"1111", "2222"}));
    int tried = 0;
    // The two creatures share no pair, so 2 x 4 = 8 pairs are on offer. Refusing them all must end
    // in an empty result, and a ninth call would mean that a refused pair came back.
    EXPECT_FALSE(zozuzidivure::DrawUntil(pool, [&tried](const AttributeInfo&) {
                     ++tried;
                     return false;
                 }).has_value());
    EXPECT_EQ(tried, 8) << "each of the eight pairs once";
    // The same pool is drawn from again, so the refusals above must not have removed anything from
    // it. Attribute 3 is feet, so FEET_1 and FEET_2 are both acceptable.
    auto feet = zozuzidivure::DrawUntil(pool, [](const AttributeInfo& p) { return p.attributeValue == 3; });
    ASSERT_TRUE(feet);
    EXPECT_EQ(feet->attributeValue, 3);
}

}  // namespace
