// Ravezu's hidden mapping (the derangement step, the draw at each level, the dururs it makes, the
// mapping texts) and the durur record.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/object/Random.h"
#include "puzzles/ravezu/Durur.h"
#include "puzzles/ravezu/RavezuMapping.h"
#include "support/TestSupport.h"
#include "tests/puzzles/PracticeParty.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

// Seeds tried by the broader random checks. The failure messages name the seed, so a failing draw
// can be repeated alone.
constexpr int kSeeds = 200;

// Builds creatures in the order of the codes. MakeRavezu keeps that order, so result i belongs to
// code i.
PartyRecords Party(const std::vector<int>& codes) {
    PartyRecords party;
    for (int c : codes) party.push_back(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(c)));
    return party;
}

// Takes its argument by value because it sorts it, leaving the caller's table in order. {3, 1, 4,
// 0, 2} passes, while a repeated value such as {0, 0, 2, 3, 4} fails.
bool IsPermutation(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v == std::vector<int>{0, 1, 2, 3, 4};
}

// The table is picked by the Wumbelin attribute that drives it, not by the durur attribute it ends
// up in.
std::vector<int> Table(const RavezuMapping& m, int attribute) {
    const auto& t = m.attribOutput[static_cast<std::size_t>(attribute)];
    return {t.begin(), t.end()};
}

int Trait(const Wumbelin& w, int attribute) { return w.GetTraitValue(static_cast<WumbelinAttributes>(attribute)); }

struct LevelCase {
    const char* name;
    // Passed to DrawRavezuMapping: in these cases 0 keeps every attribute on its own, 4 routes
    // them around, and 5 also makes one durur attribute random.
    int traitsToSwap;
    bool routesAround;  // the four attributes form one cycle (else each drives its own)
    bool noisy;
};

class RavezuLevelDraw : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RavezuLevelDraw, TablesAreChainedDerangementsAndTheRoutingFitsTheLevel) {
    const LevelCase c = GetParam();
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        RandomGenerator rand(seed);
        const RavezuMapping m = DrawRavezuMapping(c.traitsToSwap, rand);
        // Starting from the identity means the first table must move every value too. Each later
        // table is held only against the one just before it, so tables 0 and 2 may agree in
        // places.
        std::vector<int> before{0, 1, 2, 3, 4};
        for (int a = 0; a < 4; ++a) {
            const std::vector<int> t = Table(m, a);
            ASSERT_TRUE(IsPermutation(t)) << "seed " << seed << " attribute " << a;
            for (int v = 0; v < 5; ++v)
                ASSERT_NE(t[static_cast<std::size_t>(v)], before[static_cast<std::size_t>(v)])
                    << "table " << a << " keeps the place of the table before it (seed " << seed << ")";
            before = t;
        }
        std::vector<int> out(m.traitOutput.begin(), m.traitOutput.end());
        // No two Wumbelin attributes may drive the same durur attribute, or one of the four would
        // be left without a source.
        ASSERT_TRUE(std::is_permutation(out.begin(), out.end(), std::vector<int>{0, 1, 2, 3}.begin()));
        if (!c.routesAround) {
            EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3})) << "seed " << seed;
            continue;
        }
        // One cycle through all four: following the routing from hair comes back only after four steps.
        int at = 0, steps = 0;
        // The step is taken before the test because the walk starts on 0, its own end mark.
        // Routing {2, 0, 3, 1} goes 0, 2, 3, 1, 0 in four steps, whereas {1, 0, 3, 2} is back
        // after two and fails. The limit of five bounds the loop.
        do {
            at = out[static_cast<std::size_t>(at)];
            ++steps;
        } while (at != 0 && steps < 5);
        EXPECT_EQ(steps, 4) << "seed " << seed;
    }
}

