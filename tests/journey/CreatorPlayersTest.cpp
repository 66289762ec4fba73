// The creator without a current player: which player screens it opens, and what each outcome of them starts.
#include <nlohmann/json.hpp>

#include "core/save/UserData.h"
#include "tests/journey/CreatorFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CreatorTest;

namespace {

// Starts the isle without a current player and checks what the creator does while the player
// screens are open and after they close. The screens report their outcome through events, which
// the tests raise directly: a new player, a chosen one, the practice player or a wish to see the
// intro. Until a player is there, game time stands still and no puzzle start is recorded. The last
// cases check what is recorded on leaving, with and without a player.
struct ScreensCase {
    const char* name;
    std::vector<std::string> players;
    UserManagementMode mode;
};

class CreatorScreensTest : public CreatorTest, public ::testing::WithParamInterface<ScreensCase> {};

TEST_P(CreatorScreensTest, WithoutAPlayerTheIsleOpensThePlayerScreensWithGameTimeStopped) {
    StartGame(GetParam().players);
    ASSERT_NE(hud()._userManagement.get(), nullptr);
    EXPECT_TRUE(hud()._userManagement->gameObject()->activeSelf());
    // Exactly one screen mode may be open: a device without players asks for a new one, a device
    // with players asks for a choice.
    EXPECT_EQ(hud()._userManagement->modeStack(), std::vector<UserManagementMode>{GetParam().mode});
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_FALSE(creator().isLoggedIn());
    EXPECT_EQ(grid().CountFilledSlots(), 0);
    EXPECT_FALSE(hud().arrowEnabled());
    EXPECT_TRUE(Records(WBNLogEventType::PUZZLE_START).empty());
}

INSTANTIATE_TEST_SUITE_P(Players, CreatorScreensTest,
                         ::testing::Values(ScreensCase{"noPlayerYet", {}, UserManagementMode::SAVE_REQUIRED},
                                           ScreensCase{"playersToChooseFrom", {"Ada", "Bo"},
                                                       UserManagementMode::LOAD_REQUIRED}),
                         wbn::testing::CaseName());

// CreatePlayer stores the name and then raises newUserCreated, which the creator takes as its
// signal to close the screens, restart time and record the puzzle start. Raising it a second time
// must not start the puzzle again.
TEST_F(CreatorTest, ANewPlayerStartsTheCreatorWithTimeRunningAndArrivesOnTheIsle) {
    StartGame();
    CreatePlayer("Ada");
    EXPECT_TRUE(creator().isLoggedIn());
    EXPECT_FALSE(hud()._userManagement->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(creator().MAX_GROUP_SIZE, 16);
    ASSERT_EQ(Records(WBNLogEventType::PUZZLE_START).size(), 1u);
    EXPECT_EQ(LastRecord(WBNLogEventType::PUZZLE_START)["numCohortsDeparted"], "0");
    // Another showing of the same screens (the options' change of player) is not the creator's.
    hud()._userManagement->newUserCreated.Raise();
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_START).size(), 1u);
}

struct ChoiceCase {
    const char* name;
    // Decides the destination: with a party made before, the player goes on to the map; without
    // one, they stay on the isle.
    bool hasCreatures;  // the chosen player has made a party before
    Module expected;
};

class CreatorChoiceTest : public CreatorTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CreatorChoiceTest, AChosenPlayerGoesOnWhereTheirJourneyStands) {
    StartGame({"Ada"});
    // The event carries no name, so the player has to be current before it is raised.
    dm().SetCurrentUser("Ada", true);
    if (GetParam().hasCreatures) {
        // One saved Wumbelin is enough to count as a party; look 7 is nose 1, feet 2 and the rest
        // 0.
        std::vector<Wumbelin> party{Wumbelin::DecodeAppearance(7)};
        dm().SaveWumbelinsFromCreator(party);
    }
    hud()._userManagement->userSelected.Raise();
    RunFrames(2);
    if (GetParam().expected == Module::WumbelinIsle) {
        EXPECT_TRUE(creator().isLoggedIn());
        EXPECT_EQ(Records(WBNLogEventType::PUZZLE_START).size(), 1u);
    } else {
        // The request to load is looked for in the log, so the test does not have to wait for the
        // map itself.
        EXPECT_TRUE(logs().Contains("Loading module " + ModuleName(GetParam().expected))) << logs().Dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Players, CreatorChoiceTest,
                         ::testing::Values(ChoiceCase{"neverMadeAParty", false, Module::WumbelinIsle},
                                           ChoiceCase{"madeAPartyBefore", true, Module::Map}),
                         wbn::testing::CaseName());

// The practice player skips the creator for the map. Game time was stopped by the player screens
// and has to run again, and the player's puzzle mode must be switched to practice.
TEST_F(CreatorTest, ThePracticePlayerGoesToTheMapInPracticeMode) {
    StartGame({"Ada"});
    ASSERT_TRUE(dm().AddNewUsername(DataManager::PRACTICE_ONLY_USERNAME));
    hud()._userManagement->practiceUserSelected.Raise();
    RunFrames(2);
    EXPECT_EQ(player().currentPuzzleMode, PuzzleMode::PRACTICE);
    EXPECT_TRUE(logs().Contains("Loading module Map"));
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(CreatorTest, AskingForTheIntroPlaysItAndComesBackToTheIsle) {
    StartGame({"Ada"});
    // Set to another module first, so the check below passes just when the creator itself names
    // the isle as the place to return to.
    dm().moduleAfterIntro = Module::Map;
    hud()._userManagement->viewIntro.Raise();
    RunFrames(2);
    EXPECT_EQ(dm().moduleAfterIntro, Module::WumbelinIsle);
    EXPECT_TRUE(logs().Contains("Playing the intro movie")) << logs().Dump();
}

struct QuitCase {
    const char* name;
    bool withPlayer;
    bool appQuit;
    const char* reason;
    // The expected count as text, or "." where there is no player to count for.
    const char* departedCohorts;
};

class CreatorQuitTest : public CreatorTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(CreatorQuitTest, LeavingRecordsHowManyHaveDepartedFromTheIsle) {
    if (GetParam().withPlayer) {
        StartWithNewPlayer();
        // One cohort of sixteen is entered as departed by hand, without playing it through.
        player().cohortCounts.IncrementCohortCount(Module::WumbelinIsle, false);
        player().cohortCounts.IncrementWumbelinCount(Module::WumbelinIsle, false, 16);
    } else {
        StartGame();
    }
    creator().LogLocationQuit(GetParam().appQuit);
    const auto r = LastRecord(WBNLogEventType::PUZZLE_EXIT);
    EXPECT_EQ(r["reason"], GetParam().reason);
    EXPECT_EQ(r["numCohortsDeparted"], GetParam().departedCohorts);
    EXPECT_EQ(r["numWumbelinsDeparted"], GetParam().withPlayer ? "16" : ".");
    // Nobody stands on the grid, so a player has 0 departing; without a player the field holds "."
    // like the other counts.
    EXPECT_EQ(r["numWumbelinsDeparting"], GetParam().withPlayer ? "0" : ".");
    EXPECT_EQ(r["cohortID"], ".");
}

INSTANTIATE_TEST_SUITE_P(Leaving, CreatorQuitTest,
                         ::testing::Values(QuitCase{"mapWithPlayer", true, false, "RETURNED_TO_MAP", "1"},
                                           QuitCase{"quitWithPlayer", true, true, "QUIT_GAME", "1"},
                                           QuitCase{"quitWithoutPlayer", false, true, "QUIT_GAME", "."}),
                         wbn::testing::CaseName());

}  // namespace
