// A game started on a store file in trouble. A damaged one: every player is listed, every
// saved game that could be read plays on, nothing rescued is wiped, and the player is told
// once. One on a full disk: its players and saved games are read, and the player is told
// once that the game is not being saved.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "ShellFixture.h"
#include "core/content/GameStringKeys.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "shell/MessagePanel.h"
#include "tests/platform/FileBytes.h"
#include "tests/platform/FullDisk.h"
#include "tests/platform/StorePages.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// Runs the shell's start against a settings store that has lost a page of its file or cannot be
// written, and checks what is read, told and saved. Three tests write a real SQLite file with
// MakeStore; two of them zero one table leaf with DamageLeaf and open the result through
// OpenAsTheGame. The key set DamageLeaf returns then decides what is expected of each player. The
// full-disk test opens the file itself under a FullDisk guard, and the last test sets both
// troubles directly on the fixture's store.
constexpr int kPlayers = 40;

std::string Name(int i) { return "Player " + std::to_string(i); }

// Player i has registered (i + 1) * 25 creatures, so that the saved games differ in size.
UserData Record(int i) {
    UserData u;
    for (int k = 0; k < (i + 1) * 25; ++k) {
        Wumbelin w = Wumbelin::DecodeAppearance(k % Wumbelin::APPEARANCE_COUNT);
        // Both indices wrap, as the largest record, player 39's, holds 40 * 25 = 1000 creatures: k
        // = 999 gives name id 199.
        w.name_id(k % 400);
        u.createdWumbelins.AddNewWumbelin(w);
    }
    return u;
}

class StoreAtStart : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        path = dataDir() + "/settings.db";
    }
    void TearDown() override {
        // The naming is set on the class, not on one store, so it is cleared here to keep it from
        // reaching the next test.
        SqliteKeyValueStore::SetKeysNamedBy(nullptr);
        ShellTest::TearDown();
    }

    // The store of 40 players an older game left, which wrote the version stamp at every start
    // (each write of a key a new last row of the table).
    void MakeStore() {
        auto s = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(s);
        UserNames names;
        names.havePlayedIntro = true;
        for (int i = 0; i < kPlayers; ++i) {
            // Writes the stamp with players 0, 8, 16, 24 and 32, so its row moves along among the
            // saved games.
            if (i % 8 == 0) s->SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
            names.AddName(Name(i));
            SaveStore::SaveUserNames(*s, names);
            UserData record = Record(i);
            SaveStore::WriteRecord(*s, SaveStore::UserKey(Name(i)), record);
            ASSERT_TRUE(s->Flush());
        }
        for (int start = 0; start < 3; ++start) {  // later starts, each with a few saves
            s->SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
            // Start 0 rewrites players 0, 9, 18, 27 and 36; starts 1 and 2 begin one player later
            // each. The creature counts stay the same and only the rows move. The ten records of
            // the first two starts end up between the name list and the last stamp, which helps
            // those two land on different leaves, as the tests need.
            for (int i = start; i < kPlayers; i += 9) {
                UserData record = Record(i);
                SaveStore::WriteRecord(*s, SaveStore::UserKey(Name(i)), record);
                ASSERT_TRUE(s->Flush());
            }
        }
    }

    // The keys on the table leaf of the store file that `pick` chooses, after zeroing it.
    std::set<std::string> DamageLeaf(const std::function<bool(const std::set<std::string>&)>& pick) {
        // MakeStore's handle is local, so it is gone by the time the bytes are read here.
        const std::string bytes = wbn::testing::ReadBytes(path);
        std::map<std::int64_t, std::string> keyOfRow;
        {
            // The leaves list row ids, not keys, so SQLite is asked which key each row holds while
            // the file is still whole.
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT rowid, key FROM prefs", -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                keyOfRow[sqlite3_column_int64(st, 0)] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            sqlite3_finalize(st);
            sqlite3_close(db);
        }
        const auto leaves = wbn::testing::LeavesOf(bytes, wbn::testing::RootPageOf(path, "prefs"));
        // Starts at the middle leaf and wraps round, trying each once: with 7 leaves the order is
        // 3, 4, 5, 6, 0, 1, 2. The first one that pick accepts is zeroed.
        for (size_t n = leaves.size() / 2, tried = 0; tried < leaves.size(); ++tried, n = (n + 1) % leaves.size()) {
            std::set<std::string> keys;
            for (auto rowid : leaves[n].rowids) keys.insert(keyOfRow[rowid]);
            if (!pick(keys)) continue;
            wbn::testing::WriteBytes(path, wbn::testing::WithPageZeroed(bytes, leaves[n].number));
            return keys;
        }
        // ADD_FAILURE is used because the ASSERT macros need a void function. The test goes on, so
        // callers check the returned set themselves.
        ADD_FAILURE() << "no leaf page holds what the test needs";
        return {};
    }

    // Opens the damaged file as the game does and makes it the game's store.
    void OpenAsTheGame() {
        // The naming has to be in place before Open, because Open itself deals with the damage:
        // movedAsidePath is already filled when it returns.
        SaveStore::NameSavedGamesForRescues();
        auto s = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(s);
        ASSERT_FALSE(s->movedAsidePath().empty()) << "the damage is found";
        KeyValueStore::SetCurrent(s);
    }

    std::string path;  // the store file in the test's data folder
};