TEST_P(RavezuLevelDraw, EachDururAttributeIsABijectionOfItsWumbelinAttributeUnlessItIsNoise) {
    const LevelCase c = GetParam();
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        RandomGenerator rand(seed);
        RavezuMapping m = DrawRavezuMapping(c.traitsToSwap, rand);
        // For each attribute, five creatures that differ only there.
        for (int a = 0; a < 4; ++a) {
            std::vector<int> codes;
            for (int v = 0; v < 5; ++v) {
                // The code is a base-five number with hair as the highest digit. For a = 1 and v =
                // 0 the traits are {1, 0, 3, 4}, giving 125 + 0 + 15 + 4 = 144.
                int t[4] = {1, 2, 3, 4};
                t[a] = v;
                codes.push_back(t[0] * 125 + t[1] * 25 + t[2] * 5 + t[3]);
            }
            const PartyRecords party = Party(codes);
            const auto ravezu = MakeRavezu(m, party, rand);
            ASSERT_EQ(ravezu.size(), 5u);
            // Attribute a of the creature shows up in attribute out of its durur, so the result is
            // read at out while the table is still looked up by a.
            const int out = m.traitOutput[static_cast<std::size_t>(a)];
            std::set<int> seen;
            for (int v = 0; v < 5; ++v) {
                const int got = Trait(*ravezu[static_cast<std::size_t>(v)], out);
                // This can be asked only after MakeRavezu, which draws the noise attribute into m.
                if (!m.IsNoise(out)) {
                    EXPECT_EQ(got, m.attribOutput[static_cast<std::size_t>(a)][static_cast<std::size_t>(v)]);
                }
                seen.insert(got);
            }
            // Five different inputs giving five different outputs make the table reversible.
            // Random values may repeat, so the noise attribute is left out.
            if (!m.IsNoise(out)) {
                EXPECT_EQ(seen.size(), 5u) << "seed " << seed << " attribute " << a;
            }
        }
    }
}

// Compares each pair of party members, since a player can work out the mapping only if different
// creatures give different dururs.
TEST_P(RavezuLevelDraw, DistinctWumbelinsGetDistinctRavezuExceptThroughTheNoise) {
    const LevelCase c = GetParam();
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const PartyRecords party = wbn::testing::PracticeParty(seed);
        RandomGenerator rand(seed);
        RavezuMapping m = DrawRavezuMapping(c.traitsToSwap, rand);
        const auto ravezu = MakeRavezu(m, party, rand);
        ASSERT_EQ(ravezu.size(), party.size());
        for (std::size_t i = 0; i < ravezu.size(); ++i) {
            // An id of -1 marks a record not yet registered, whose traits can still be set.
            EXPECT_EQ(ravezu[i]->id(), -1);
            EXPECT_TRUE(ravezu[i]->IsComplete());
            for (std::size_t j = i + 1; j < ravezu.size(); ++j) {
                // Look-alike members promise nothing about their dururs: the same without noise,
                // possibly different with it.
                if (Wumbelin::CheckAppearanceEquality(*party[i], *party[j])) continue;
                if (c.noisy) {
                    // Equal apart from the noise attribute is all the noise can do.
                    int differ = 0;
                    for (int a = 0; a < 4; ++a)
                        if (a != m.noiseAttribute && Trait(*ravezu[i], a) != Trait(*ravezu[j], a)) ++differ;
                    const bool onlyNoiseTold = differ == 0;
                    // A difference outside the noise attribute already tells the two dururs apart,
                    // whatever the noise gave them.
                    if (!onlyNoiseTold) continue;
                    // Then the two Wumbelins differ only in the attribute routed to the noise.
                    int from = 0;
                    while (m.traitOutput[static_cast<std::size_t>(from)] != m.noiseAttribute) ++from;
                    // Here from is the Wumbelin attribute routed to the noise; the search for it
                    // ends because the routing is a permutation. With routing {2, 0, 3, 1} and
                    // noise on 2 it is 0, so such a pair may differ in hair alone.
                    for (int a = 0; a < 4; ++a)
                        if (a != from) {
                            EXPECT_EQ(Trait(*party[i], a), Trait(*party[j], a));
                        }
                    continue;
                }
                // Without noise, one-to-one tables and a one-to-one routing keep any difference
                // between two creatures visible in their dururs.
                EXPECT_FALSE(Wumbelin::CheckAppearanceEquality(*ravezu[i], *ravezu[j]))
                    << "seed " << seed << ": members " << i << " and " << j;
            }
        }
    }
}

TEST_P(RavezuLevelDraw, TheNoiseIsDrawnAtEveryLevelAndAppliedOnlyAboveFour) {
    const LevelCase c = GetParam();
    // Eight identical creatures, so any difference among their dururs can come only from the
    // noise.
    const PartyRecords party = Party({0, 0, 0, 0, 0, 0, 0, 0});
    int differing = 0;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        // Both generators start from the same seed; mirror repeats the expected draws to show
        // where rand must stand.
        RandomGenerator rand(seed), mirror(seed);
        RavezuMapping m = DrawRavezuMapping(c.traitsToSwap, rand);
        // Only the draws matter here, not the result: they bring mirror to the point where rand
        // enters MakeRavezu.
        DrawRavezuMapping(c.traitsToSwap, mirror);
        const auto ravezu = MakeRavezu(m, party, rand);
        ASSERT_GE(m.noiseAttribute, 0);
        ASSERT_LT(m.noiseAttribute, 4);
        EXPECT_EQ(mirror.Range(0, 4), m.noiseAttribute) << "the noise is the draw right after the mapping";
        std::set<int> codes;
        for (const auto& d : ravezu) codes.insert(Wumbelin::EncodeAppearance(*d));
        // Counted over all the seeds, because in a single visit the random values might happen to
        // agree.
        if (codes.size() > 1) ++differing;
        if (!c.noisy) {
            EXPECT_EQ(codes.size(), 1u) << "identical Wumbelins get identical ravezu (seed " << seed << ")";
            // The Range call above took the noise draw from mirror, so equal next values mean
            // MakeRavezu took nothing more from rand. An extra draw would shift everything later
            // drawn from the same seed.
            EXPECT_EQ(mirror.Next(), rand.Next()) << "nothing but the noise attribute is drawn";
        }
    }
    if (c.noisy) {
        EXPECT_GT(differing, 0) << "look-alike Wumbelins can get ravezu that differ in the noise";
    }
}

