// RuvazUzuzGraph and its stones: power from the roots through creature and glyph stones, what one pass
// reports (powered count, sounds, glyph connections, each stone's net change once), ways out, links and
// building from a layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "puzzles/ruvaz_uzuz/RuvazUzuzGraph.h"
#include "support/TestSupport.h"
#include "tests/puzzles/RuvazUzuzParties.h"

using namespace wbn;
using namespace wbn::testing;

namespace {

using C = RuvazUzuzConnection;

// What the controller would hear.
struct Ears : RuvazUzuzPowerListener {
    // Amounts add up over all passes and Take() leaves the sum alone, so a stone that lights (+1)
    // and later goes dark (-1) brings it back to 0.
    int count = 0;
    std::vector<std::string> heard;  // "on", "off", "connect (x, y)", "disconnect (x, y)"
    void AdjustPoweredTileCount(int amount) override { count += amount; }
    void PlayPowerOnSound() override { heard.push_back("on"); }
    void PlayPoweredOffSound() override { heard.push_back("off"); }
    void GlyphConnected(const RuvazUzuzTraitNode& glyph, bool connected) override {
        heard.push_back(std::string(connected ? "connect " : "disconnect ") + glyph.Position().ToString());
    }
    // Swapping with an empty list hands over what was heard and clears it in one step, so the next
    // expectation sees only reports from later passes.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
};

// A bare graph built stone by stone.
class PowerGraph : public ::testing::Test {
protected:
    // A root is an ordinary node that is also registered with AddRootNode. Without that second
    // call it would be just another stone and power would not start from it. The null argument
    // leaves it without a tile.
    RuvazUzuzNode* Root(int x, int y) {
        RuvazUzuzNode* n = graph.AddNode(std::make_unique<RuvazUzuzNode>(GridPoint(x, y), nullptr));
        graph.AddRootNode(n);
        return n;
    }
    RuvazUzuzNode* Plain(int x, int y) { return graph.AddNode(std::make_unique<RuvazUzuzNode>(GridPoint(x, y), nullptr)); }
    // The cast back to the derived type holds because the node was created as exactly that type in
    // the same expression; AddNode hands it back through the base pointer.
    RuvazUzuzConnectionNode* Stone(int x, int y) {
        return static_cast<RuvazUzuzConnectionNode*>(
            graph.AddNode(std::make_unique<RuvazUzuzConnectionNode>(GridPoint(x, y), nullptr)));
    }
    RuvazUzuzTraitNode* Glyph(RuvazUzuzSymbols s, int x, int y) {
        return static_cast<RuvazUzuzTraitNode*>(
            graph.AddNode(std::make_unique<RuvazUzuzTraitNode>(s, GridPoint(x, y), nullptr)));
    }
    // Tests call this after placing or removing creatures and only then look at Powered(), since
    // power and the reports to the listener are worked out by the traversal.
    void Pass() { graph.TraverseNodes(&ears); }

