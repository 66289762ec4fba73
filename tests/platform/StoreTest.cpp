// The settings store: its operations on both stores, and what survives a
// flush, a killed process, a normal exit and a broken store file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/store/Files.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "support/TestSupport.h"
#include "tests/platform/FileBytes.h"

namespace {

using namespace wbn::platform;
using wbn::testing::LogCapture;
using wbn::testing::ReadBytes;
using wbn::testing::WriteBytes;
using wbn::testing::TempDir;
namespace fs = std::filesystem;

// Runs `child` in a forked process; returns its wait status.
int RunChild(const std::function<int()>& child) {
    // The child ends through _exit, which skips exit handlers and static destructors, so it does
    // not run the cleanup copied from the test process. A `child` that calls std::exit itself does
    // run them, and the normal exit test depends on that.
    pid_t pid = fork();
    if (pid == 0) _exit(child());
    int status = 0;
    waitpid(pid, &status, 0);
    // This is the raw wait status; callers take it apart with WIFEXITED and WEXITSTATUS.
    return status;
}

// ---- The operations, on both stores ----

struct StoreKind {
    const char* name;
    // `dir` is a folder the store may put its file in; the memory store ignores it.
    std::function<std::shared_ptr<KeyValueStore>(const std::string& dir)> make;
};

// Each test gets a new folder and store. `store` is declared after `dir`, so it is destroyed first
// and closes its file while the folder still exists.
class StoreOperations : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().make(dir.path()); ASSERT_TRUE(store); }
    TempDir dir;
    std::shared_ptr<KeyValueStore> store;
};

TEST_P(StoreOperations, TextFloatAndIntegerKeepTheirKinds) {
    store->SetString("name", "Ann");
    // The comparison below is exact, so the store must give back the very same float and not one
    // rounded on its way through text.
    store->SetFloat("saveVersion", 0.4938f);
    store->SetInt("TH_LastGroup", 7);

    EXPECT_EQ(store->GetString("name"), "Ann");
    EXPECT_EQ(store->GetFloat("saveVersion"), 0.4938f);
    EXPECT_EQ(store->GetInt("TH_LastGroup"), 7);
    // Asking for another kind gives the fallback, as does a missing key.
    EXPECT_EQ(store->GetFloat("name", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("saveVersion", "none"), "none");
    EXPECT_EQ(store->GetInt("saveVersion", -5), -5);
    EXPECT_EQ(store->GetString("missing", "fb"), "fb");
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_FALSE(store->HasKey("missing"));

    // A new value of another kind replaces the old one.
    store->SetFloat("name", 1.5f);
    EXPECT_EQ(store->GetString("name", "gone"), "gone");
    EXPECT_EQ(store->GetFloat("name"), 1.5f);
}

TEST_P(StoreOperations, DeleteKeyRemovesOnlyThatKey) {
    store->SetString("user_Ann", "A");
    store->SetString("user_ann", "a");
    store->DeleteKey("user_Ann");
    EXPECT_FALSE(store->HasKey("user_Ann"));
    EXPECT_TRUE(store->HasKey("user_ann"));  // keys are case-sensitive
    // Deleting a key that does not exist must simply do nothing; the test passes if this call
    // returns.
    store->DeleteKey("never there");
}

TEST_P(StoreOperations, DeleteAllLeavesNoKeyOfAnyKind) {
    store->SetString("usernames", "x");
    store->SetFloat("saveVersion", 0.4938f);
    store->SetInt("TH_LastGroup", 3);
    store->Flush();
    // This key is still pending when DeleteAll is called, while the three above are flushed.
    // DeleteAll has to remove both sorts.
    store->SetString("unflushed", "y");
    store->DeleteAll();
    for (const char* key : {"usernames", "saveVersion", "TH_LastGroup", "unflushed"})
        EXPECT_FALSE(store->HasKey(key)) << key;
    store->SetString("after", "z");
    store->Flush();
    EXPECT_EQ(store->GetString("after"), "z");
}

TEST_P(StoreOperations, TextIsKeptByteForByte) {
    // The null is added as a string of its own because a std::string made from a literal ends at
    // the first null. A store that handled text as C strings would lose "end".
    const std::string text = std::string("line\nnext\ttab \"quote\" 'single' \xC3\xB1 ") + std::string(1, '\0') + "end";
    store->SetString("k", text);
    // An empty key is a key like any other and must not be dropped or confused with "k".
    store->SetString("", "empty key");
    store->Flush();
    EXPECT_EQ(store->GetString("k"), text);
    EXPECT_EQ(store->GetString(""), "empty key");
}

// Every test of StoreOperations runs once for each kind listed here, so both stores are held to
// the same behaviour.
INSTANTIATE_TEST_SUITE_P(
    BothStores, StoreOperations,
    ::testing::Values(StoreKind{"Memory", [](const std::string&) { return std::make_shared<MemoryKeyValueStore>(); }},
                      StoreKind{"Sqlite",
                                [](const std::string& dir) -> std::shared_ptr<KeyValueStore> {
                                    return SqliteKeyValueStore::Open(dir + "/settings.db");
                                }}),
    wbn::testing::CaseName());

// ---- What reaches the file ----

class StoreFile : public ::testing::Test {
protected:
    std::string Path() const { return dir.path() + "/settings.db"; }
    TempDir dir;
};

TEST_F(StoreFile, FlushedValuesAreThereWhenReopened) {
    {
        // The block ends this store's life before the file is opened again, so the values checked
        // below come from the file and not from memory.
        auto s = SqliteKeyValueStore::Open(Path());
        ASSERT_TRUE(s);
        s->SetString("user_Ann", "AAAA");
        s->SetFloat("saveVersion", 0.4938f);
        s->SetInt("LSL_HighFrequencyUpdates", 1);
        s->SetString("doomed", "x");
        s->Flush();
        // The key was flushed first, so this deletion has to remove a row already in the file, not
        // just cancel a pending write.
        s->DeleteKey("doomed");
        s->Flush();
    }
    auto s = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("user_Ann"), "AAAA");
    EXPECT_EQ(s->GetFloat("saveVersion"), 0.4938f);
    EXPECT_EQ(s->GetInt("LSL_HighFrequencyUpdates"), 1);
    EXPECT_FALSE(s->HasKey("doomed"));
    // An empty path means that the file was accepted as it was and not replaced by a fresh one.
    EXPECT_TRUE(s->movedAsidePath().empty());
}

