// The game-state service: players, settings, saving and lookups.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/content/GameStringKeys.h"
#include "core/save/SaveStore.h"
#include "platform/store/KeyValueStore.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/object/Time.h"
#include "shell/DialogBoxController.h"
#include "shell/MessagePanel.h"
#include "core/save/UserData.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// These tests drive the game-state service and compare what it holds in memory with what reaches
// the key-value store. SetUp starts the game without a player, so each test adds the ones it
// needs. Whether something was saved is read from the store's flush count, always as a difference
// from a count taken just before. Saved games lie under "user_" plus the player's name, which lets
// tests plant, inspect or look for them behind the service's back. The last tests make the store
// report bad health and check what the player is told.
class DataManagerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartGame();
    }
    KeyValueStore& kv() { return KeyValueStore::Current(); }
};

TEST_F(DataManagerTest, BeforeAnyPlayerTextsAreEnglishAndTheNameIsTestUser) {
    EXPECT_EQ(dm().CurrentUserName(), "TestUser");
    EXPECT_EQ(dm().CurrentUserData(), nullptr);
    EXPECT_EQ(dm().GetGameString("OK_Btn"), "OK");
    // An unknown key gives an empty text, not the key itself or an error.
    EXPECT_EQ(dm().GetGameString("No_Such_Key_Anywhere"), "");
}

TEST_F(DataManagerTest, AddingAListedNameIsRefusedAndKeepsTheCurrentPlayer) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    UserData* ann = dm().CurrentUserData();
    EXPECT_FALSE(dm().AddNewUsername("Ann"));
    // The pointer itself is compared: a refused name must not even reload the current player's
    // data.
    EXPECT_EQ(dm().CurrentUserData(), ann);
    EXPECT_TRUE(dm().AddNewUsername("ann"));  // names are compared exactly
    EXPECT_EQ(dm().GetUserNames(), (std::vector<std::string>{"Ann", "ann"}));
}

TEST_F(DataManagerTest, ThePracticeOnlyPlayerIsNeverListed) {
    ASSERT_TRUE(dm().AddNewUsername("Bo"));
    ASSERT_TRUE(dm().AddNewUsername(DataManager::PRACTICE_ONLY_USERNAME));
    EXPECT_TRUE(dm().IsPracticeOnlyUser());
    EXPECT_EQ(dm().GetUserNames(), (std::vector<std::string>{"Bo"}));
    dm().DeleteAllUserData();
    // GetUserNames leaves the practice name out, so the underlying list is asked. Deleting all
    // players must not remove it from there.
    EXPECT_TRUE(dm().userNames().ContainsName(DataManager::PRACTICE_ONLY_USERNAME));
}

TEST_F(DataManagerTest, SavedGameRoundTripsThroughTheStoreAndSavesFlush) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    auto& mem = store();
    // Adding the player may already have flushed, so only the difference counts.
    const int flushes = mem.flushCount;
    dm().CurrentUserData()->currentFreeplayLevel = 2;
    dm().SaveCurrentUserData();
    EXPECT_EQ(mem.flushCount, flushes + 1);
    // With false the saved game is read back, so the level of 2 seen next has been through the
    // store.
    dm().SetCurrentUser("Ann", false);
    EXPECT_EQ(dm().CurrentUserData()->currentFreeplayLevel, 2);
    dm().SetCurrentUser("Ann", true);  // a new player of that name starts afresh
    EXPECT_EQ(dm().CurrentUserData()->currentFreeplayLevel, 0);
}

TEST_F(DataManagerTest, SoundSettingsSaveOnlyOnAChangeButAlwaysApplyToTheMixer) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    auto& mem = store();
    int flushes = mem.flushCount;
    // Puts the mixer out of step with the setting on purpose: effects are muted although the
    // player has them on.
    ClipSoundManager::Instance().SetEffectsMuted(true);
    dm().SetSFX(true);  // already on
    EXPECT_EQ(mem.flushCount, flushes);
    // Nothing changed in the setting, so nothing was saved, yet the mixer was still brought back
    // into line.
    EXPECT_FALSE(ClipSoundManager::Instance().effectsMuted());
    dm().SetMusic(false);
    EXPECT_EQ(mem.flushCount, flushes + 1);
    EXPECT_TRUE(ClipSoundManager::Instance().musicMuted());
}