TEST_F(StoreAtStart, EveryPlayerIsListedAndEverySavedGameThatCouldBeReadPlaysOn) {
    MakeStore();
    const auto lost = DamageLeaf([](const std::set<std::string>& keys) {
        // Only a leaf with saved games alone will do, so that each lost key stands for one player
        // and the name list survives.
        return !keys.empty() && !keys.count(SaveStore::USERNAMES_KEY) && !keys.count(SaveStore::SAVE_VERSION_KEY);
    });
    ASSERT_FALSE(lost.empty());
    OpenAsTheGame();
    ASSERT_TRUE(StartGameUntilTold()) << logs().Dump();

    EXPECT_FALSE(logs().Contains("Deleting save data"));
    ASSERT_EQ(dm().GetUserNames().size(), static_cast<size_t>(kPlayers)) << logs().Dump();
    int back = 0;
    for (int i = 0; i < kPlayers; ++i) {
        dm().SetCurrentUser(Name(i), false);
        ASSERT_NE(dm().CurrentUserData(), nullptr);
        const int creatures = dm().CurrentUserData()->createdWumbelins.CountWumbelins();
        if (lost.count(SaveStore::UserKey(Name(i)))) {
            EXPECT_EQ(creatures, 0) << Name(i) << " starts again";
        } else {
            EXPECT_EQ(creatures, (i + 1) * 25) << Name(i);
            ++back;
        }
    }
    EXPECT_EQ(back, kPlayers - static_cast<int>(lost.size()));

    ASSERT_TRUE(NoticeShown());
    EXPECT_TRUE(NoticeSays(GameStringKeys::Save_Lost_Title)) << Notice()._messageText->text;
    EXPECT_TRUE(NoticeSays(GameStringKeys::Save_Lost)) << Notice()._messageText->text;
    EXPECT_FALSE(dm().GetGameString(GameStringKeys::Save_Lost).empty());
    // The store held 40 records, the name list and the stamp, 42 values: with 3 keys lost, 37
    // players come back and the log must speak of 39.
    EXPECT_TRUE(logs().Contains(LogType::Error, "the " + std::to_string(kPlayers + 2 - lost.size()) +
                                                    " values that could be read were kept"))
        << logs().Dump();
    AnswerNotice();
    RunFrames(3);
    dm().SaveCurrentUserData();
    EXPECT_FALSE(NoticeShown()) << "told once";
}