TEST_F(StoreFile, DeleteAllReachesTheFile) {
    {
        auto s = SqliteKeyValueStore::Open(Path());
        s->SetString("a", "1");
        s->SetString("b", "2");
        s->Flush();
        // The deletion and the new value "c" reach the file in the same flush, so their order
        // counts: a deletion applied after the write would take "c" with it.
        s->DeleteAll();
        s->SetString("c", "3");
        s->Flush();
    }
    auto s = SqliteKeyValueStore::Open(Path());
    EXPECT_FALSE(s->HasKey("a"));
    EXPECT_FALSE(s->HasKey("b"));
    EXPECT_EQ(s->GetString("c"), "3");
}

TEST_F(StoreFile, AFlushedValueSurvivesSigkillRightAfterTheFlush) {
    // The child sends one byte through this pipe once Flush has returned. Without it the parent
    // might kill the child before anything was saved.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string path = Path();
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        auto s = SqliteKeyValueStore::Open(path);
        // If the child leaves early, here or with code 4, no byte is sent and the parent's read
        // returns 0, which fails its assertion.
        if (!s) _exit(3);
        s->SetString("user_Ann", "saved game");
        s->SetFloat("saveVersion", 0.4938f);
        s->Flush();
        // This value is never flushed, and the test makes no claim about it either way.
        s->SetString("after flush", "may be lost");
        char c = 'f';
        if (write(ready[1], &c, 1) != 1) _exit(4);
        // pause returns after a handled signal, so the loop keeps the child alive until SIGKILL.
        // That signal cannot be caught: no destructor or exit handler gets to save anything.
        for (;;) pause();  // killed here, with the store still open
    }
    // The parent must close its own writing end, or its read would wait forever after a child that
    // died without sending the byte.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // This shows that the child died by the signal and did not end in some orderly way that could
    // have flushed the store.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto s = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("user_Ann"), "saved game");
    EXPECT_EQ(s->GetFloat("saveVersion"), 0.4938f);
}

