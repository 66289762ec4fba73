// The keys in the settings store: the version stamp and its wipe, the player
// list, and what happens to a stored value that cannot be read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "core/save/SaveCodec.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "platform/store/Files.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "support/TestSupport.h"

// Every file synced while recording, by path, in order: the process's own fsync and
// fdatasync stand in for the system's (and forward to it).
namespace {
std::atomic<bool> gRecordSyncs{false};
std::mutex gSyncMutex;
std::vector<std::string> gSynced;

void RecordSync(int fd) {
    if (!gRecordSyncs) return;
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    std::lock_guard<std::mutex> lock(gSyncMutex);
    gSynced.emplace_back(target, n > 0 ? static_cast<size_t>(n) : 0);
}
}  // namespace

extern "C" int fsync(int fd) {
    RecordSync(fd);
    return static_cast<int>(syscall(SYS_fsync, fd));
}
extern "C" int fdatasync(int fd) {
    RecordSync(fd);
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}

namespace wbn {
namespace {

using platform::LogType;

class SaveStoreTest : public testing::EngineTest {};

TEST_F(SaveStoreTest, EmptyStoreGetsTheStampAndAnEmptyPlayerListWithoutAWarning) {
    SaveStore::CheckSaveVersion(store());
    // A fresh device has nothing to delete: nothing alarming in the log.
    EXPECT_FALSE(logs().Contains("Deleting save data"));
    EXPECT_EQ(logs().CountOfType(LogType::Warning), 0) << logs().Dump();
    EXPECT_FLOAT_EQ(store().GetFloat("saveVersion"), 0.4938f);
    UserNames names = SaveStore::LoadUserNames(store());
    EXPECT_TRUE(names.Names().empty());
    EXPECT_FALSE(names.havePlayedIntro);
    EXPECT_FALSE(store().HasKey("usernames.unreadable"));
}

TEST_F(SaveStoreTest, StampDecidesWhetherTheStoreIsWiped) {
    struct Case {
        std::optional<float> stamp;
        bool wiped;
    };
    const Case cases[] = {{std::nullopt, true}, {0.4f, true}, {0.4937f, true}, {0.4938f, false}, {0.5f, false}};
    for (auto& c : cases) {
        platform::MemoryKeyValueStore kv;
        if (c.stamp) kv.SetFloat("saveVersion", *c.stamp);
        kv.SetString("usernames", "x");
        kv.SetString("user_Ann", "y");
        kv.SetString("TH_LastUsername", "researcher");  // the research client's keys go too
        kv.SetString("LSL_HighFrequencyUpdates", "1");
        SaveStore::CheckSaveVersion(kv);
        EXPECT_EQ(logs().Contains(LogType::Warning, "Deleting save data"), c.wiped);
        logs().Clear();
        for (const char* key : {"usernames", "user_Ann", "TH_LastUsername", "LSL_HighFrequencyUpdates"})
            EXPECT_EQ(kv.HasKey(key), !c.wiped) << key << " with stamp " << c.stamp.value_or(-1);
        EXPECT_EQ(kv.flushCount, c.wiped ? 1 : 0);  // only the wipe flushes; the stamp waits
        EXPECT_FLOAT_EQ(kv.GetFloat("saveVersion"), 0.4938f);
    }
}

// What a damaged store file still gave is all there is of its saved games: no stamp, or an old
// one, is no reason to delete them.
TEST_F(SaveStoreTest, AStoreStartedFromADamagedFileIsNeverWipedWhateverItsStamp) {
    struct Case {
        const char* name;
        std::optional<float> stamp;
        const char* told;
    };
    const Case cases[] = {
        {"its stamp lost", std::nullopt, "its version stamp could not be read"},
        {"an old stamp", 0.4f, "holds an older version stamp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().Clear();
        platform::MemoryKeyValueStore kv;
        kv.SetRescue({true, false, 2});
        if (c.stamp) kv.SetFloat("saveVersion", *c.stamp);
        kv.SetString("usernames", "the list");
        kv.SetString("user_Ann", "a saved game");
        SaveStore::CheckSaveVersion(kv);
        EXPECT_EQ(kv.GetString("usernames"), "the list");
        EXPECT_EQ(kv.GetString("user_Ann"), "a saved game");
        EXPECT_FALSE(logs().Contains("Deleting save data"));
        EXPECT_TRUE(logs().Contains(LogType::Warning, c.told)) << logs().Dump();
        EXPECT_FLOAT_EQ(kv.GetFloat("saveVersion"), 0.4938f);
    }
}

// Every write of a key is a new last row of the store file's table, where a damaged page hides
// it first: the stamp is written when it is not there as it should be, not at every start.
TEST_F(SaveStoreTest, TheStampIsWrittenOnlyWhenItIsNotAsItShouldBe) {
    const std::string path = platform::Files::Combine(dataDir(), "settings.db");
    {
        auto kv = platform::SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(kv);
        SaveStore::CheckSaveVersion(*kv);
        EXPECT_TRUE(kv->HasPendingWrites()) << "a fresh store gets its stamp";
        ASSERT_TRUE(kv->Flush());
    }
    auto kv = platform::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(kv);
    SaveStore::CheckSaveVersion(*kv);
    EXPECT_FALSE(kv->HasPendingWrites()) << "the stamp was rewritten unchanged";
    kv->SetFloat("saveVersion", 0.5f);  // a later game's stamp reads, and is written as this one's
    SaveStore::CheckSaveVersion(*kv);
    EXPECT_FLOAT_EQ(kv->GetFloat("saveVersion"), 0.4938f);
}

TEST_F(SaveStoreTest, PlayerListRoundTripsThroughTheStore) {
    UserNames names;
    names.AddName("Ann");
    names.AddName("Bea");
    names.havePlayedIntro = true;
    SaveStore::SaveUserNames(store(), names);
    EXPECT_EQ(store().flushCount, 0);
    UserNames back = SaveStore::LoadUserNames(store());
    EXPECT_EQ(back.Names(), names.Names());
    EXPECT_TRUE(back.havePlayedIntro);
}

TEST_F(SaveStoreTest, UnreadablePlayerListIsKeptAsideAndTheGameGoesOn) {
    UserNames ann;
    ann.AddName("Ann");
    // Cut off in the middle of the name.
    const std::string broken = Base64::Encode(SaveCodec::Encode(ann.ToJSON()).substr(0, 19));
    store().SetString("usernames", broken);
    UserNames names = SaveStore::LoadUserNames(store());
    EXPECT_TRUE(names.Names().empty());
    EXPECT_EQ(store().GetString("usernames.unreadable"), broken);
    EXPECT_EQ(store().GetString("usernames"), broken);  // not overwritten by the read
    EXPECT_TRUE(logs().Contains(LogType::Error, "The player list cannot be read"));
    EXPECT_TRUE(logs().Contains("usernames.unreadable"));

    // Reading it again keeps one copy; other unreadable text later gets its own copy.
    static_cast<void>(SaveStore::LoadUserNames(store()));
    EXPECT_FALSE(store().HasKey("usernames.unreadable.2"));
    store().SetString("usernames", "%%%");
    static_cast<void>(SaveStore::LoadUserNames(store()));
    EXPECT_EQ(store().GetString("usernames.unreadable"), broken);
    EXPECT_EQ(store().GetString("usernames.unreadable.2"), "%%%");
}

TEST_F(SaveStoreTest, UnreadableSavedGameNamesThePlayerAndLeavesTheRecordAlone) {
    // A saved game whose "sfx" flag is not an integer breaks the record's read rules.
    JSONNode node = UserData().ToJSON();
    node.Set("sfx", JSONNode::MakeScalar("loud"));
    const std::string text = SaveCodec::EncodeToBase64(node);
    store().SetString("user_Ann", text);

    UserData record;
    record.currentPath = 2;
    auto outcome = SaveStore::ReadRecord(store(), SaveStore::UserKey("Ann"), "The saved game of player \"Ann\"", record);
    EXPECT_EQ(outcome, SaveStore::ReadOutcome::Unreadable);
    EXPECT_EQ(record.currentPath, 2);
    EXPECT_EQ(store().GetString("user_Ann.unreadable"), text);
    EXPECT_TRUE(logs().Contains(LogType::Error, "The saved game of player \"Ann\" cannot be read"));

    UserData fresh;
    EXPECT_EQ(SaveStore::ReadRecord(store(), SaveStore::UserKey("Bo"), "Bo", fresh), SaveStore::ReadOutcome::Missing);
    store().SetString("user_Bo", SaveCodec::EncodeToBase64(UserData().ToJSON()));
    EXPECT_EQ(SaveStore::ReadRecord(store(), SaveStore::UserKey("Bo"), "Bo", fresh), SaveStore::ReadOutcome::Read);
}

TEST_F(SaveStoreTest, PlayerKeysUseTheNameExactly) {
    EXPECT_EQ(SaveStore::UserKey("Ann"), "user_Ann");
    EXPECT_NE(SaveStore::UserKey("ann"), SaveStore::UserKey("Ann"));
    EXPECT_EQ(SaveStore::UserKey(" Ann "), "user_ Ann ");
}

TEST_F(SaveStoreTest, WipeOfAStoreFileCopiesTheFileAsideFirst) {
    std::string path = platform::Files::Combine(dataDir(), "settings.db");
    auto kv = platform::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(kv);
    kv->SetFloat("saveVersion", 0.4f);
    kv->SetString("user_Ann", "precious");
    kv->Flush();
    SaveStore::CheckSaveVersion(*kv);
    EXPECT_FALSE(kv->HasKey("user_Ann"));

    std::string copy;
    for (auto& entry : std::filesystem::directory_iterator(dataDir())) {
        std::string name = entry.path().filename().string();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("settings.db.before-wipe-") && !companion) copy = entry.path().string();
    }
    ASSERT_FALSE(copy.empty()) << logs().Dump();
    kv.reset();
    auto kept = platform::SqliteKeyValueStore::Open(copy);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetString("user_Ann"), "precious");
}

TEST_F(SaveStoreTest, TheCopyBeforeAWipeIsOnTheDiskBeforeTheWipeIsCommitted) {
    const std::string path = std::filesystem::canonical(dataDir()).string() + "/settings.db";
    auto kv = platform::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(kv);
    kv->SetFloat("saveVersion", 0.4f);
    kv->SetString("user_Ann", "precious");
    ASSERT_TRUE(kv->Flush());
    gSynced.clear();
    gRecordSyncs = true;
    SaveStore::CheckSaveVersion(*kv);
    gRecordSyncs = false;
    ASSERT_FALSE(kv->HasKey("user_Ann"));

    auto first = [&](const std::string& file, size_t from) {
        for (size_t i = from; i < gSynced.size(); ++i)
            if (gSynced[i] == file) return static_cast<long>(i);
        return -1L;
    };
    long copy = -1;
    for (size_t i = 0; i < gSynced.size() && copy < 0; ++i)
        if (gSynced[i].starts_with(path + ".before-wipe-")) copy = static_cast<long>(i);
    ASSERT_GE(copy, 0) << "the copy was never synced";
    const long folder = first(std::filesystem::path(path).parent_path().string(), static_cast<size_t>(copy));
    ASSERT_GE(folder, 0) << "the folder holding the copy was never synced";
    long wipe = -1;
    for (size_t i = 0; i < gSynced.size(); ++i)
        if (gSynced[i] == path || gSynced[i] == path + "-wal") wipe = static_cast<long>(i);
    EXPECT_LT(folder, wipe) << "the wipe was committed before the copy was safe";
}

TEST_F(SaveStoreTest, AValueStoredAsANumberIsKeptAsideWithItsStoredText) {
    const std::string path = platform::Files::Combine(dataDir(), "settings.db");
    UserNames names;
    for (int i = 0; i < 40; ++i) names.AddName("Player " + std::to_string(i));
    std::string stored;
    {
        auto kv = platform::SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(kv);
        SaveStore::SaveUserNames(*kv, names);
        stored = kv->GetString("usernames");
        ASSERT_TRUE(kv->Flush());
    }
    // Another program marks the player list as a float, its text intact.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET kind = 1 WHERE key = 'usernames'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    {
        auto kv = platform::SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(kv);
        EXPECT_TRUE(SaveStore::LoadUserNames(*kv).Names().empty());
        EXPECT_EQ(kv->GetString("usernames.unreadable"), stored);
        // A new list written over it leaves the copy.
        UserNames fresh;
        fresh.AddName("New");
        SaveStore::SaveUserNames(*kv, fresh);
        ASSERT_TRUE(kv->Flush());
    }
    auto kv = platform::SqliteKeyValueStore::Open(path);
    ASSERT_EQ(kv->GetString("usernames.unreadable"), stored);
    UserNames back(SaveCodec::DecodeFromBase64(kv->GetString("usernames.unreadable")));
    EXPECT_EQ(back.Names(), names.Names());
}

}  // namespace
}  // namespace wbn
