// Dovav Ozav's level set-up on its own trolls: the level table, the deal of the wishes and its
// seeding, the balancing (bounded, and ending for every level over many seeds), the liked-topping
// draw and the level 3 pit entrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/object/Random.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "puzzles/dovav_ozav/DovavOzavScenes.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "puzzles/dovav_ozav/Slot.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// A controller that has not started, with its three trolls and the spare: the level operations
// alone, without scene, machine or queue.
class DovavOzavLevelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Levels", [](Scene&) {});
        ctl = GameObject::Create("Puzzle")->AddComponent<DovavOzavController>();
        ctl->_trolls = {Troll<DovavOzavTrollRezu>("Rezu"), Troll<DovavOzavTrollZudoz>("Zudoz"),
                        Troll<DovavOzavTrollVuzove>("Vuzove")};
        ctl->_otherTroll = Troll<DovavOzavTroll>("Spare");
        // The level 3 pit shows its entrees through the scene's factory.
        RegisterDovavOzavTemplates(engine().templates());
        auto* factory = GameObject::Create("Factory")->AddComponent<DovavOzavEntreeViewFactory>();
        factory->entreeViewPrefab = DOVAV_OZAV_ENTREE_TEMPLATE;
        factory->Start();
    }
    template <typename T>
    T* Troll(const std::string& name) {
        return GameObject::Create(name, ctl->transform())->AddComponent<T>();
    }
    void Start(int level) {
        switch (level) {
            case 0: ctl->StartLevel0(); break;
            case 1: ctl->StartLevel1(); break;
            case 2: ctl->StartLevel2(); break;
            default: ctl->StartLevel3(); break;
        }
    }
    std::vector<DovavOzavTroll*> Active() { return ctl->ActiveTrolls(); }
    // Every topping bit the active trolls wish, as (kind, bit) with kind 0 pizza and 1 sundae.
    std::multiset<std::pair<int, int>> Wished() {
        std::multiset<std::pair<int, int>> out;
        for (DovavOzavTroll* t : Active())
            for (int k = 0; k < 5; ++k) {
                if (t->HasPizzaTopping(1 << k)) out.insert({0, 1 << k});
                if (k < 3 && t->HasSundaeTopping(1 << k)) out.insert({1, 1 << k});
            }
        return out;
    }
    DovavOzavController* ctl = nullptr;
};

struct LevelCase {
    int level;
    int tries, minToppings, trolls, pizza, sundae;
};

class DovavOzavLevelTable : public DovavOzavLevelTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DovavOzavLevelTable, TheLevelSetsItsLimitsItsTrollsAndTheToppingsOffered) {
    const LevelCase& c = GetParam();
    Random::InitState(5);
    Start(c.level);
    EXPECT_EQ(ctl->_triesBeforePenalty, c.tries);
    EXPECT_EQ(ctl->_minToppings, c.minToppings);
    EXPECT_EQ(ctl->_activeTrolls, c.trolls);
    EXPECT_EQ(ctl->_maxPizzaToppings, c.pizza);
    EXPECT_EQ(ctl->_maxSundaeToppings, c.sundae);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ctl->_trolls[static_cast<std::size_t>(i)]->Active(), i < c.trolls) << i;
    EXPECT_FALSE(ctl->_otherTroll->Active());  // the spare only holds toppings while they are dealt
    // Nothing is wished that the level does not offer.
    for (auto [kind, bit] : Wished()) EXPECT_LT(bit, 1 << (kind == 0 ? c.pizza : c.sundae));
}

