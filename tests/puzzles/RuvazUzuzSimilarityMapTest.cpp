// WumbelinSimilarityMap: building and ordering records, match counts, pairing, match queries, removal
// through shared records, prioritising, and the attributes drawn in common.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/object/Random.h"
#include "puzzles/ruvaz_uzuz/WumbelinSimilarityMap.h"
#include "support/TestSupport.h"

using namespace wbn;

namespace {

using A = WumbelinAttributes;

// A party written as each creature's four digits (trait + 1; hair, eyes, nose, feet), as records write them.
class Party {
public:
    explicit Party(const std::vector<std::string>& codes) {
        for (const std::string& c : codes)
            records_.push_back(Wumbelin::DecodeAppearance((c[0] - '1') * 125 + (c[1] - '1') * 25 + (c[2] - '1') * 5 +
                                                          (c[3] - '1')));
        for (const Wumbelin& w : records_) creatures_.push_back(&w);
    }
    const std::vector<SimilarCreature>& all() const { return creatures_; }
    SimilarCreature operator[](std::size_t i) const { return creatures_[i]; }
    // The party indices of some creatures.
    std::vector<int> Indices(const std::vector<SimilarCreature>& list) const {
        std::vector<int> out;
        for (SimilarCreature c : list)
            for (std::size_t i = 0; i < creatures_.size(); ++i)
                if (creatures_[i] == c) out.push_back(static_cast<int>(i));
        return out;
    }

    Party(const Party&) = delete;
    Party& operator=(const Party&) = delete;

private:
    std::vector<Wumbelin> records_;
    std::vector<SimilarCreature> creatures_;
};

// ---- Building: order and counts ----

struct BuildCase {
    std::string name;
    std::vector<std::string> party;
    std::vector<int> order;        // party indices, least connected first
    std::vector<int> matchCounts;  // by party index
    std::vector<int> matches;      // number of matching creatures, by party index
    bool similarities;
};

class SimilarityBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(SimilarityBuild, ListsRecordsFromTheLeastConnectedWithLaterCreaturesFirstOnTies) {
    const BuildCase& c = GetParam();
    Party party(c.party);
    WumbelinSimilarityMap map(party.all());
    EXPECT_EQ(party.Indices(map.GetWumbelinControllers()), c.order);
    for (std::size_t i = 0; i < c.party.size(); ++i) {
        const WumbelinSimilarityInfo* info = map.Info(party[i]);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->MatchCount(), c.matchCounts[i]) << "creature " << i;
        EXPECT_EQ(static_cast<int>(info->GetMatches().size()), c.matches[i]) << "creature " << i;
    }
    EXPECT_EQ(map.MoreSimilaritiesExist(), c.similarities);
    EXPECT_EQ(map.Matches(), static_cast<int>(c.party.size()));
}

INSTANTIATE_TEST_SUITE_P(
    SimilarityMap, SimilarityBuild,
    ::testing::Values(
        BuildCase{"NobodySharesAnything", {"1111", "2222", "3333"}, {2, 1, 0}, {0, 0, 0}, {0, 0, 0}, false},
        // Twins share all four traits: 4 each; the third shares hair and feet with the first only.
        // Twins share all four traits: 4 each; the last shares hair and feet with the third and nothing else.
        BuildCase{"TwinsCountFourAndTwoSharedTraitsCountTwo", {"1111", "1111", "2223", "2553"}, {3, 2, 1, 0},
                  {4, 4, 2, 2}, {1, 1, 1, 1}, true},
        // The second matches two creatures with three traits between them.
        BuildCase{"CountsTraitsNotCreatures", {"1234", "1555", "5255", "4441"}, {3, 0, 2, 1}, {2, 3, 3, 0},
                  {2, 2, 2, 0}, true},
        BuildCase{"OneCreature", {"2413"}, {0}, {0}, {0}, false},
        BuildCase{"NoCreatures", {}, {}, {}, {}, false}),
    wbn::testing::CaseName());

// ---- Pairing off the least connected ----

struct PairCase {
    std::string name;
    std::vector<std::string> party;
    int a;                        // expected creature A (party index)
    int b;                        // expected match, -1 for none
    std::set<A> attributes;       // what the drawn attribute may be
    std::vector<int> remaining;   // party indices left in the map, in order
};

class SimilarityPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(SimilarityPairs, PairsTheFirstRecordWithItsLeastConnectedMatchAndTakesBothOut) {
    const PairCase& c = GetParam();
    Party party(c.party);
    WumbelinSimilarityMap map(party.all());
    const WumbelinSimilarityPair pair = map.GetLeastConnectedPair();
    EXPECT_EQ(pair._wumbelinA, party[static_cast<std::size_t>(c.a)]);
    EXPECT_EQ(pair._wumbelinB, c.b < 0 ? nullptr : party[static_cast<std::size_t>(c.b)]);
    EXPECT_TRUE(c.attributes.count(pair._commonAttribute)) << static_cast<int>(pair._commonAttribute);
    EXPECT_EQ(party.Indices(map.GetWumbelinControllers()), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(
    SimilarityMap, SimilarityPairs,
    ::testing::Values(
        PairCase{"WithoutAMatchTheFirstLeavesAlone", {"1111", "2222", "3333"}, 2, -1, {A::NONE}, {1, 0}},
        // The first record (index 3, count 1) has one match: index 0.
        // The last (count 1) is listed first and has one match, the first, by nose.
        PairCase{"TheOnlyMatch", {"1234", "1555", "5255", "3133"}, 3, 0, {A::NOSE}, {2, 1}},
        // The first has two matches of count 3: the one it met first wins.
        PairCase{"TiesGoToTheMatchListedFirst", {"1111", "1222", "2122"}, 0, 1, {A::HAIR}, {2}},
        // The first's matches count 6 and 5: the less connected one is taken.
        PairCase{"TheLeastConnectedMatch", {"1111", "1555", "5155", "2555"}, 0, 2, {A::EYES}, {3, 1}}),
    wbn::testing::CaseName());

TEST(SimilarityMap, ThePairsAttributeIsOneTheyShare) {
    Party party({"1234", "1434", "5555"});
    std::set<A> drawn;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        platform::Random::InitState(seed);
        WumbelinSimilarityMap map(party.all());
        map.PrioritizeWumbelinsAsLeastConnected({party[0]});
        const WumbelinSimilarityPair pair = map.GetLeastConnectedPair();
        ASSERT_EQ(pair._wumbelinB, party[1]);
        drawn.insert(pair._commonAttribute);
    }
    EXPECT_EQ(drawn, (std::set<A>{A::HAIR, A::NOSE, A::FEET}));
}

// ---- Choosing a match of one creature ----

struct ChoiceCase {
    std::string name;
    std::vector<std::string> party;
    int creature;
    int ignore;  // -1: none
    bool most;
    int expected;  // -1: none
};

class SimilarityChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SimilarityChoices, ChoosesAMatchOtherThanTheIgnoredOneAndChangesNothing) {
    const ChoiceCase& c = GetParam();
    Party party(c.party);
    WumbelinSimilarityMap map(party.all());
    const auto before = map.GetWumbelinControllers();
    const SimilarCreature who = party[static_cast<std::size_t>(c.creature)];
    const SimilarCreature ignore = c.ignore < 0 ? nullptr : party[static_cast<std::size_t>(c.ignore)];
    const WumbelinSimilarityPair pair =
        c.most ? map.GetMatchWithMostConnections(who, ignore) : map.GetMatchWithLeastConnections(who, ignore);
    EXPECT_EQ(pair._wumbelinA, who);
    EXPECT_EQ(pair._wumbelinB, c.expected < 0 ? nullptr : party[static_cast<std::size_t>(c.expected)]);
    EXPECT_EQ(pair._commonAttribute == A::NONE, c.expected < 0);
    EXPECT_EQ(map.GetWumbelinControllers(), before);
}

// Creature 0 matches 1 (count 1: hair only), 2 (count 3) and 3 (count 3, listed after 2).
const std::vector<std::string> kStar = {"1234", "1555", "4234", "5234"};

INSTANTIATE_TEST_SUITE_P(
    SimilarityMap, SimilarityChoices,
    ::testing::Values(ChoiceCase{"LeastConnected", kStar, 0, -1, false, 1},
                      ChoiceCase{"MostConnectedFirstOnATie", kStar, 0, -1, true, 2},
                      ChoiceCase{"MostConnectedPassesOverTheIgnoredBest", kStar, 0, 2, true, 3},
                      ChoiceCase{"LeastConnectedPassesOverTheIgnoredBest", kStar, 0, 1, false, 2},
                      ChoiceCase{"TheIgnoredOnlyMatchLeavesNone", {"1234", "1555", "2341"}, 1, 0, true, -1},
                      ChoiceCase{"NoMatchAtAll", {"1111", "2222"}, 0, -1, false, -1}),
    wbn::testing::CaseName());

// ---- Removing ----

