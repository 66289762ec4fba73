// RuvazUzuzLevelGenerator: its helpers, the groupings, the shapes of the four layouts, and that every
// creature of every seeded random party of 1 to 16 gets exactly one stone at every level, on a layout
// that keeps the board's rules and powers every creature standing on its own stone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/object/Random.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzLevelGenerator.h"
#include "support/TestSupport.h"
#include "tests/puzzles/RuvazUzuzParties.h"

using namespace wbn;
using namespace wbn::testing;

namespace {

using Kind = RuvazUzuzPlannedStone::Kind;
using C = RuvazUzuzConnection;

// ---- Helpers ----

TEST(RuvazUzuzGenerator, RightMostPointsLeafDirectionsAndConnectionDirections) {
    struct Row {
        int row;
        int x;
    };
    // Odd rows end at x 9 and even rows at x 8. Row -1 is odd but still gives 8: in C++ -1 % 2 is
    // -1, so it doesn't count as a remainder of 1.
    for (const Row r : {Row{3, 9}, Row{4, 8}, Row{0, 8}, Row{11, 9}, Row{-1, 8}, Row{-2, 8}}) {
        EXPECT_EQ(RuvazUzuzLevelGenerator::GetRightMostGridPoint(r.row), GridPoint(r.x, r.row)) << r.row;
    }
    // The direction flips between rows 5 and 6, the middle of the twelve rows: the upper half
    // gives -1 and the lower half 1.
    EXPECT_EQ(RuvazUzuzLevelGenerator::GetLevelFourLeafYDirection(5), -1);
    EXPECT_EQ(RuvazUzuzLevelGenerator::GetLevelFourLeafYDirection(6), 1);
    EXPECT_EQ(RuvazUzuzLevelGenerator::GetLevelFourLeafYDirection(0), -1);
    // Only the sign of the row difference counts: 0 is horizontal, a negative one leans left and a
    // positive one right, with 2 treated like 1.
    EXPECT_EQ(RuvazUzuzLevelGenerator::GetConnectionDirection(0), C::Horizontal);
    EXPECT_EQ(RuvazUzuzLevelGenerator::GetConnectionDirection(-1), C::DiagonalLeft);
    EXPECT_EQ(RuvazUzuzLevelGenerator::GetConnectionDirection(2), C::DiagonalRight);
}

// A code gives one digit per attribute with hair first. "1234" and "1555" agree in the first digit
// only, hence HAIR, while "1234" and "5555" agree nowhere.
TEST(RuvazUzuzGenerator, AnAttributeInCommonIsNoneWithoutASharedTrait) {
    RecordParty party({"1234", "5555", "1555"});
    EXPECT_EQ(RuvazUzuzLevelGenerator::FindAttributeInCommon(party[0], party[1]), WumbelinAttributes::NONE);
    EXPECT_EQ(RuvazUzuzLevelGenerator::FindAttributeInCommon(party[0], party[2]), WumbelinAttributes::HAIR);
}

TEST(RuvazUzuzGenerator, SymbolsAndAttributesMapOneToOne) {
    for (WumbelinAttributes a : {WumbelinAttributes::HAIR, WumbelinAttributes::EYES, WumbelinAttributes::NOSE,
                                 WumbelinAttributes::FEET})
        EXPECT_EQ(GetWumbelinAttributeFromSymbol(GetWumbelinSymbolFromAttribute(a)), a);
    EXPECT_EQ(GetWumbelinSymbolFromAttribute(WumbelinAttributes::NONE), RuvazUzuzSymbols::Invalid);
    EXPECT_EQ(GetWumbelinAttributeFromSymbol(RuvazUzuzSymbols::Invalid), WumbelinAttributes::NONE);
    // A value outside the enum must fall through to NONE rather than to one of the real
    // attributes.
    EXPECT_EQ(GetWumbelinAttributeFromSymbol(static_cast<RuvazUzuzSymbols>(7)), WumbelinAttributes::NONE);
}

// ---- The layouts' shapes ----

TEST(RuvazUzuzGenerator, PartiesOfFewerThanSixTakeTheLevelZeroLayoutAtEveryLevel) {
    // Five is the largest party that falls back to the simple layout; the level asked for must
    // then make no difference at all.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        RandomParty party(5, seed);
        platform::Random::InitState(seed);
        const RuvazUzuzPlan zero = RuvazUzuzLevelGenerator(party.all()).SetupLevel(0);
        for (int level = 1; level <= 3; ++level) {
            // Seeded again before each layout, because the generator draws random numbers. Without
            // this the plans would differ by the draws and the comparison would say nothing about
            // the level.
            platform::Random::InitState(seed);
            EXPECT_EQ(Describe(RuvazUzuzLevelGenerator(party.all()).SetupLevel(level)), Describe(zero))
                << "level " << level << " seed " << seed;
        }
    }
}