TEST_F(StoreAtStart, AStoreWhoseVersionStampWasLostIsKeptAsItIs) {
    MakeStore();
    const auto lost = DamageLeaf([](const std::set<std::string>& keys) {
        // The opposite choice: the stamp goes while the name list stays, so the start meets
        // players without a version.
        return keys.count(SaveStore::SAVE_VERSION_KEY) && !keys.count(SaveStore::USERNAMES_KEY);
    });
    ASSERT_TRUE(lost.count(SaveStore::SAVE_VERSION_KEY));
    OpenAsTheGame();
    ASSERT_TRUE(StartGameUntilTold()) << logs().Dump();
    AnswerNotice();

    EXPECT_FALSE(logs().Contains("Deleting save data"));
    EXPECT_TRUE(logs().Contains(LogType::Warning, "its version stamp could not be read")) << logs().Dump();
    EXPECT_EQ(dm().GetUserNames().size(), static_cast<size_t>(kPlayers));
    for (int i = 0; i < kPlayers; ++i)
        EXPECT_EQ(KeyValueStore::Current().HasKey(SaveStore::UserKey(Name(i))), !lost.count(SaveStore::UserKey(Name(i))))
            << Name(i);
    // The stamp was on the zeroed leaf, so finding the current number here means that it was
    // written again after the damage.
    EXPECT_FLOAT_EQ(KeyValueStore::Current().GetFloat(SaveStore::SAVE_VERSION_KEY), SaveStore::SAVE_VERSION_NUMBER);
}

TEST_F(StoreAtStart, OnAFullDiskThePlayersAreReadAndToldOnceThatTheGameIsNotBeingSaved) {
    MakeStore();
    // Declared outside the block, so the same open store outlives the full disk and is used again
    // once there is room.
    std::shared_ptr<SqliteKeyValueStore> s;
    {
        wbn::testing::FullDisk full;
        s = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(s) << logs().Dump();
        KeyValueStore::SetCurrent(s);
        ASSERT_TRUE(StartGameUntilTold()) << logs().Dump();
        ASSERT_EQ(dm().GetUserNames().size(), static_cast<size_t>(kPlayers)) << logs().Dump();
        dm().SetCurrentUser(Name(7), false);
        EXPECT_EQ(dm().CurrentUserData()->createdWumbelins.CountWumbelins(), 8 * 25);
        ASSERT_TRUE(NoticeShown());
        EXPECT_TRUE(NoticeSays(GameStringKeys::Save_Problem_Title)) << Notice()._messageText->text;
        EXPECT_TRUE(NoticeSays(GameStringKeys::Save_Problem)) << Notice()._messageText->text;
        AnswerNotice();
        dm().CurrentUserData()->currentFreeplayLevel = 3;
        EXPECT_FALSE(dm().SaveCurrentUserData());
        EXPECT_FALSE(dm().SaveCurrentUserData());
        RunFrames(2);
        EXPECT_FALSE(NoticeShown()) << "told once";
    }
    // One line in all, for the start and both refused saves together.
    EXPECT_EQ(logs().Count("The game is not being saved"), 1) << logs().Dump();
    EXPECT_TRUE(dm().SaveCurrentUserData()) << "with room again the save gets through";
    // The test's handle and the current store are both let go before the file is opened again, so
    // the 3 is read back from the file.
    s.reset();
    KeyValueStore::SetCurrent(nullptr);
    UserData back;
    auto again = SqliteKeyValueStore::Open(path);
    ASSERT_EQ(SaveStore::ReadRecord(*again, SaveStore::UserKey(Name(7)), Name(7), back), SaveStore::ReadOutcome::Read);
    EXPECT_EQ(back.currentFreeplayLevel, 3);
}

TEST_F(ShellTest, TwoThingsToTellAtStartAreToldOneAfterTheOther) {
    store().SetRescue({true, false, 7});
    store().SetHealth({StoreHealth::State::NotKept, "the settings store cannot be written: disk full"});
    ASSERT_TRUE(StartGameUntilTold());
    EXPECT_TRUE(NoticeSays(GameStringKeys::Save_Lost)) << Notice()._messageText->text;
    AnswerNotice();
    ASSERT_TRUE(NoticeShown()) << "the second waited for the first";
    EXPECT_TRUE(NoticeSays(GameStringKeys::Save_Problem)) << Notice()._messageText->text;
    // Answering the first notice must not let the start go on while the second is up; the intro
    // may follow only after both, within 120 frames.
    EXPECT_FALSE(shell().ModuleIsLoading() || shell().ActiveModule()) << "the game went on before all was read";
    AnswerNotice();
    EXPECT_FALSE(NoticeShown());
    ASSERT_TRUE(RunUntil([this] { return logs().Contains("Playing the intro movie"); }, 120)) << "the start never went on";
}

}  // namespace
