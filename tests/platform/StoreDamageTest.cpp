// The settings store's file when it is damaged, cannot be read or written, or is
// held by a second game.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "platform/store/DataFolderLock.h"
#include "platform/store/Files.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "support/TestSupport.h"
#include "tests/platform/FileBytes.h"
#include "tests/platform/FullDisk.h"
#include "tests/platform/StoreFolder.h"

namespace {

using namespace wbn::platform;
using wbn::testing::FullDisk;
using wbn::testing::LogCapture;
using wbn::testing::OtherFiles;
using wbn::testing::StoreDamage;
using wbn::testing::ReadBytes;
using wbn::testing::WriteBytes;
using wbn::testing::TempDir;
namespace fs = std::filesystem;

// Runs SQL on the file through a connection of its own, as another program would.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // SQLite allocates the message, so it is freed with SQLite's own function, which accepts the
    // null left by a successful run.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Finds the page where a table's or index's tree starts, counted from 1, or -1 when the schema has
// no such name. The name is pasted into the SQL as it is, so it must hold no quote.
int RootPage(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'").c_str(), -1, &st,
                       nullptr);
    const int page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return page;
}

std::map<std::string, std::string> SomeValues(int n) {
    std::map<std::string, std::string> values;
    // Neighbouring values differ in both letter and length, so a value that came back under the
    // wrong key would show: user_0 is 60 times 'a', user_27 is 87 times 'b'.
    for (int i = 0; i < n; ++i) values["user_" + std::to_string(i)] = std::string(60 + i, static_cast<char>('a' + i % 26));
    return values;
}

TEST_F(StoreDamage, ADamagedKeyIndexIsFoundAtOpenAndEveryValueGoesIntoAFreshFile) {
    const auto values = SomeValues(56);
    MakeStore(values);
    // SQLite gives this name to the index it makes by itself for the key constraint of prefs. Page
    // 1 holds the file header and the schema, so the check below rules out both that page and the
    // -1 of a missing index.
    const int indexPage = RootPage(Path(), "sqlite_autoindex_prefs_1");
    ASSERT_GT(indexPage, 1);
    std::string bytes = ReadBytes(Path());
    // The fixed seed gives the same garbage at every run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Pages count from 1 and are taken to be 4096 bytes long: page 3 would cover bytes 8192 to
    // 12287. The table's own pages stay whole, which is why every value can still be recovered.
    for (size_t i = 0; i < 4096; ++i) bytes[static_cast<size_t>(indexPage - 1) * 4096 + i] = static_cast<char>(rng());
    WriteBytes(Path(), bytes);

    LogCapture logs;
    {
        auto s = SqliteKeyValueStore::Open(Path());
        ASSERT_TRUE(s);
        ASSERT_FALSE(s->movedAsidePath().empty()) << logs.Dump();
        // The bytes were captured before the open, so this also shows that the recovery wrote
        // nothing into the damaged file.
        EXPECT_EQ(ReadBytes(s->movedAsidePath()), bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(logs.Contains(LogType::Error, "moved to " + s->movedAsidePath())) << logs.Dump();
        ExpectValues(*s, values);
        // Saving works again, in this run and the next.
        s->SetString("user_new", "after the damage");
        EXPECT_TRUE(s->Flush());
        EXPECT_TRUE(s->health().kept());
    }
    auto again = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->movedAsidePath().empty()) << "the fresh file checks out";
    ExpectValues(*again, values);
    EXPECT_EQ(again->GetString("user_new"), "after the damage");
}

TEST_F(StoreDamage, AKeyStoredTwiceIsDamageAndTheLaterRowIsKept) {
    // What an index out of step with its table lets in: a second row of one key.
    Sql(Path(), "CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, value);"
                "INSERT INTO prefs VALUES ('usernames', 0, 'the list'), ('saveVersion', 1, 0.1),"
                " ('saveVersion', 1, 0.4938);");
    // The table above has no key constraint, which is what lets SQLite accept the second
    // saveVersion row.
    LogCapture logs;
    auto s = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->movedAsidePath().empty()) << logs.Dump();
    // Of the two rows, 0.1 and then 0.4938, the one inserted last must win.
    EXPECT_EQ(s->GetFloat("saveVersion"), 0.4938f);
    EXPECT_EQ(s->GetString("usernames"), "the list");
    s.reset();
    auto again = SqliteKeyValueStore::Open(Path());
    EXPECT_TRUE(again->movedAsidePath().empty());
    EXPECT_EQ(again->GetFloat("saveVersion"), 0.4938f);
}