    // Nodes are handed over as unique_ptr, so the raw pointers the helpers return must not be used
    // beyond this graph's lifetime.
    RuvazUzuzGraph graph;
    Ears ears;
};

TEST_F(PowerGraph, ACreatureStoneIsPoweredOnlyWhileACreatureStandsOnIt) {
    RecordParty party({"1234"});
    RuvazUzuzNode* root = Root(8, 0);
    RuvazUzuzConnectionNode* stone = Stone(7, 0);
    root->AddConnection(C::Horizontal, stone);
    Pass();
    // The root is powered with nobody on it, yet the pass makes no sound for it, so what is heard
    // later comes from the other stones.
    EXPECT_TRUE(root->Powered());
    EXPECT_FALSE(stone->Powered());
    EXPECT_EQ(ears.Take(), std::vector<std::string>{});
    stone->AssignRecord(party[0]);
    Pass();
    EXPECT_TRUE(stone->Powered());
    EXPECT_EQ(ears.count, 1);
    EXPECT_EQ(ears.Take(), std::vector<std::string>{"on"});
    stone->RemoveWumbelin();
    Pass();
    EXPECT_FALSE(stone->Powered());
    EXPECT_EQ(ears.count, 0);
    EXPECT_EQ(ears.Take(), std::vector<std::string>{"off"});
}

// root -> first -> Hair glyph -> second
struct ChainCase {
    std::string name;
    std::string first, second;  // "" for nobody
    bool firstPowered, glyphPowered, secondPowered;
    // The complete reports of the single pass, in the order they were made.
    std::vector<std::string> heard;
};

class PowerChain : public PowerGraph, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(PowerChain, AGlyphPassesPowerOnOnlyBetweenCreaturesSharingItsTrait) {
    const ChainCase& c = GetParam();
    // The party needs a code in both places, so an absent creature gets the filler "1111"; its
    // record is never assigned to a stone.
    RecordParty party({c.first.empty() ? "1111" : c.first, c.second.empty() ? "1111" : c.second});
    RuvazUzuzNode* root = Root(8, 2);
    RuvazUzuzConnectionNode* first = Stone(7, 2);
    RuvazUzuzTraitNode* glyph = Glyph(RuvazUzuzSymbols::Hair, 6, 2);
    RuvazUzuzConnectionNode* second = Stone(5, 2);
    root->AddConnection(C::Horizontal, first);
    first->AddConnection(C::Horizontal, glyph);
    glyph->AddConnection(C::Horizontal, second);
    if (!c.first.empty()) first->AssignRecord(party[0]);
    if (!c.second.empty()) second->AssignRecord(party[1]);
    Pass();
    EXPECT_EQ(first->Powered(), c.firstPowered);
    EXPECT_EQ(glyph->Powered(), c.glyphPowered);
    EXPECT_EQ(second->Powered(), c.secondPowered);
    // Only creature stones count. In SameHair three "on" sounds are heard, from both stones and
    // the glyph, but the count is 2.
    EXPECT_EQ(ears.count, (c.firstPowered ? 1 : 0) + (c.secondPowered ? 1 : 0));
    EXPECT_EQ(ears.heard, c.heard);
}

// Codes give hair, eyes, nose and feet in that order, and the glyph compares hair alone. "1234"
// and "1555" share the leading 1, so the glyph connects. "2234" agrees with "1234" on the other
// three digits but has hair 2 against 1, so power stops at the first stone. With the first stone
// empty, the creature beyond the glyph gets nothing, whatever its traits.
INSTANTIATE_TEST_SUITE_P(
    RuvazUzuzPowerGraph, PowerChain,
    ::testing::Values(ChainCase{"SameHair", "1234", "1555", true, true, true, {"on", "on", "connect [6, 2]", "on"}},
                      ChainCase{"NothingShared", "1234", "2555", true, false, false, {"on"}},
                      ChainCase{"NobodyBeyondTheGlyph", "1234", "", true, false, false, {"on"}},
                      ChainCase{"NobodyBeforeTheGlyph", "", "1555", false, false, false, {}},
                      ChainCase{"AnEyesMatchIsNoHairMatch", "1234", "2234", true, false, false, {"on"}}),
    wbn::testing::CaseName());

TEST_F(PowerGraph, TakingTheFirstCreatureOffUnpowersEveryStoneAfterItInOnePass) {
    RecordParty party({"1234", "1555"});
    RuvazUzuzNode* root = Root(8, 2);
    RuvazUzuzConnectionNode* first = Stone(7, 2);
    RuvazUzuzTraitNode* glyph = Glyph(RuvazUzuzSymbols::Hair, 6, 2);
    RuvazUzuzConnectionNode* second = Stone(5, 2);
    root->AddConnection(C::Horizontal, first);
    first->AddConnection(C::Horizontal, glyph);
    glyph->AddConnection(C::Horizontal, second);
    first->AssignRecord(party[0]);
    second->AssignRecord(party[1]);
    Pass();
    // Drops the reports of lighting up so that the last expectation holds only those of the second
    // pass; the count of 2 stays for the next line.
    ears.Take();
    ASSERT_EQ(ears.count, 2);
    first->RemoveWumbelin();
    Pass();
    EXPECT_FALSE(glyph->Powered());
    EXPECT_FALSE(second->Powered());
    EXPECT_EQ(ears.count, 0);
    // Three stones go dark but the count falls only from 2 to 0, because the glyph between them
    // was never counted. The disconnect follows the glyph's own "off", as the connect follows its
    // "on".
    EXPECT_EQ(ears.Take(), (std::vector<std::string>{"off", "off", "disconnect [6, 2]", "off"}));
}

TEST_F(PowerGraph, AStoneWithTwoParentsIsPoweredWhileEitherBranchDeliversPower) {
    // Two branches from one root, each through a nose glyph, meet on one stone.
    RecordParty party({"1111", "2222", "3313"});
    RuvazUzuzNode* root = Root(8, 6);
    RuvazUzuzConnectionNode* upper = Stone(7, 5);
    RuvazUzuzConnectionNode* lower = Stone(7, 7);
    RuvazUzuzTraitNode* upperGlyph = Glyph(RuvazUzuzSymbols::Nose, 6, 5);
    RuvazUzuzTraitNode* lowerGlyph = Glyph(RuvazUzuzSymbols::Nose, 6, 7);
    RuvazUzuzConnectionNode* meet = Stone(5, 6);
    root->AddConnection(C::DiagonalLeft, upper);
    root->AddConnection(C::DiagonalRight, lower);
    upper->AddConnection(C::Horizontal, upperGlyph);
    lower->AddConnection(C::Horizontal, lowerGlyph);
    upperGlyph->AddConnection(C::DiagonalRight, meet);
    lowerGlyph->AddConnection(C::DiagonalLeft, meet);
    upper->AssignRecord(party[0]);  // nose 1, as the meeting creature's
    meet->AssignRecord(party[2]);
    // With the lower stone still empty, only the upper branch can light the meeting stone: its
    // nose digit is 1 in both "1111" and "3313".
    Pass();
    EXPECT_TRUE(meet->Powered());
    lower->AssignRecord(party[1]);  // nose 2: its glyph stays dark
    Pass();
    EXPECT_TRUE(meet->Powered());
    EXPECT_FALSE(lowerGlyph->Powered());
    // The new record replaces the one already on the stone without a removal in between. It is the
    // same record that stands on the upper stone, so both glyphs now match nose 1.
    lower->AssignRecord(party[0]);
    Pass();
    EXPECT_TRUE(lowerGlyph->Powered());
    // Order matters here: the lower branch must already be lit, so that losing the upper one tests
    // whether a parent going dark wrongly darkens a stone that has another powered parent.
    upper->RemoveWumbelin();
    Pass();
    EXPECT_FALSE(upperGlyph->Powered());
    EXPECT_TRUE(meet->Powered()) << "the lower branch still delivers power";
    lower->RemoveWumbelin();
    Pass();
    EXPECT_FALSE(meet->Powered());
}

TEST_F(PowerGraph, AStoneSwitchedOnAndOffWithinOnePassReportsNothing) {
    // The second root's branch lights P from the start (made always active), so the first visit of P,
    // from the empty stone F, still finds power and lights the glyph; the second visit, once D has
    // gone dark, turns both off again. Nothing has changed by the end of the pass.
    RecordParty party({"1234", "1555"});
    RuvazUzuzNode* first = Root(9, 3);
    RuvazUzuzNode* second = Root(9, 5);
    RuvazUzuzConnectionNode* f = Stone(8, 3);
    RuvazUzuzConnectionNode* q = Stone(8, 5);
    RuvazUzuzNode* d = Plain(7, 5);
    RuvazUzuzConnectionNode* p = Stone(7, 4);
    RuvazUzuzTraitNode* glyph = Glyph(RuvazUzuzSymbols::Hair, 6, 4);
    RuvazUzuzConnectionNode* c = Stone(5, 4);
    // Two ways lead to P: first, F, P and second, Q, D, P. F and Q stay empty, so neither root can
    // keep P lit once D is dark.
    first->AddConnection(C::Horizontal, f);
    f->AddConnection(C::DiagonalRight, p);
    second->AddConnection(C::Horizontal, q);
    q->AddConnection(C::Horizontal, d);
    d->AddConnection(C::DiagonalLeft, p);
    p->AddConnection(C::Horizontal, glyph);
    glyph->AddConnection(C::Horizontal, c);
    d->SetAlwaysActive();
    // P and C both have hair 1, so the glyph lights as soon as P has power. Without this match the
    // pass would have no glyph connection to take back.
    p->AssignRecord(party[0]);
    c->AssignRecord(party[1]);
    Pass();
    EXPECT_FALSE(p->Powered());
    EXPECT_FALSE(glyph->Powered());
    EXPECT_EQ(ears.count, 0);
    EXPECT_EQ(ears.heard, std::vector<std::string>{});
}

TEST_F(PowerGraph, TheWayOutFollowsTheLastPoweredParentToTheRoot) {
    RecordParty party({"1111", "1111"});
    RuvazUzuzNode* root = Root(8, 6);
    RuvazUzuzConnectionNode* a = Stone(7, 5);
    RuvazUzuzConnectionNode* b = Stone(7, 7);
    RuvazUzuzConnectionNode* meet = Stone(6, 6);
    root->AddConnection(C::DiagonalLeft, a);
    root->AddConnection(C::DiagonalRight, b);
    a->AddConnection(C::DiagonalRight, meet);
    b->AddConnection(C::DiagonalLeft, meet);
    // One record on all three stones is enough, as there is no glyph between them to compare
    // traits.
    for (auto* s : {a, b, meet}) s->AssignRecord(party[0]);
    Pass();
    // The list leaves out the starting stone and ends with the root. Both parents are powered, and
    // B was linked to the meeting stone after A, so the way goes through B.
    EXPECT_EQ(graph.CalculateExitStones(meet), (std::vector<RuvazUzuzNode*>{b, root}));
    b->RemoveWumbelin();
    Pass();
    // With B dark the way falls back to A, the only parent still powered.
    EXPECT_EQ(graph.CalculateExitStones(meet), (std::vector<RuvazUzuzNode*>{a, root}));
    EXPECT_EQ(graph.CalculateExitStones(root), std::vector<RuvazUzuzNode*>{});
}

TEST_F(PowerGraph, ALinkInNoneOfTheThreeDirectionsChangesNeitherStone) {
    RuvazUzuzNode* root = Root(8, 0);
    RuvazUzuzConnectionNode* stone = Stone(7, 0);
    // The value 5 matches no direction. The link must be refused on both sides, since a child
    // without the matching parent, or the reverse, would leave the two stones disagreeing.
    root->AddConnection(static_cast<C>(5), stone);
    EXPECT_TRUE(root->Children().empty());
    EXPECT_TRUE(stone->Parents().empty());
    root->AddConnection(C::Horizontal, stone);
    // Exactly one child after the valid link shows that the refused one left nothing behind.
    EXPECT_EQ(root->Children(), std::vector<RuvazUzuzNode*>{stone});
    EXPECT_EQ(root->Child(C::Horizontal), stone);
}

TEST_F(PowerGraph, ChildrenComeLeftDownRight) {
    RuvazUzuzNode* root = Root(8, 6);
    RuvazUzuzNode* right = Plain(8, 7);
    RuvazUzuzNode* down = Plain(7, 6);
    RuvazUzuzNode* left = Plain(8, 5);
    // The links are added in the order right, down, left, the reverse of the expected list, so the
    // result cannot come from insertion order.
    root->AddConnection(C::DiagonalRight, right);
    root->AddConnection(C::Horizontal, down);
    root->AddConnection(C::DiagonalLeft, left);
    EXPECT_EQ(root->Children(), (std::vector<RuvazUzuzNode*>{left, down, right}));
}

TEST(RuvazUzuzPowerGraph, BuildingRefusesASecondStoneOnAPositionAndAStoneWithoutATile) {
    RuvazUzuzPlan plan;
    plan.Root({8, 0});
    RuvazUzuzGraph bare;
    // Without a tile lookup a plan builds with no tiles at all; only a lookup that returns null,
    // as in the last case, makes a missing tile an error.
    EXPECT_TRUE(bare.Build(plan).ok());
    RuvazUzuzGraph again;
    // The position is taken before Build runs, so the plan's own root is the second stone there.
    again.AddNode(std::make_unique<RuvazUzuzNode>(GridPoint(8, 0), nullptr));
    EXPECT_EQ(again.Build(plan).error, "a second stone at (8, 0)");
    RuvazUzuzGraph tiled;
    EXPECT_EQ(tiled.Build(plan, [](GridPoint) { return static_cast<RuvazUzuzTile*>(nullptr); }).error,
              "no tile at (8, 0)");
}

}  // namespace