TEST(SimilarityMap, RemovingACreatureTakesAwayEveryTraitItShared) {
    Party party({"1234", "1334", "1355", "2255"});
    WumbelinSimilarityMap map(party.all());
    const WumbelinSimilarityInfo* second = map.Info(party[1]);
    const WumbelinSimilarityInfo* third = map.Info(party[2]);
    const int secondBefore = second->MatchCount();  // hair with 0 and 2, eyes with 2, nose and feet with 0
    const int thirdBefore = third->MatchCount();
    map.RemoveWumbelin(party[0]);
    EXPECT_EQ(map.Info(party[0]), nullptr);
    EXPECT_EQ(map.Matches(), 3);
    EXPECT_EQ(second->MatchCount(), secondBefore - 3);  // shared hair, nose and feet with the removed one
    EXPECT_EQ(third->MatchCount(), thirdBefore - 1);    // shared hair
    EXPECT_EQ(second->HairMatches(), 1);
    EXPECT_EQ(second->NoseMatches(), 0);
    for (SimilarCreature c : map.GetWumbelinControllers())
        for (SimilarCreature m : map.Info(c)->GetMatches()) EXPECT_NE(m, party[0]);
}

TEST(SimilarityMap, RemovingThroughACopyChangesTheSharedRecordsButNotTheSourcesList) {
    Party party({"1234", "1334", "1355"});
    WumbelinSimilarityMap source(party.all());
    WumbelinSimilarityMap copy(source);
    copy.RemoveWumbelin(party[0]);
    EXPECT_EQ(copy.Matches(), 2);
    EXPECT_EQ(source.Matches(), 3);
    ASSERT_NE(source.Info(party[0]), nullptr);
    const auto& matches = source.Info(party[1])->GetMatches();
    EXPECT_EQ(std::count(matches.begin(), matches.end(), party[0]), 0);
    // The removed creature's own record is untouched.
    EXPECT_EQ(source.Info(party[0])->GetMatches().size(), 2u);
}

// ---- Prioritising ----

TEST(SimilarityMap, PrioritisingMovesTheGivenCreaturesToTheFrontOrBackInTheGivenOrder) {
    Party party({"1111", "2222", "3333", "4444"});  // built order: 3, 2, 1, 0
    WumbelinSimilarityMap least(party.all());
    least.PrioritizeWumbelinsAsLeastConnected({party[1], party[0]});
    EXPECT_EQ(party.Indices(least.GetWumbelinControllers()), (std::vector<int>{0, 1, 3, 2}));
    WumbelinSimilarityMap most(party.all());
    most.PrioritizeWumbelinsAsMostConnected({party[2], party[3]});
    EXPECT_EQ(party.Indices(most.GetWumbelinControllers()), (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(most.GetMostConnectedWumbelin(), party[3]);
    EXPECT_EQ(most.GetSecondMostConnectedWumbelin(), party[2]);
}

// ---- Matches in common ----

TEST(SimilarityMap, FindsTheMatchesOfBothAndPicksTheLeastConnectedLinkedToEach) {
    // 0 and 1 share hair; 2 and 3 match both (2 by eyes with 0 and nose with 1; 3 more widely); 4 only 0.
    Party party({"1155", "1544", "5145", "2145", "3151"});
    WumbelinSimilarityMap map(party.all());
    const std::vector<SimilarCreature> common = map.FindMatchesInCommon(party[0], party[1]);
    EXPECT_EQ(party.Indices(common), (std::vector<int>{2, 3}));
    const WumbelinSimilarityTrio trio = map.DetermineBestMatchInCommon(party[0], party[1], common);
    const SimilarCreature m = map.Info(party[2])->MatchCount() <= map.Info(party[3])->MatchCount() ? party[2] : party[3];
    EXPECT_EQ(trio._pairA._wumbelinA, party[0]);
    EXPECT_EQ(trio._pairB._wumbelinA, party[1]);
    EXPECT_EQ(trio._pairA._wumbelinB, m);
    EXPECT_EQ(trio._pairB._wumbelinB, m);
    EXPECT_EQ(party[0]->GetTraitValue(trio._pairA._commonAttribute), m->GetTraitValue(trio._pairA._commonAttribute));
    EXPECT_EQ(party[1]->GetTraitValue(trio._pairB._commonAttribute), m->GetTraitValue(trio._pairB._commonAttribute));
}

TEST(SimilarityMap, AnAttributeInCommonIsOnlyEverOneBothShare) {
    Party party({"1234", "1534", "5555"});
    WumbelinSimilarityMap map(party.all());
    std::set<A> drawn;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        platform::Random::InitState(seed);
        drawn.insert(map.Info(party[0])->GetRandomAttributeInCommon(party[1]));
    }
    EXPECT_EQ(drawn, (std::set<A>{A::HAIR, A::NOSE, A::FEET}));
    EXPECT_EQ(map.Info(party[0])->GetRandomAttributeInCommon(party[2]), A::NONE);
}

}  // namespace