TEST(RuvazUzuzGenerator, LevelZeroLaysAPairARowCentredWithPlainStonesFirstOnOddRows) {
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 200 && checked < 20; ++seed) {
        RandomParty party(16, seed);
        platform::Random::InitState(seed);
        RuvazUzuzLevelGenerator generator(party.all());
        // Grouped once here to learn the expected pairs. The seed is then set again, so the layout
        // below draws the same groups.
        const auto groups = generator.GroupInPairs();
        platform::Random::InitState(seed);
        // The setup methods count from one while the levels count from zero: SetupLevelOne lays
        // level 0, and SetupLevelFour lays level 3.
        const RuvazUzuzPlan plan = generator.SetupLevelOne();
        const int rows = static_cast<int>(groups.pairs.size() + groups.leftovers.size());
        // Centres the used rows among the twelve: 8 pairs start at (12 - 8) / 2 = 2 and fill rows
        // 2 to 9. With an odd number of rows the division rounds down, which leaves the spare row
        // at the bottom.
        const int first = (12 - rows) / 2;
        for (std::size_t p = 0; p < groups.pairs.size(); ++p) {
            const int y = first + static_cast<int>(p);
            // Each entry is a stone's kind and its x, from the right: R root, P plain, C creature,
            // G glyph. An odd row puts four plain stones between the root and the pair; an even
            // row starts the pair right beside the root.
            const std::string expected = y % 2 ? "R9 P8 P7 P6 P5 C4 G3 C2" : "R8 C7 G6 C5";
            EXPECT_EQ(RowText(plan, y), expected) << "seed " << seed << " row " << y;
        }
        // Leftovers take the rows straight after the pairs, so with 6 pairs and 2 leftovers the
        // rows run from 2 to 9, the last two holding one creature each.
        for (std::size_t i = 0; i < groups.leftovers.size(); ++i) {
            const int y = first + static_cast<int>(groups.pairs.size() + i);
            EXPECT_EQ(RowText(plan, y), y % 2 ? "R9 C8" : "R8 C7") << "seed " << seed;
            // A leftover's root is not lit from the start.
            EXPECT_FALSE(MadeAlwaysActive(plan, plan.StoneAt(RuvazUzuzLevelGenerator::GetRightMostGridPoint(y))));
        }
        if (groups.pairs.size() == 8 && groups.leftovers.empty()) {
            EXPECT_EQ(RowsUsed(plan), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
        }
        ++checked;
    }
}

TEST(RuvazUzuzGenerator, LevelZeroGivesAnOddPartysLastCreatureARowOfItsOwn) {
    // "1111" and "1222" share their hair and form the pair; "3333" shares nothing and is left over
    // as index 2.
    RecordParty party({"1111", "1222", "3333"});
    const RuvazUzuzPlan plan = RuvazUzuzLevelGenerator(party.all()).SetupLevelOne();
    // One pair and one leftover: rows 5 and 6.
    EXPECT_EQ(RowsUsed(plan), (std::vector<int>{5, 6}));
    EXPECT_EQ(RowText(plan, 6), "R8 C7");
    EXPECT_EQ(plan.Stones()[static_cast<std::size_t>(plan.StoneAt({7, 6}))].creature, 2);
}

// Parties with a known number of trio groups: `isolated` creatures that share no trait with anyone
// ("1111" to "4444") and `alike` look-alikes ("5555"), who group in threes.
std::vector<std::string> Isolated(int isolated, int alike) {
    // Takes at most four isolated creatures: a fifth would get the code "5555" and match the
    // look-alikes it is meant to stand apart from.
    std::vector<std::string> codes;
    for (int i = 0; i < isolated; ++i) codes.push_back(std::string(4, static_cast<char>('1' + i)));
    codes.insert(codes.end(), static_cast<std::size_t>(alike), "5555");
    return codes;
}

// The groups field counts trios, pairs and single creatures together, since each of them takes one
// row.
struct RowsCase {
    std::string name;
    int isolated, alike;
    int groups;
    std::vector<int> rows;
};

class LevelOneRows : public ::testing::TestWithParam<RowsCase> {};