TEST_F(StoreFile, AnUnflushedWriteIsCommittedAtANormalExit) {
    const std::string folder = dir.path();
    int status = RunChild([&] {
        // The data path has to be set before the store is installed, as it decides where the file
        // goes. Both calls change only the forked child; the parent's settings stay as they were.
        Files::SetDataPath(folder);
        InstallDataFolderStore();
        KeyValueStore::Current().SetString("usernames", "not flushed");
        KeyValueStore::Current().SetFloat("saveVersion", 0.4938f);
        std::exit(0);  // a normal exit: no Flush was called
        // Never reached, as std::exit does not return; it gives the lambda its int result.
        return 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto s = SqliteKeyValueStore::Open(folder + "/" + SqliteKeyValueStore::kFileName);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("usernames"), "not flushed");
    EXPECT_EQ(s->GetFloat("saveVersion"), 0.4938f);
}

TEST_F(StoreFile, FlushStoreAtExitCommitsPendingWrites) {
    // The current store is shared by the whole process, so the one in place is kept here and put
    // back at the end.
    auto previous = KeyValueStore::SetCurrent(nullptr);
    {
        auto s = SqliteKeyValueStore::Open(Path());
        KeyValueStore::SetCurrent(s);
        s->SetString("k", "v");
        // Without this check, the one after FlushStoreAtExit would also pass if the write had
        // never been pending.
        ASSERT_TRUE(s->HasPendingWrites());
        FlushStoreAtExit();
        EXPECT_FALSE(s->HasPendingWrites());
        // Putting the previous store back also drops the global hold on `s`, so the store can
        // close at the end of the block, before the file is opened again.
        KeyValueStore::SetCurrent(previous);
    }
    EXPECT_EQ(SqliteKeyValueStore::Open(Path())->GetString("k"), "v");
}

TEST_F(StoreFile, InstallPutsTheStoreInTheDataFolder) {
    auto previous = KeyValueStore::SetCurrent(nullptr);
    // Neither "nested" nor "data" exists yet, so installing the store has to create both folders.
    Files::SetDataPath(dir.path() + "/nested/data");
    auto store = InstallDataFolderStore();
    Files::SetDataPath("");
    EXPECT_EQ(&KeyValueStore::Current(), store.get());
    // path() belongs to the SQLite store. The cast gives null for any other kind, and the
    // assertion stops the test before the pointer is used.
    auto* sql = dynamic_cast<SqliteKeyValueStore*>(store.get());
    ASSERT_NE(sql, nullptr);
    EXPECT_EQ(sql->path(), dir.path() + "/nested/data/settings.db");
    EXPECT_TRUE(Files::FileExists(sql->path()));
    KeyValueStore::SetCurrent(previous);
}

// ---- Broken store files are moved aside, never deleted ----

struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class BrokenStoreFile : public ::testing::TestWithParam<BrokenFile> {
protected:
    TempDir dir;
};

TEST_P(BrokenStoreFile, IsMovedAsideWithItsContentAndAFreshStoreIsUsed) {
    const std::string path = dir.path() + "/settings.db";
    GetParam().make(path);
    // The "Folder" case puts a directory at the path, which has no bytes to compare; for that case
    // only the existence of the moved entry is checked.
    const bool wasFile = fs::is_regular_file(path);
    const std::string before = wasFile ? ReadBytes(path) : "";

    LogCapture logs;
    auto s = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(s);
    ASSERT_FALSE(s->movedAsidePath().empty());
    EXPECT_TRUE(fs::exists(s->movedAsidePath()));
    if (wasFile) {
        // The comparison sits inside EXPECT_TRUE so that a failure prints the message and not the
        // bytes of both files.
        EXPECT_TRUE(ReadBytes(s->movedAsidePath()) == before) << "the moved file differs from the broken one";
    }
    EXPECT_TRUE(logs.Contains(LogType::Error, "moved to " + s->movedAsidePath())) << logs.Dump();

    // The fresh store works and keeps what it is given.
    s->SetString("user_Ann", "new");
    s->Flush();
    // The fresh store is closed first, so the second opening shows that its file is sound by
    // itself and is not moved aside again.
    s.reset();
    auto again = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->movedAsidePath().empty());
    EXPECT_EQ(again->GetString("user_Ann"), "new");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenStoreFile,
    ::testing::Values(
        BrokenFile{"Text", [](const std::string& p) { WriteBytes(p, std::string(5000, 'x') + " not a database"); }},
        BrokenFile{"DamagedDatabase",
                   [](const std::string& p) {
                       // A real store whose pages were overwritten after the header.
                       {
                           auto s = SqliteKeyValueStore::Open(p);
                           // 200 values of 100 characters are at least 20,000 bytes, so the store
                           // has content well beyond its header.
                           for (int i = 0; i < 200; ++i) s->SetString("k" + std::to_string(i), std::string(100, 'v'));
                           s->Flush();
                       }
                       std::string bytes = ReadBytes(p);
                       // The first 100 bytes are SQLite's file header. Keeping them leaves a file
                       // that still presents itself as a database but whose pages make no sense.
                       // The pattern repeats every 256 bytes; byte 100 becomes 0xA5 ^ 0x64 = 0xC1.
                       for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
                       WriteBytes(p, bytes);
                       // A log left beside the file could bring sound pages back over the damaged
                       // ones. Removing a file that is not there is no error for fs::remove.
                       fs::remove(p + "-wal");
                       fs::remove(p + "-shm");
                   }},
        BrokenFile{"Folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
        BrokenFile{"ForeignTable",
                   [](const std::string& p) {
                       // Someone else's database, with a table of our name but of another shape.
                       sqlite3* db = nullptr;
                       // SQLite can read this file without any error, so only the columns of the
                       // table show that it is not a settings store.
                       sqlite3_open(p.c_str(), &db);
                       sqlite3_exec(db, "CREATE TABLE prefs (a INTEGER); INSERT INTO prefs VALUES (1);", nullptr,
                                    nullptr, nullptr);
                       sqlite3_close(db);
                   }}),
    wbn::testing::CaseName());

}  // namespace