// The texts come from the tables and the routing, not from the creatures present, so values nobody
// in the party has still get their digits.
TEST_P(RavezuLevelDraw, APartyOfOneStillGetsFourMappingTexts) {
    const LevelCase c = GetParam();
    RandomGenerator rand(5);
    RavezuMapping m = DrawRavezuMapping(c.traitsToSwap, rand);
    MakeRavezu(m, Party({77}), rand);
    // Must follow MakeRavezu, because the texts need to know which attribute is the noise.
    WriteMappingTexts(m);
    ASSERT_EQ(m.mappingStrings.size(), 4u);
    for (int d = 0; d < 4; ++d) {
        const std::string& text = m.mappingStrings[static_cast<std::size_t>(d)];
        EXPECT_EQ(text.rfind("DURUR_" + WumbelinAttributesName(static_cast<WumbelinAttributes>(d)) + "_WUMBELIN_", 0),
                  0u)
            << text;
        // The text ends in one digit per trait value, counted from 1, so a real table cannot
        // produce five zeros.
        const std::string digits = text.substr(text.size() - 5);
        // Comparing the two conditions checks both directions: the noise attribute must show zeros
        // and no other attribute may.
        EXPECT_EQ(digits == "00000", c.noisy && m.IsNoise(d)) << text;
    }
    EXPECT_EQ(m.attributeMap.find("RANDOM") != std::string::npos, c.noisy) << m.attributeMap;
}

// The swap count is not the level number: level 2 passes 4 and level 3 passes 5.
INSTANTIATE_TEST_SUITE_P(Levels, RavezuLevelDraw,
                         ::testing::Values(LevelCase{"Level0", 0, false, false}, LevelCase{"Level2", 4, true, false},
                                           LevelCase{"Level3", 5, true, true}),
                         wbn::testing::CaseName());

TEST(RavezuMapping, TheDerangementStepMovesEveryValueAndKeepsTheValues) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        RandomGenerator rand(seed);
        std::vector<int> a{3, 1, 4, 0, 2};
        // The shuffle overwrites a, so the start order has to be copied for the comparison below.
        const std::vector<int> entry = a;
        const std::vector<int> back = GetUniqueRandomIntArray(a, rand);
        EXPECT_EQ(back, a) << "it shuffles in place and returns the array";
        EXPECT_TRUE(IsPermutation(a));
        // Values must leave the place they held on entry, not their sorted place: place 0 may not
        // keep its 3, but it may receive 0.
        for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NE(a[k], entry[k]) << "seed " << seed;
    }
}