// Every other row while six or fewer groups fit so, every row beyond (the layout no longer runs past row 11).
TEST_P(LevelOneRows, SpacesItsRowsAndGrowsToEveryRowForSevenGroupsOrMore) {
    const RowsCase& c = GetParam();
    RecordParty party(Isolated(c.isolated, c.alike));
    platform::Random::InitState(5);
    RuvazUzuzLevelGenerator generator(party.all());
    // Checks the premise of the case before the layout. Four loners and seven look-alikes give 4 +
    // 2 trios + 1 left over = 7 groups.
    ASSERT_EQ(generator.GroupInTrios().Count(), c.groups);
    // No new seed is needed here, unlike in the tests that compare creatures: the rows depend on
    // how many groups there are, not on who is in them.
    const RuvazUzuzPlan plan = generator.SetupLevelTwo();
    EXPECT_FALSE(plan.Failed()) << plan.Failure();
    EXPECT_EQ(RowsUsed(plan), c.rows);
    EXPECT_EQ(CreatureStonesPerCreature(plan, party.size()), std::vector<int>(static_cast<std::size_t>(party.size()), 1));
}

// Six groups at every other row fill 1 to 11. A seventh would need row 13, so from there on the
// rows are consecutive and start at (12 - 7) / 2 = 2.
INSTANTIATE_TEST_SUITE_P(RuvazUzuzGenerator, LevelOneRows,
                         ::testing::Values(RowsCase{"TwoTrios", 0, 6, 2, {2, 4}},
                                           RowsCase{"SixGroups", 4, 4, 6, {1, 3, 5, 7, 9, 11}},
                                           RowsCase{"SevenGroups", 4, 7, 7, {2, 3, 4, 5, 6, 7, 8}},
                                           RowsCase{"EightGroups", 4, 10, 8, {2, 3, 4, 5, 6, 7, 8, 9}}),
                         wbn::testing::CaseName());

TEST(RuvazUzuzGenerator, LevelOneLaysEachTrioSolvedByItsSecondMatchTheHubAndItsFirstMatch) {
    // Two trios: hub 4544 with 5555 and 4444, then hub 1111 with 1222 and 2133.
    RecordParty party({"1111", "1222", "2133", "4444", "4544", "5555"});
    platform::Random::InitState(3);
    RuvazUzuzLevelGenerator generator(party.all());
    const auto groups = generator.GroupInTrios();
    // Both must hold for the row checks below: two trios, and no pair or single creature that
    // would take a row as well.
    ASSERT_EQ(groups.trios.size(), 2u);
    ASSERT_EQ(groups.Count(), 2);
    // The grouping above has used up random numbers, so the seed is set again for the layout to
    // form the same trios in the same order.
    platform::Random::InitState(3);
    const RuvazUzuzPlan plan = generator.SetupLevelTwo();
    for (std::size_t k = 0; k < groups.trios.size(); ++k) {
        const WumbelinSimilarityTrio& t = groups.trios[k];
        const int row = 2 + 2 * static_cast<int>(k);
        const GridPoint root = RuvazUzuzLevelGenerator::GetRightMostGridPoint(row);
        // Finds the creature dx stones to the left of the root. On an even row the root is at x 8,
        // so distances 1, 3 and 5 are the creature stones at x 7, 5 and 3, with the glyphs between
        // them.
        auto creatureAt = [&](int dx) {
            return plan.Stones()[static_cast<std::size_t>(plan.StoneAt({root.x - dx, row}))].creature;
        };
        EXPECT_EQ(RowText(plan, row), "R8 C7 G6 C5 G4 C3");
        // From the root outwards come the second match, the hub and the first match. The hub has
        // to stand in the middle because it shares a trait with each of the others, while those
        // two need not share one.
        EXPECT_EQ(creatureAt(1), party.IndexOf(t._pairB._wumbelinB));
        EXPECT_EQ(creatureAt(3), party.IndexOf(t._pairA._wumbelinA));
        EXPECT_EQ(creatureAt(5), party.IndexOf(t._pairA._wumbelinB));
    }
}