TEST_F(StoreDamage, CorruptionMetByACommitKeepsTheFileAsideAndWritesEveryValueAfresh) {
    const auto values = SomeValues(30);
    auto s = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(s);
    for (auto& [k, v] : values) s->SetString(k, v);
    ASSERT_TRUE(s->Flush());
    // Another program points the key index at the table's pages: every later write of a key
    // meets a malformed index.
    const int tablePage = RootPage(Path(), "prefs");
    // The new schema version makes the connection still open in `s` drop its cached schema and
    // read the altered root page; without it, that connection could go on using the sound index.
    Sql(Path(), "PRAGMA writable_schema=ON; UPDATE sqlite_master SET rootpage = " + std::to_string(tablePage) +
                    " WHERE name = 'sqlite_autoindex_prefs_1'; PRAGMA schema_version = 1000;");

    LogCapture logs;
    s->SetString("user_pending", "written after the damage");
    // The flush reports success although its commit meets the corruption: the recovery happens
    // inside it and carries the pending write along with the older values.
    EXPECT_TRUE(s->Flush()) << logs.Dump();
    EXPECT_FALSE(s->movedAsidePath().empty()) << logs.Dump();
    EXPECT_TRUE(fs::exists(s->movedAsidePath()));
    // The same store object must go on working after its file was replaced under it, with no
    // reopening by the caller.
    s->SetString("user_later", "and later");
    EXPECT_TRUE(s->Flush());
    s.reset();

    auto again = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->movedAsidePath().empty());
    ExpectValues(*again, values);
    EXPECT_EQ(again->GetString("user_pending"), "written after the damage");
    EXPECT_EQ(again->GetString("user_later"), "and later");
}

TEST_F(StoreDamage, AStoreThatCannotGrowSaysSoAndKeepsTheWritesForTheNextFlush) {
    auto s = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(s);
    s->SetString("usernames", "small");
    ASSERT_TRUE(s->Flush());

    // A full disk, as far as this process is concerned: no file may grow.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. Once it is ignored,
    // the write fails with an error that the store can handle.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = old;
    // The limit holds for every file separately. The sum is no less than either file's present
    // size, so rewriting what exists still works, while the 1 MiB value below finds no room. The
    // WAL must exist here, since file_size throws for a missing file.
    full.rlim_cur = static_cast<rlim_t>(fs::file_size(Path()) + fs::file_size(Path() + "-wal"));
    setrlimit(RLIMIT_FSIZE, &full);
    s->SetString("user_Ann", std::string(1 << 20, 'A'));
    LogCapture logs;
    const bool kept = s->Flush();
    // The limit and the handler are put back before any expectation runs, so that the rest of the
    // test can write files again whatever the flush returned.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(kept);
    EXPECT_EQ(s->health().state, StoreHealth::State::NotKept);
    EXPECT_NE(s->health().reason.find(Path()), std::string::npos) << s->health().reason;
    EXPECT_TRUE(s->HasPendingWrites());
    EXPECT_TRUE(s->movedAsidePath().empty()) << "lack of room is no damage";

    // With room again, the kept writes reach the file.
    s->SetString("usernames", "after");
    EXPECT_TRUE(s->Flush());
    EXPECT_TRUE(s->health().kept());
    s.reset();
    auto again = SqliteKeyValueStore::Open(Path());
    // The value written while there was no room comes back at its full 1048576 bytes, though it
    // was set just once, before the failed flush.
    EXPECT_EQ(again->GetString("user_Ann").size(), 1u << 20);
    EXPECT_EQ(again->GetString("usernames"), "after");
}

TEST_F(StoreDamage, WhyAFlushCannotWriteIsLoggedOncePerCauseNotAtEveryFlush) {
    MakeStore({{"usernames", "small"}});
    auto s = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(s);
    LogCapture logs;
    {
        FullDisk full;
        for (int save = 0; save < 4; ++save) {
            // A different letter at each round makes every save a real change, so each flush has
            // something to write and fails anew.
            s->SetString("user_Ann", std::string(100000, static_cast<char>('a' + save)));
            EXPECT_FALSE(s->Flush());
        }
    }
    EXPECT_EQ(logs.Count("cannot write"), 1) << logs.Dump();
    EXPECT_EQ(s->health().state, StoreHealth::State::NotKept) << "the store still says so at every flush";
    // Nothing was set since the last failure, so this writes what was still pending. Its success
    // also ends the spell of trouble, which is why the next failure is logged again.
    EXPECT_TRUE(s->Flush());
    {
        FullDisk again;  // a new spell of trouble after one that passed is told again
        s->SetString("user_Ann", std::string(100000, 'z'));
        EXPECT_FALSE(s->Flush());
    }
    EXPECT_EQ(logs.Count("cannot write"), 2) << logs.Dump();
}