TEST_F(DataManagerTest, PracticeModeEmptiesTheTravellingPartyAndSaves) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    dm().CurrentUserData()->currentParty.AddToParty(3);
    const int flushes = store().flushCount;
    dm().CurrentPuzzleMode(PuzzleMode::PRACTICE);
    EXPECT_TRUE(dm().CurrentUserData()->currentParty.IDs().empty());
    // Emptying the party and changing the mode together cost a single save.
    EXPECT_EQ(store().flushCount, flushes + 1);
    dm().CurrentPuzzleLevel(2);
    EXPECT_EQ(dm().CurrentPuzzleLevel(), 2);
}

TEST_F(DataManagerTest, JourneyLevelComesFromThePathAndCannotBeSet) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    // A path of -1 stands for no path chosen and gives level 0, whatever is set below.
    dm().CurrentUserData()->currentPath = -1;
    dm().CurrentPuzzleLevel(3);
    EXPECT_EQ(dm().CurrentPuzzleLevel(), 0);
    // The refused level must not end up in the free-play level either, where it would surface
    // later in practice mode.
    EXPECT_EQ(dm().CurrentUserData()->currentFreeplayLevel, 0);
}

TEST_F(DataManagerTest, DeletingTheCurrentPlayerClearsItSoNoSaveWritesItBack) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    dm().SaveCurrentUserData();
    // Makes sure there was a saved game to delete; without this the checks at the end would pass
    // for nothing.
    ASSERT_TRUE(kv().HasKey("user_Ann"));
    dm().DeleteUserData("Ann");
    EXPECT_EQ(dm().CurrentUserData(), nullptr);
    EXPECT_EQ(dm().CurrentUserName(), "TestUser");
    dm().SaveCurrentUserData();
    // Losing the focus normally saves the current player, so it is tried as a second way by which
    // the deleted game could return.
    engine().SendApplicationFocus(false);
    RunFrames(2);
    EXPECT_FALSE(kv().HasKey("user_Ann"));
    // The name falls back to "TestUser" when there is no player, and nothing may be saved under
    // that either.
    EXPECT_FALSE(kv().HasKey("user_TestUser"));
}

TEST_F(DataManagerTest, AnUnreadableSavedGameIsKeptAsideAndThePlayerGoesOn) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    // Spaces and the exclamation mark are outside the base64 alphabet, so this cannot be decoded
    // as a saved game.
    kv().SetString("user_Ann", "not base64 at all!");
    dm().SetCurrentUser("Ann", false);
    ASSERT_NE(dm().CurrentUserData(), nullptr);
    EXPECT_EQ(kv().GetString("user_Ann.unreadable"), "not base64 at all!");
    EXPECT_TRUE(logs().Contains("Ann"));
    dm().SaveCurrentUserData();
    // A later ordinary save must leave the copy alone, since it is the only trace of the old game.
    EXPECT_EQ(kv().GetString("user_Ann.unreadable"), "not base64 at all!");
}

TEST_F(DataManagerTest, FocusLossPauseAndQuitSaveThePlayersGame) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    int flushes = store().flushCount;
    engine().SendApplicationFocus(false);
    // No frame has run since the signal, so the save is complete when the call returns. That
    // matters most for quitting, where no further frame may come.
    EXPECT_EQ(store().flushCount, flushes + 1);
    engine().SendApplicationPause(true);
    EXPECT_EQ(store().flushCount, flushes + 2);
    engine().SendApplicationQuit();
    EXPECT_EQ(store().flushCount, flushes + 3);
    EXPECT_TRUE(kv().HasKey("user_Ann"));
}