TEST(RuvazUzuzGenerator, LevelTwoWithTwoTriosUsesOneRootHoldingOneTrioInEachHalf) {
    std::set<int> roots;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        RandomParty party(6, seed);
        platform::Random::InitState(seed);
        RuvazUzuzLevelGenerator generator(party.all());
        // Not every random party of six splits into two trios; those that don't have a different
        // layout and are passed over.
        if (generator.GroupInTrios().trios.size() != 2) continue;
        platform::Random::InitState(seed);
        const RuvazUzuzPlan plan = generator.SetupLevelThree();
        std::vector<int> rootRows;
        for (const RuvazUzuzPlannedStone& s : plan.Stones())
            if (s.root) rootRows.push_back(s.position.y);
        // Exactly one root is asserted first, since its row is the reference for every position
        // below.
        ASSERT_EQ(rootRows.size(), 1u) << "seed " << seed;
        const int y = rootRows[0];
        roots.insert(y);
        EXPECT_EQ(RowsUsed(plan), (std::vector<int>{y - 1, y, y + 1}));
        // Creature stones: the first trio at (7, y), (6, y - 1), (6, y + 1); the second at (4, y - 1), (4, y + 1)
        // and where the branches meet, (2, y).
        for (GridPoint p : {GridPoint(7, y), GridPoint(6, y - 1), GridPoint(6, y + 1), GridPoint(4, y - 1),
                            GridPoint(4, y + 1), GridPoint(2, y)})
            EXPECT_EQ(plan.Stones()[static_cast<std::size_t>(plan.StoneAt(p))].kind, Kind::Creature) << p.ToString();
    }
    // Collected over all seeds, so the single diamond must turn up at each of the three places and
    // nowhere else. They lie four rows apart, which lets three diamonds of three rows each fit on
    // the board.
    EXPECT_EQ(roots, (std::set<int>{2, 6, 10}));
}

TEST(RuvazUzuzGenerator, LevelTwoLaysTheGroupsItsDiamondsCannotHoldOnTheRowsBetweenThem) {
    // Four trios and four creatures alone: eight groups for six diamond halves.
    RecordParty party(Isolated(4, 12));
    platform::Random::InitState(11);
    const RuvazUzuzPlan plan = RuvazUzuzLevelGenerator(party.all()).SetupLevelThree();
    EXPECT_FALSE(plan.Failed()) << plan.Failure();
    EXPECT_EQ(CreatureStonesPerCreature(plan, 16), std::vector<int>(16, 1));
    EXPECT_EQ(BrokenRule(plan), "");
    std::vector<int> rootRows;
    for (const RuvazUzuzPlannedStone& s : plan.Stones())
        if (s.root) rootRows.push_back(s.position.y);
    // Stones are listed in the order they were laid, with the extra rows mixed in as the generator
    // chose, so the rows are sorted before the comparison.
    std::sort(rootRows.begin(), rootRows.end());
    // Rows 2, 6 and 10 are the three diamonds with two halves each. The remaining 8 - 6 = 2 groups
    // go to rows 0 and 4, which no diamond touches.
    EXPECT_EQ(rootRows, (std::vector<int>{0, 2, 4, 6, 10}));
    EXPECT_EQ(RowText(plan, 0), "R8 C7");
    EXPECT_EQ(RowText(plan, 4), "R8 C7");
}

TEST(RuvazUzuzGenerator, LevelTwoLitsAPairsHalfAndLeavesAnEmptyHalfPlain) {
    // Two trios and a pair (eight look-alikes): the second root's first half takes the pair.
    RecordParty party(Isolated(0, 8));
    platform::Random::InitState(2);
    const RuvazUzuzPlan plan = RuvazUzuzLevelGenerator(party.all()).SetupLevelThree();
    std::vector<int> rootRows;
    for (const RuvazUzuzPlannedStone& s : plan.Stones())
        if (s.root) rootRows.push_back(s.position.y);
    // These rows stay in laying order on purpose: the second entry is the second diamond laid,
    // which need not be the lower one on the board.
    ASSERT_EQ(rootRows.size(), 2u);
    const int y = rootRows[1];
    // The upper branch carries no creature. The pair stands at (7, y) and (6, y + 1) with its
    // glyph between them at (7, y + 1), and the far half up to x 2 is plain stones only.
    EXPECT_EQ(RowText(plan, y - 1), "P7 P6 P5 P4 P3");
    EXPECT_EQ(RowText(plan, y), "R8 C7 P2");
    EXPECT_EQ(RowText(plan, y + 1), "G7 C6 P5 P4 P3");
    // The three plain stones beyond the pair must be marked as always lit in the plan's steps,
    // since no creature stands there to light them.
    for (int x : {5, 4, 3}) {
        const int stone = plan.StoneAt({x, y + 1});
        EXPECT_TRUE(std::any_of(plan.Steps().begin(), plan.Steps().end(), [stone](const RuvazUzuzPlanStep& s) {
            return s.type == RuvazUzuzPlanStep::Type::AlwaysOnLook && s.stone == stone;
        }));
    }
}

