// The developer's start straight into one module: practice player, mode, level, seeding, and
// that without developer content the game starts as usual; the developer player every developer
// start plays as, and the new registered creatures they make.
#include <gtest/gtest.h>

#include <set>

#include "ShellFixture.h"
#include "core/records/Wumbelin.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "core/util/ListEx.h"
#include "platform/object/Random.h"
#include "shell/DeveloperPlayer.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// Runs the shell's developer start by writing the static ShellOptions, starting the game and then
// reading the shell, the data manager and the log. The options are set before StartGame, and a
// later StartDeveloperModule runs the start again in the same game with whatever the options hold
// by then. Because the options outlive a test, SetUp keeps copies and TearDown puts them back. The
// remaining tests call UseDeveloperPlayer and NewRegisteredParty directly and check what they
// leave in the player's record and the store.
class DeveloperStartTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Copied after the base SetUp, so TearDown restores the values as the base left them, and
        // does so before the base takes the shell down.
        savedStart_ = ShellOptions::developerStart;
        savedDebug_ = ShellOptions::debugContent;
        savedParty_ = ShellOptions::developerParty;
    }
    void TearDown() override {
        ShellOptions::developerStart = savedStart_;
        ShellOptions::debugContent = savedDebug_;
        ShellOptions::developerParty = savedParty_;
        ShellTest::TearDown();
    }

private:
    DeveloperStart savedStart_;
    bool savedDebug_ = true;
    std::vector<int> savedParty_;
};

TEST_F(DeveloperStartTest, OpensTheModuleInPracticeModeAtTheLevelWithAFreshPracticePlayer) {
    ShellOptions::developerStart = {Module::Ferryboat, 2, 7u};
    StartGame();
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::Ferryboat);
    EXPECT_EQ(dm().CurrentUserName(), DataManager::PRACTICE_ONLY_USERNAME);
    EXPECT_EQ(dm().CurrentPuzzleMode(), PuzzleMode::PRACTICE);
    EXPECT_EQ(dm().CurrentPuzzleLevel(), 2);
    EXPECT_TRUE(dm().GetUserNames().empty());  // the practice player is never listed
    EXPECT_TRUE(logs().Contains("Starting in module Ferryboat at level 2 in practice mode (seed 7)"));
    EXPECT_FALSE(logs().Contains("Playing the intro movie"));
    EXPECT_EQ(dm().GetWumbelinsForPuzzle(16, 0).size(), 16u);
}

TEST_F(DeveloperStartTest, AGivenPracticePartyIsThePartyEveryPracticePuzzleGetsInItsOrder) {
    ShellOptions::developerStart = {Module::Map, 1, 3u};
    // The expected strings fit four base-5 digits, each shown one higher: 0 is 0000 and gives
    // 1111, 624 is 4444 and gives 5555, 7 is 0012 and gives 1123. The repeated 0 puts two
    // look-alikes in the party.
    ShellOptions::developerParty = {0, 624, 0, 7};
    StartGame();
    const auto party = dm().GetWumbelinsForPuzzle(16, 0);
    ASSERT_EQ(party.size(), 4u) << "the given party, not 16";
    EXPECT_EQ(party[0]->ToTraceHavenString(), "1111");
    EXPECT_EQ(party[1]->ToTraceHavenString(), "5555");
    EXPECT_EQ(party[2]->ToTraceHavenString(), "1111");
    EXPECT_EQ(party[3]->ToTraceHavenString(), "1123");
    EXPECT_NE(party[0], party[2]) << "look-alikes are two creatures";
    // A start without one gets random creatures again.
    ShellOptions::developerParty.clear();
    ASSERT_TRUE(shell().StartDeveloperModule());
    EXPECT_EQ(dm().GetWumbelinsForPuzzle(16, 0).size(), 16u);
}

TEST_F(DeveloperStartTest, ThePracticePlayerStartsAfreshEveryTime) {
    ShellOptions::developerStart = {Module::Map, 1, 3u};
    StartGame();
    dm().CurrentUserData()->visitedModules.IncrementModuleVisitCount(Module::Toads, 1, PuzzleMode::PRACTICE);
    // Saved, so that the next start has a stored visit to throw away; the count of 0 below then
    // means a reset and not merely a lost change in memory.
    dm().SaveCurrentUserData();
    ASSERT_TRUE(shell().StartDeveloperModule());
    EXPECT_EQ(dm().CurrentUserData()->visitedModules.CountTotalVisits(Module::Toads), 0);
}