TEST_F(StoreDamage, AStoreThatCanBeReadButNotWrittenIsOpenedForReadingAndSaysWhy) {
    MakeStore({{"usernames", "forty names"}, {"user_Ann", "a saved game"}});
    Files::SetDataPath(dir.path());
    LogCapture logs;
    std::shared_ptr<KeyValueStore> store;
    bool keptWhileFull = true;
    {
        // No room even for SQLite's shared-memory index.
        FullDisk full;
        // Results are collected while the disk is full and checked after the block, when the test
        // itself can write again.
        store = InstallDataFolderStore();
        store->SetString("user_Ann", "played on");
        keptWhileFull = store->Flush();
    }
    auto previous = KeyValueStore::SetCurrent(nullptr);
    // The cast tells the store on the file from the in-memory fallback: a file that can be read
    // must still be used.
    ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr) << logs.Dump();
    EXPECT_EQ(store->GetString("usernames"), "forty names");
    EXPECT_EQ(store->GetString("user_Ann"), "played on");
    EXPECT_FALSE(keptWhileFull);
    EXPECT_EQ(store->health().state, StoreHealth::State::NotKept);
    EXPECT_NE(store->health().reason.find(Path()), std::string::npos) << store->health().reason;
    EXPECT_TRUE(OtherFiles(dir.path()).empty()) << "nothing moved aside";

    // With room again, what was played reaches the file.
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->health().kept());
    store.reset();
    KeyValueStore::SetCurrent(previous);
    Files::SetDataPath("");
    EXPECT_EQ(SqliteKeyValueStore::Open(Path())->GetString("user_Ann"), "played on");
}

// Runs `child` in a process that cannot read `files` (an ordinary user, for files root made
// with mode 0600); returns its exit code, or -1 when it did not exit.
int RunWithoutReadRights(const std::vector<std::string>& files, const std::function<int()>& child) {
    const bool root = geteuid() == 0;
    // Permission bits do not stop root, so root leaves the files to their owner and the child
    // changes user instead. An ordinary user takes the rights away from itself with mode 0.
    for (const auto& file : files) chmod(file.c_str(), root ? 0600 : 0);
    pid_t pid = fork();
    if (pid == 0) {
        // The groups go first and the user last, because after setuid the process would no longer
        // have the right to change its groups. Code 90 is kept for a failure here, apart from the
        // codes `child` returns.
        if (root && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // _exit skips the exit handlers and static destructors inherited from the test process,
        // which must run in the parent alone.
        _exit(child());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    for (const auto& file : files) chmod(file.c_str(), 0644);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StoreDamage, AStoreThatCannotBeOpenedIsLeftAsItIsAndTheGameRunsInMemory) {
    MakeStore({{"usernames", "forty names"}, {"user_Ann", "a saved game"}});
    const std::string before = ReadBytes(Path());
    const std::string wal = Path() + "-wal";  // unreadable too: it cannot be judged garbage
    WriteBytes(wal, std::string(100, 'w'));
    chmod(dir.path().c_str(), 0777);  // the folder can be written: only the file cannot be read
    const std::string folder = dir.path();
    const std::string path = Path();
    // Expectations failing in the child would not reach the parent's test result, so each check
    // has its own exit code: 3, for instance, means that the fallback store did not report
    // NotKept.
    const int code = RunWithoutReadRights({path, wal}, [&] {
        if (SqliteKeyValueStore::Open(path)) return 1;
        Files::SetDataPath(folder);
        auto store = InstallDataFolderStore();
        if (dynamic_cast<SqliteKeyValueStore*>(store.get())) return 2;
        if (store->health().state != StoreHealth::State::NotKept) return 3;
        if (store->Flush()) return 4;
        return 0;
    });
    ASSERT_NE(code, 90) << "cannot become an ordinary user";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(Path()), before);
    EXPECT_EQ(ReadBytes(wal), std::string(100, 'w'));
    EXPECT_TRUE(OtherFiles(dir.path()).empty()) << "nothing was moved aside";
    // The made-up WAL goes first, so that the last open judges the store file alone.
    std::filesystem::remove(wal);
    auto s = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("usernames"), "forty names");
}