TEST_F(DataManagerTest, CaptionsToggleSavesOnlyOnAChange) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    const int flushes = store().flushCount;
    dm().SetCaptions(false);  // already off
    EXPECT_EQ(store().flushCount, flushes);
    dm().SetCaptions(true);
    EXPECT_EQ(store().flushCount, flushes + 1);
    EXPECT_TRUE(dm().CurrentUserData()->captions);
}

}  // namespace

namespace {

TEST_F(DataManagerTest, ANewPlayerNamedLikeALostSavedGameKeepsThatGameAside) {
    // Written straight to the store, so "Cy" has a saved game but is not in the list of names, and
    // adding the name is accepted.
    kv().SetString("user_Cy", "old saved game");
    ASSERT_TRUE(dm().AddNewUsername("Cy"));
    dm().SaveCurrentUserData();
    // The old game is moved under its own key before the new player's first save can overwrite it.
    EXPECT_EQ(kv().GetString("user_Cy.unreadable"), "old saved game");
    EXPECT_NE(kv().GetString("user_Cy"), "old saved game");
}

}  // namespace

namespace {

TEST_F(DataManagerTest, ASaveTheStoreDoesNotKeepIsReportedAndThePlayerIsToldOnce) {
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    // Shows that saving works while the store is healthy, so the failure below comes from the
    // health set there.
    EXPECT_TRUE(dm().SaveCurrentUserData());
    DialogBoxController* dialog = hud()._dialogBox.get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->gameObject()->activeSelf());

    store().SetHealth({StoreHealth::State::NotKept, "the settings store cannot be written: disk full"});
    EXPECT_FALSE(dm().SaveCurrentUserData());
    ASSERT_TRUE(dialog->gameObject()->activeSelf()) << "the player is not told in the game's own dialog";
    EXPECT_NE(dialog->_messageText->text.find(dm().GetGameString(GameStringKeys::Save_Problem_Title)), std::string::npos);
    EXPECT_NE(dialog->_messageText->text.find(dm().GetGameString(GameStringKeys::Save_Problem)), std::string::npos);
    // The shell has a second way to show messages, and the player must not be told twice.
    EXPECT_FALSE(shell()._messagePanel->gameObject()->activeSelf());
    // The store's own reason goes to the log for whoever looks into it; the dialog carries the
    // game's texts.
    EXPECT_TRUE(logs().Contains(LogType::Error, "disk full"));

    dialog->OnButtonClicked(dialog->_buttons[0].get());
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(dm().SaveCurrentUserData());
    // Flips the setting because SetSFX saves only on a change; setting the same value would not
    // try to save at all.
    dm().SetSFX(!dm().CurrentUserData()->sfx);
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "told once per run, not at every save";
}

// A second game on one data folder says so at once, in the game's own dialog with one button, and
// nothing else starts (not the story, which would hide it) until the player has pressed it.
TEST_F(ShellTest, AGameStartedWhileAnotherHoldsTheSavedGamesSaysSoAtOnce) {
    store().SetHealth({StoreHealth::State::InUseByAnotherGame, "the data folder is in use by another game"});
    ASSERT_TRUE(StartGameUntilTold()) << "nothing was said";  // a first run: the story is due
    // One more second of frames gives the story a chance to start wrongly behind the dialog.
    RunFrames(30);
    DialogBoxController* dialog = hud()._dialogBox.get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->gameObject()->activeSelf()) << "the player is not told at once in the game's own dialog";
    EXPECT_NE(dialog->_messageText->text.find(dm().GetGameString(GameStringKeys::Save_Problem_Other_Game)),
              std::string::npos);
    EXPECT_TRUE(dialog->_buttons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->_buttons[1]->gameObject()->activeSelf());
    EXPECT_FALSE(shell()._messagePanel->gameObject()->activeSelf());
    EXPECT_FALSE(logs().Contains("Playing the intro movie")) << "the story started over the message";
    // Game time stands still while the dialog waits for the player.
    EXPECT_EQ(Time::timeScale, 0);
    dialog->OnButtonClicked(dialog->_buttons[0].get());
    ASSERT_TRUE(RunUntil([this] { return logs().Contains("Playing the intro movie"); }, 60));
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

}  // namespace