INSTANTIATE_TEST_SUITE_P(Levels, DovavOzavLevelTable, ::testing::Values(
    LevelCase{0, 6, 2, 1, 5, -1}, LevelCase{1, 7, 3, 2, 4, 2}, LevelCase{2, 7, 3, 3, 5, 2},
    LevelCase{3, 7, 4, 3, 5, 3}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class DovavOzavBalance : public DovavOzavLevelTest, public ::testing::WithParamInterface<int> {};

// Over many deals the balancing always ends, every active troll wants something, together they want
// enough, and no topping is wished twice.
TEST_P(DovavOzavBalance, EndsWithEveryTrollWantingSomethingAndEnoughInAll) {
    const int level = GetParam();
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        Start(level);
        int total = 0;
        for (DovavOzavTroll* t : Active()) {
            EXPECT_GE(t->GetTotalToppingCount(), 1) << "seed " << seed;
            total += t->GetTotalToppingCount();
        }
        EXPECT_GE(total, ctl->_minToppings) << "seed " << seed;
        const auto wished = Wished();
        EXPECT_EQ(static_cast<int>(wished.size()), total) << "seed " << seed;
        const std::set<std::pair<int, int>> distinct(wished.begin(), wished.end());
        EXPECT_EQ(distinct.size(), wished.size()) << "seed " << seed;
        if (level == 3) {
            EXPECT_EQ(total, 8) << "seed " << seed;  // nobody holds a spare topping
        }
        if (level == 0) {
            EXPECT_LE(total, 5);
            EXPECT_EQ(Active()[0]->GetSundaeToppingCount(), 0);
        }
    }
    EXPECT_FALSE(logs().Contains("could not balance"));
}

INSTANTIATE_TEST_SUITE_P(Levels, DovavOzavBalance, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(DovavOzavLevelTest, BalancingThatCanMoveNothingGivesUpWithAWarning) {
    // Nobody holds a topping: no pass can ever move one.
    ctl->_activeTrolls = 2;
    ctl->_minToppings = 3;
    ctl->_maxPizzaToppings = 4;
    ctl->_maxSundaeToppings = 2;
    for (DovavOzavTroll* t : Active()) t->Active(true);
    ctl->_otherTroll->Active(true);
    ctl->BalanceToppings();
    EXPECT_TRUE(logs().Contains(LogType::Warning, "could not balance"));
    EXPECT_FALSE(ctl->_otherTroll->Active());
}

TEST_F(DovavOzavLevelTest, BalancingMovesNothingWhenEveryTrollAlreadyWantsEnough) {
    ctl->_activeTrolls = 2;
    ctl->_minToppings = 3;
    ctl->_maxPizzaToppings = 4;
    for (DovavOzavTroll* t : Active()) t->Active(true);
    Active()[0]->AddPizzaTopping(PINEAPPLE);
    Active()[1]->AddPizzaTopping(PEPPER);
    Active()[1]->AddPizzaTopping(MUSHROOM);
    ctl->_otherTroll->Active(true);
    ctl->_otherTroll->AddPizzaTopping(PEPPERONI);
    ctl->BalanceToppings();
    EXPECT_EQ(Active()[0]->PreferedEntree()->pizzaToppingsFlags, PINEAPPLE);
    EXPECT_EQ(Active()[1]->PreferedEntree()->pizzaToppingsFlags, PEPPER | MUSHROOM);
}

TEST_F(DovavOzavLevelTest, ABalancingMoveTakesTheLowestBitAndAsksTheSpareFirst) {
    ctl->_activeTrolls = 1;
    ctl->_minToppings = 2;
    ctl->_maxPizzaToppings = 5;
    Active()[0]->Active(true);
    ctl->_otherTroll->Active(true);
    for (int bit : {PEPPER, MUSHROOM, CHEESE}) ctl->_otherTroll->AddPizzaTopping(bit);
    ctl->BalanceToppings();  // level 0 balancing moves pizza bits only
    EXPECT_EQ(Active()[0]->PreferedEntree()->pizzaToppingsFlags, PEPPER | MUSHROOM);
}

// The two deals of a level each draw from a generator seeded from the game's own one: the same game
// seed deals the same wishes, and the sundae deal does not repeat the pizza deal's holders.
TEST_F(DovavOzavLevelTest, TheDealsFollowTheGameSeedAndDrawApart) {
    auto holdersOfFirstBits = [this] {
        std::vector<int> out;  // for bits 1 and 2 of each kind: the holder's index (3 for the spare)
        for (int kind = 0; kind < 2; ++kind)
            for (int bit : {1, 2}) {
                int holder = 3;
                for (int i = 0; i < 3; ++i) {
                    DovavOzavTroll* t = ctl->_trolls[static_cast<std::size_t>(i)].get();
                    if (kind == 0 ? t->HasPizzaTopping(bit) : t->HasSundaeTopping(bit)) holder = i;
                }
                out.push_back(holder);
            }
        return out;
    };
    int differing = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        ctl->ActivateTrolls(3);
        ctl->AddPizzaToppings(5);
        ctl->AddSundaeToppings(2);
        const auto first = holdersOfFirstBits();
        Random::InitState(seed);
        ctl->ActivateTrolls(3);
        ctl->AddPizzaToppings(5);
        ctl->AddSundaeToppings(2);
        EXPECT_EQ(holdersOfFirstBits(), first) << "seed " << seed;
        if (first[0] != first[2] || first[1] != first[3]) ++differing;
    }
    EXPECT_GT(differing, 0);
}

TEST_F(DovavOzavLevelTest, ALikedToppingIsAlwaysOneOfTheWishAndNoneForAnEmptyWish) {
    DovavOzavTroll* rezu = ctl->_trolls[0].get();
    rezu->Active(true);
    EXPECT_FALSE(rezu->GetRandomLikedTopping());
    rezu->AddPizzaTopping(MUSHROOM);
    rezu->AddSundaeTopping(FUDGE);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(*rezu->GetRandomLikedTopping());
    EXPECT_EQ(drawn, (std::set<int>{MUSHROOM, -FUDGE}));
    rezu->Active(false);
    EXPECT_FALSE(rezu->GetRandomLikedTopping());
}

TEST_F(DovavOzavLevelTest, TheLevel3PitHoldsFourDistinctPairsThatEveryTrollDislikes) {
    auto* machine = GameObject::Create("Machine")->AddComponent<DovavOzavEntreeMachineController>();
    ctl->_entreeMachineController = machine;
    auto* pit = GameObject::Create("Pit")->AddComponent<SlotController>();
    for (int i = 0; i < 8; ++i) pit->slots.emplace_back(GameObject::Create("Slot", pit->transform())->AddComponent<Slot>());
    ctl->rejectGroup = pit;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        machine->_previousEntrees.clear();
        Random::InitState(seed);
        ctl->StartLevel3();
        const std::vector<std::string>& codes = machine->_previousEntrees;
        ASSERT_EQ(codes.size(), 4u) << "seed " << seed;
        EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 4u) << "seed " << seed;
        for (const std::string& code : codes) {
            EXPECT_EQ(std::count(code.begin(), code.end(), '1'), 2) << code;
            DovavOzavEntree e;
            for (int k = 0; k < 8; ++k)
                if (code[static_cast<std::size_t>(k)] == '1') {
                    if (k < 5)
                        e.AddPizzaTopping(1 << k);
                    else
                        e.AddSundaeTopping(1 << (k - 5));
                }
            for (DovavOzavTroll* t : Active()) EXPECT_TRUE(DovavOzavEntree::IsWrong(*t->PreferedEntree(), e)) << code;
        }
    }
    EXPECT_EQ(pit->CountFilledSlots(), 8);  // the views lie in the pit, four at a time
    EXPECT_EQ(machine->PreviousEntrees().size(), 4u * 8 + 3);
}

}  // namespace