// Fills the mapping by hand instead of drawing it, so the exact texts can be checked against known
// tables.
TEST(RavezuMapping, TheTextsFollowTheRoutingAndTheTables) {
    RavezuMapping m;
    m.traitsToSwap = 4;
    m.traitOutput = {2, 0, 3, 1};  // hair drives the nose, eyes the hair, nose the feet, feet the eyes
    m.attribOutput = {{{2, 0, 4, 1, 3}, {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {1, 2, 3, 4, 0}}};
    // Set although no noise applies at a swap count of 4: the first round of texts must ignore it,
    // and the second, at 5, must use it.
    m.noiseAttribute = 2;
    WriteMappingTexts(m);
    // mappingStrings is ordered by durur attribute. The nose (2) is driven by hair (0), whose
    // table {2, 0, 4, 1, 3} is written with one added to each value: 31524.
    EXPECT_EQ(m.mappingStrings[2], "DURUR_NOSE_WUMBELIN_HAIR_31524");
    EXPECT_EQ(m.mappingStrings[0], "DURUR_HAIR_WUMBELIN_EYES_12345");
    EXPECT_EQ(m.mappingStrings[3], "DURUR_FEET_WUMBELIN_NOSE_54321");
    EXPECT_EQ(m.mappingStrings[1], "DURUR_EYES_WUMBELIN_FEET_23451");
    // Shaggy is hair value 0, which the table sends to nose value 2, green; ponytail, value 1,
    // goes to 0, blue. Searching backwards from position 0 succeeds only if the text begins with
    // this.
    EXPECT_EQ(m.attributeMap.rfind("Z: HAIR > F: NOSE\nshaggy > green\nponytail > blue\n", 0), 0u) << m.attributeMap;
    // The blocks follow the Wumbelin attributes in order with a blank line between them. Eyes use
    // the identity table, so value 0, dot, gives hair 0, shaggy.
    EXPECT_NE(m.attributeMap.find("\n\nZ: EYES > F: HAIR\ndot > shaggy\n"), std::string::npos) << m.attributeMap;

    // At level 3 the noise attribute's block says RANDOM and its digits are zeros.
    m.traitsToSwap = 5;
    // Writing a second time must replace the earlier texts; if they were appended, index 2 would
    // still hold 31524.
    WriteMappingTexts(m);
    EXPECT_EQ(m.mappingStrings[2], "DURUR_NOSE_WUMBELIN_HAIR_00000");
    EXPECT_NE(m.attributeMap.find("Z: HAIR > F: NOSE\nRANDOM\n\n"), std::string::npos) << m.attributeMap;
    EXPECT_EQ(m.mappingStrings[0], "DURUR_HAIR_WUMBELIN_EYES_12345");
}

TEST(RavezuMapping, TheSameSeedDrawsTheSameVisit) {
    const PartyRecords party = wbn::testing::PracticeParty(11);
    // Two separate generators, each used for a whole visit. A swap count of 5 brings the random
    // noise values under the check as well.
    RandomGenerator a(99), b(99);
    RavezuMapping ma = DrawRavezuMapping(5, a), mb = DrawRavezuMapping(5, b);
    const auto ra = MakeRavezu(ma, party, a), rb = MakeRavezu(mb, party, b);
    ASSERT_EQ(ra.size(), rb.size());
    for (std::size_t i = 0; i < ra.size(); ++i) EXPECT_TRUE(Wumbelin::CheckAppearanceEquality(*ra[i], *rb[i]));
}

// ---- The durur record ----

TEST(DururRecord, SetTraitByIntSetsOnlyTheFourAttributesAndOnlyBeforeTheId) {
    wbn::testing::LogCapture logs;
    Durur d;
    struct Case {
        int attribute, trait;
    };
    // Hair 4, eyes 3, nose 2 and feet 1 read back as "5432", since the string counts each trait
    // from 1.
    for (const Case c : {Case{0, 4}, Case{1, 3}, Case{2, 2}, Case{3, 1}}) d.SetTraitByInt(c.attribute, c.trait);
    // 4 and -1 lie just outside the four attributes and must be ignored, leaving the string as it
    // was.
    d.SetTraitByInt(4, 0);
    d.SetTraitByInt(-1, 0);
    EXPECT_EQ(d.ToTraceHavenString(), "5432");
    // Giving the record an id closes it to SetTraitByInt, so hair stays 4 in the check below.
    d.id(3);
    d.SetTraitByInt(0, 0);
    EXPECT_EQ(d.hair(), 4) << "a registered record keeps its traits";
}

TEST(DururRecord, DuplicatesCountLookAlikesItselfIncluded) {
    // Copies the four traits of a decoded creature one by one. Codes 10, 11 and 12 differ only in
    // the feet, the last base-five digit, so nearly equal records must not be counted as alike.
    auto make = [](int code) {
        auto d = std::make_shared<Durur>();
        for (int a = 0; a < 4; ++a) d->SetTraitByInt(a, Trait(Wumbelin::DecodeAppearance(code), a));
        return d;
    };
    const std::vector<std::shared_ptr<Durur>> all = {make(10), make(10), make(11), make(10)};
    EXPECT_EQ(Durur::CountDururDuplicates(*all[0], all), 3);
    EXPECT_EQ(Durur::CountDururDuplicates(*all[2], all), 1);
    // The record asked about need not be in the list, and then it does not count itself: nothing
    // matches code 12, so the result is 0.
    EXPECT_EQ(Durur::CountDururDuplicates(*make(12), all), 0);
    // The attribute comes first, then the trait value: feet (3) with value 4 are wheels. An unset
    // trait of -1 gives "None" instead of reading outside the names.
    EXPECT_STREQ(Durur::GetDururTraitName(3, 4), "wheels");
    EXPECT_STREQ(Durur::GetDururTraitName(0, 2), "mohawk");
    EXPECT_STREQ(Durur::GetDururTraitName(1, -1), "None");
}

}  // namespace