TEST(RuvazUzuzGenerator, LevelTwoLightsTheLowerBranchOfAPairInTheSecondHalf) {
    // A trio, a pair and one creature alone: the pair takes the first root's second half.
    RecordParty party({"1111", "5555", "5555", "5555", "5555", "5555"});
    platform::Random::InitState(4);
    RuvazUzuzLevelGenerator generator(party.all());
    // The grouping is checked first because the layout under test arises only with one trio and
    // one pair. The five look-alikes give both, and "1111" remains alone.
    const auto groups = generator.GroupInTrios();
    ASSERT_EQ(groups.trios.size(), 1u);
    ASSERT_EQ(groups.pairs.size(), 1u);
    platform::Random::InitState(4);
    const RuvazUzuzPlan plan = generator.SetupLevelThree();
    // The first root in laying order belongs to the diamond shared by the trio and the pair; the
    // lone creature's root comes later.
    const int first = [&plan] {
        for (const RuvazUzuzPlannedStone& s : plan.Stones())
            if (s.root) return s.position.y;
        return -1;
    }();
    // True when some step of the plan gives the stone the always-on look. The look is a step, not
    // a property of the stone, so the steps have to be searched.
    auto lit = [&plan](GridPoint p) {
        const int stone = plan.StoneAt(p);
        return std::any_of(plan.Steps().begin(), plan.Steps().end(), [stone](const RuvazUzuzPlanStep& s) {
            return s.type == RuvazUzuzPlanStep::Type::AlwaysOnLook && s.stone == stone;
        });
    };
    EXPECT_TRUE(lit({5, first + 1}));
    EXPECT_TRUE(lit({3, first + 1}));
    EXPECT_EQ(plan.Stones()[static_cast<std::size_t>(plan.StoneAt({3, first + 1}))].kind, Kind::Glyph);
    // The upper branch holds a glyph and a creature of the trio and is plain from x 5 on, so the
    // pair's glyph is found on the lower branch only.
    EXPECT_EQ(RowText(plan, first - 1), "G7 C6 P5 P4 P3");
    EXPECT_EQ(CreatureStonesPerCreature(plan, 6), std::vector<int>(6, 1));
}

TEST(RuvazUzuzGenerator, LevelThreeCentresOnRowSixFedFromTheRootAtItsRightEnd) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        // Sizes run from 6 to 16, as seed % 11 is 0 to 10. Smaller parties never get this layout
        // through SetupLevel.
        RandomParty party(6 + static_cast<int>(seed % 11), seed);
        platform::Random::InitState(seed);
        const RuvazUzuzPlan plan = RuvazUzuzLevelGenerator(party.all()).SetupLevelFour();
        // Assumes that a stone lies at the given place: StoneAt gives a negative index for an
        // empty tile, which the cast would turn into a huge one.
        auto at = [&plan](int x, int y) -> const RuvazUzuzPlannedStone& {
            return plan.Stones()[static_cast<std::size_t>(plan.StoneAt({x, y}))];
        };
        ASSERT_GE(plan.StoneAt({8, 6}), 0);
        EXPECT_TRUE(at(8, 6).root);
        EXPECT_EQ(at(5, 6).kind, Kind::Creature);
        EXPECT_EQ(at(3, 6).kind, Kind::Creature);
        // The most connected creature stands at A.
        WumbelinSimilarityMap map(party.all());
        // The map is built afresh from the same party, so the creature expected at (5, 6) is
        // worked out apart from the plan.
        EXPECT_EQ(at(5, 6).creature, party.IndexOf(map.GetMostConnectedWumbelin())) << "seed " << seed;
    }
}

TEST(RuvazUzuzGenerator, LevelThreeGrowsFromAnyStoneWhenTheCentreHasNoBranches) {
    // Twins match only each other and four creatures match nobody: no diamonds, no creature at
    // (7, 6), no branch and so no creature to grow leaves from; the four still get stones.
    RecordParty party({"2222", "3333", "1111", "1111", "4444", "5555"});
    platform::Random::InitState(8);
    const RuvazUzuzPlan plan = RuvazUzuzLevelGenerator(party.all()).SetupLevelFour();
    EXPECT_FALSE(plan.Failed()) << plan.Failure();
    EXPECT_EQ(CreatureStonesPerCreature(plan, 6), std::vector<int>(6, 1));
    EXPECT_EQ(BrokenRule(plan), "");
    // With no creature fit for (7, 6), the stretch between the root and the centre is plain
    // stones.
    for (int x : {7, 6}) EXPECT_EQ(KindLetter(plan.Stones()[static_cast<std::size_t>(plan.StoneAt({x, 6}))]), 'P');
}