TEST_F(DeveloperStartTest, TheSameSeedRepeatsEveryRandomDrawAndAnotherChangesThem) {
    ShellOptions::developerStart = {Module::Map, 0, 12345u};
    StartGame();
    // The draws each start leaves for the module: the engine's and the lists' generators.
    auto drawsAfterStart = [this] {
        // EXPECT rather than ASSERT, since a fatal assertion returns void and this lambda returns
        // the draws.
        EXPECT_TRUE(shell().StartDeveloperModule());
        std::vector<int> draws;
        // Drawn before any wait for the load, so that nothing running in those frames can use up
        // numbers first. The wide range makes eight equal draws by chance practically impossible.
        for (int i = 0; i < 4; ++i) draws.push_back(Random::Range(0, 1 << 30));
        for (int i = 0; i < 4; ++i) draws.push_back(ListEx::rnd().Range(0, 1 << 30));
        // Lets the load finish, so the next call does not start a module while this one is still
        // coming in.
        EXPECT_TRUE(RunUntil([this] { return !shell().ModuleIsLoading(); }, 100));
        return draws;
    };
    const auto first = drawsAfterStart();
    EXPECT_EQ(drawsAfterStart(), first);
    ShellOptions::developerStart.seed = 54321u;
    EXPECT_NE(drawsAfterStart(), first);
}

TEST_F(DeveloperStartTest, WithoutDeveloperContentTheGameStartsAsUsual) {
    ShellOptions::debugContent = false;
    ShellOptions::developerStart = {Module::Toads, 1, 1u};
    StartGame();
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::WumbelinIsle);
    EXPECT_EQ(dm().CurrentUserData(), nullptr);
    EXPECT_TRUE(logs().Contains("needs developer content; the game starts as usual"));
}

struct DeveloperPlayerCase {
    const char* name;
    bool afresh;
    // Journey visits to Toads expected after the second call: the one recorded visit stays when
    // the player is kept (1) and is gone when started afresh (0).
    int visitsKept;
};

class DeveloperPlayerTest : public DeveloperStartTest, public ::testing::WithParamInterface<DeveloperPlayerCase> {};

TEST_P(DeveloperPlayerTest, IsThePracticePlayerKeptAsLeftUnlessAfreshAndNoRealPlayerIsTouched) {
    StartGame();
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    dm().SaveCurrentUserData();
    // The raw stored text, compared again at the end, so that any change to Ann's record shows,
    // whichever field it touches.
    const std::string ann = store().GetString(SaveStore::UserKey("Ann"));
    UserData* first = UseDeveloperPlayer(dm(), PuzzleMode::PRACTICE, true);
    ASSERT_NE(first, nullptr);
    // Counted under JOURNEY although the player is in practice mode, because the check below reads
    // the journey count.
    first->visitedModules.IncrementModuleVisitCount(Module::Toads, 0, PuzzleMode::JOURNEY);
    dm().SaveCurrentUserData();

    UserData* again = UseDeveloperPlayer(dm(), PuzzleMode::JOURNEY, GetParam().afresh);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(dm().CurrentUserName(), DataManager::PRACTICE_ONLY_USERNAME);
    EXPECT_EQ(dm().CurrentPuzzleMode(), PuzzleMode::JOURNEY);
    EXPECT_EQ(again->visitedModules.CountVisitsJourneyMode(Module::Toads), GetParam().visitsKept);
    EXPECT_EQ(dm().GetUserNames(), std::vector<std::string>{"Ann"});
    // Without this, two reads of a missing record could match and the comparison below would prove
    // nothing.
    EXPECT_FALSE(ann.empty());
    EXPECT_EQ(store().GetString(SaveStore::UserKey("Ann")), ann);
}

INSTANTIATE_TEST_SUITE_P(Starts, DeveloperPlayerTest,
                         ::testing::Values(DeveloperPlayerCase{"Kept", false, 1}, DeveloperPlayerCase{"Afresh", true, 0}),
                         wbn::testing::CaseName());

TEST_F(DeveloperStartTest, NewRegisteredCreaturesAreRegisteredNamedAndLookAlikeNone) {
    StartGame();
    UserData* player = UseDeveloperPlayer(dm(), PuzzleMode::JOURNEY, true);
    ASSERT_NE(player, nullptr);
    const TravelParty party = NewRegisteredParty(*player, 16);
    ASSERT_EQ(party.CountParty(), 16);
    // A set drops equal codes, so it reaches 16 only if no two of the creatures look alike.
    std::set<int> looks;
    for (int id : party.IDs()) {
        const Wumbelin* w = player->createdWumbelins.GetWumbelinByID(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_GE(w->name_id(), 0) << id;
        looks.insert(Wumbelin::EncodeAppearance(*w));
    }
    EXPECT_EQ(looks.size(), 16u);
    EXPECT_EQ(player->createdWumbelins.CountWumbelins(), 16);
}

}  // namespace