// A first game on the folder, in a process of its own: it installs the folder's store, saves "the first
// game's" and holds the store until Release. It exits 0 when it had the real store and its save was kept.
class FirstGame {
public:
    // Forks the game and returns once it has saved. If a pipe or the fork fails, `ready` stays
    // false, so a test must check it before relying on the first game.
    explicit FirstGame(const std::string& folder) {
        if (pipe(ready_) != 0 || pipe(done_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            Files::SetDataPath(folder);
            auto store = InstallDataFolderStore();
            store->SetString("usernames", "the first game's");
            const bool kept = store->Flush();
            char c = 'r';
            // The byte goes out after the flush, so a parent that has read it knows that the store
            // is installed and the save was tried.
            if (write(ready_[1], &c, 1) != 1) _exit(3);
            // Blocks until Release writes its byte; meanwhile `store` stays alive and the folder
            // stays taken.
            if (read(done_[0], &c, 1) != 1) _exit(4);
            _exit(dynamic_cast<SqliteKeyValueStore*>(store.get()) && kept ? 0 : 5);
        }
        char c = 0;
        ready = pid_ > 0 && read(ready_[0], &c, 1) == 1;
    }
    // Covers a test that stops before Release: the game is killed and waited for, so that no
    // process outlives the test holding the folder.
    ~FirstGame() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {ready_[0], ready_[1], done_[0], done_[1]})
            if (fd >= 0) close(fd);
    }
    // A copy would kill the same process and close the same descriptors a second time.
    FirstGame(const FirstGame&) = delete;
    FirstGame& operator=(const FirstGame&) = delete;

    pid_t pid() const { return pid_; }
    // Lets the game end and waits for it: its exit code, or -1 when it did not exit.
    int Release() {
        if (pid_ <= 0 || write(done_[1], "d", 1) != 1) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        // The process has been reaped and its number may be given to another one, so the
        // destructor must not signal it.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool ready = false;  // the game holds the store and has saved

private:
    pid_t pid_ = -1;
    int ready_[2] = {-1, -1};
    int done_[2] = {-1, -1};
};

// Once the first game has gone, the folder's store is this game's and holds the first game's save.
void ExpectTheFolderIsThisGamesNow() {
    auto third = InstallDataFolderStore();
    ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(third.get()), nullptr);
    EXPECT_EQ(third->GetString("usernames"), "the first game's");
}

TEST_F(StoreDamage, ASecondGameOnTheSameFolderRunsInMemoryAndTouchesNothing) {
    const std::string folder = dir.path();
    FirstGame first(folder);
    ASSERT_TRUE(first.ready);

    auto previous = KeyValueStore::SetCurrent(nullptr);
    Files::SetDataPath(folder);
    LogCapture logs;
    auto second = InstallDataFolderStore();
    EXPECT_EQ(dynamic_cast<SqliteKeyValueStore*>(second.get()), nullptr);
    EXPECT_EQ(second->health().state, StoreHealth::State::InUseByAnotherGame);
    // The reason names the process that holds the folder, so it must contain the first game's pid.
    EXPECT_NE(second->health().reason.find(std::to_string(first.pid())), std::string::npos) << second->health().reason;
    EXPECT_TRUE(logs.Contains(LogType::Error, "in use by another game")) << logs.Dump();
    second->SetString("usernames", "the second game's");
    EXPECT_FALSE(second->Flush());

    // Zero says that the first game had the real store and its save was kept. The wait inside also
    // makes sure that it has let go of the folder before the next line opens it.
    EXPECT_EQ(first.Release(), 0);
    ExpectTheFolderIsThisGamesNow();
    KeyValueStore::SetCurrent(previous);
    Files::SetDataPath("");
}

TEST_F(StoreDamage, AFolderInTheLockFilesPlaceStillKeepsASecondGameOffTheStore) {
    const std::string folder = dir.path();
    // The folder has something in it, so it cannot be removed like an empty one, and a lock file
    // cannot be created under that name.
    fs::create_directories(folder + "/" + DataFolderLock::kFileName + "/inside");
    FirstGame first(folder);
    ASSERT_TRUE(first.ready);

    auto previous = KeyValueStore::SetCurrent(nullptr);
    Files::SetDataPath(folder);
    LogCapture logs;
    auto second = InstallDataFolderStore();
    EXPECT_EQ(dynamic_cast<SqliteKeyValueStore*>(second.get()), nullptr) << logs.Dump();
    EXPECT_EQ(second->health().state, StoreHealth::State::InUseByAnotherGame);
    EXPECT_TRUE(logs.Contains(LogType::Error, "in use by another game")) << logs.Dump();
    // The fallback starts empty: the first game's saved names must not show through in the second
    // game.
    EXPECT_EQ(second->GetString("usernames"), "");

    EXPECT_EQ(first.Release(), 0) << "the first game plays and saves";
    EXPECT_TRUE(fs::is_directory(folder + "/" + DataFolderLock::kFileName + "/inside")) << "the folder is left alone";
    ExpectTheFolderIsThisGamesNow();
    KeyValueStore::SetCurrent(previous);
    Files::SetDataPath("");
}

}  // namespace