// ---- Every party, every level ----

// How many seeded random parties of each size 1 to 16 the sweep runs at each level.
constexpr int kPartiesPerSize = 100;

// Parties that group badly: look-alikes only, creatures alone beside look-alikes, and traits drawn from
// two values only (everyone matches nearly everyone).
std::vector<std::vector<std::string>> HardParties(int size) {
    std::vector<std::vector<std::string>> out = {std::vector<std::string>(static_cast<std::size_t>(size), "3333")};
    // Mixes one to four loners with look-alikes for the rest, so the total always equals size; for
    // a party of one this is a single loner.
    for (int isolated = 1; isolated <= std::min(4, size); ++isolated) out.push_back(Isolated(isolated, size - isolated));
    // A generator of its own, seeded with the size, gives the same parties in every run and at
    // every level.
    platform::RandomGenerator draw(static_cast<std::uint32_t>(size));
    for (int k = 0; k < 20; ++k) {
        std::vector<std::string> codes;
        for (int i = 0; i < size; ++i) {
            std::string c;
            // The upper bound is exclusive, so each digit is 1 or 2 and only 16 different
            // creatures are possible.
            for (int a = 0; a < 4; ++a) c += static_cast<char>('1' + draw.Range(0, 2));
            codes.push_back(c);
        }
        out.push_back(codes);
    }
    return out;
}

class EveryParty : public ::testing::TestWithParam<int> {};

TEST_P(EveryParty, GivesEveryCreatureOneStoneThatPowersItOnALayoutThatKeepsTheBoardsRules) {
    const int level = GetParam();
    for (int size = 1; size <= 16; ++size) {
        for (int k = 0; k < kPartiesPerSize; ++k) {
            // Distinct for every party, because k stays below 1000: size 3 with k 7 gives 3007.
            // The number in a failure message is enough to rebuild the party and its layout.
            const std::uint32_t seed = static_cast<std::uint32_t>(1000 * size + k);
            RandomParty party(size, seed);
            platform::Random::InitState(seed);
            const RuvazUzuzPlan plan = RuvazUzuzLevelGenerator(party.all()).SetupLevel(level);
            ASSERT_FALSE(plan.Failed()) << "level " << level << ", " << size << " creatures, seed " << seed << ": "
                                        << plan.Failure();
            // One entry per creature, each exactly 1, so this catches a creature without a stone
            // as well as one placed twice.
            ASSERT_EQ(CreatureStonesPerCreature(plan, size), std::vector<int>(static_cast<std::size_t>(size), 1))
                << "level " << level << ", " << size << " creatures, seed " << seed;
            const std::string broken = BrokenRule(plan);
            ASSERT_EQ(broken, "") << "level " << level << ", " << size << " creatures, seed " << seed;
            // This check needs the party besides the plan, as power passes only where the
            // creatures' traits match. An empty text means that everyone is powered when standing
            // on their own stone.
            ASSERT_EQ(UnpoweredWhenSolved(plan, party), "") << "level " << level << ", " << size << " creatures, seed "
                                                            << seed;
        }
        // The hard parties go through the same four checks. From size 4 on there are 1 + 4 + 20 =
        // 25 of them per size; smaller sizes have fewer, as they can't hold four loners.
        for (const std::vector<std::string>& codes : HardParties(size)) {
            RecordParty party(codes);
            platform::Random::InitState(static_cast<std::uint32_t>(size));
            const RuvazUzuzPlan plan = RuvazUzuzLevelGenerator(party.all()).SetupLevel(level);
            ASSERT_FALSE(plan.Failed()) << "level " << level << ", " << codes[0] << "...: " << plan.Failure();
            ASSERT_EQ(CreatureStonesPerCreature(plan, size), std::vector<int>(static_cast<std::size_t>(size), 1));
            ASSERT_EQ(BrokenRule(plan), "") << "level " << level << ", " << size << " creatures";
            ASSERT_EQ(UnpoweredWhenSolved(plan, party), "") << "level " << level << ", " << size << " creatures";
        }
    }
}

// The parameter is a plain number without a name field, so the test name is built here, for
// example Level2.
INSTANTIATE_TEST_SUITE_P(RuvazUzuzGenerator, EveryParty, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
