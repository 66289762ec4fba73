// The settings store's companions, its WAL and shared-memory index: what a killed
// game leaves beside the store is SQLite's to make good and stays where it is;
// what SQLite would refuse is kept aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/store/SqliteKeyValueStore.h"
#include "support/TestSupport.h"
#include "tests/platform/FileBytes.h"
#include "tests/platform/StoreFolder.h"

namespace {

using namespace wbn::platform;
using wbn::testing::LogCapture;
using wbn::testing::OtherFiles;
using wbn::testing::ReadBytes;
using wbn::testing::StoreDamage;
using wbn::testing::WriteBytes;
namespace fs = std::filesystem;

// A game that saved "save 0" to "save 4" into the store at `path` (each flushed) and was then killed,
// leaving what a kill leaves beside the store.
void KillAGameAfterFiveSaves(const std::string& path) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        auto s = SqliteKeyValueStore::Open(path);
        for (int i = 0; i < 5; ++i) {
            s->SetString("user_Ann", "save " + std::to_string(i));
            s->Flush();
        }
        if (write(ready[1], "f", 1) != 1) _exit(4);
        for (;;) pause();
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(StoreDamage, AFlushLeavesEveryValueInTheMainFileItself) {
    auto s = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(s);
    s->SetString("user_Ann", "saved game");
    ASSERT_TRUE(s->Flush());
    // The main file alone, as a damaged WAL beside it would leave it.
    const std::string alone = dir.path() + "/alone.db";
    fs::copy_file(Path(), alone);
    auto copy = SqliteKeyValueStore::Open(alone);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetString("user_Ann"), "saved game");
}

TEST_F(StoreDamage, TheWalOfAKilledGameIsSQLitesOwnAndStaysWhereItIs) {
    const std::string path = Path();
    ASSERT_NO_FATAL_FAILURE(KillAGameAfterFiveSaves(path));
    ASSERT_TRUE(fs::exists(path + "-wal"));

    LogCapture logs;
    auto s = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("user_Ann"), "save 4");
    EXPECT_TRUE(OtherFiles(dir.path()).empty()) << logs.Dump();
}

struct Garbage {
    const char* name;
    const char* suffix;
    std::function<void(const std::string& file)> make;
};

class GarbageCompanion : public StoreDamage, public ::testing::WithParamInterface<Garbage> {};

TEST_P(GarbageCompanion, IsKeptAsideAndTheStoreWorks) {
    MakeStore({{"user_Ann", "a saved game"}});
    const std::string file = Path() + GetParam().suffix;
    fs::remove(file);
    GetParam().make(file);
    const bool wasFile = fs::is_regular_file(file);
    const std::string before = wasFile ? ReadBytes(file) : "";

    LogCapture logs;
    auto s = SqliteKeyValueStore::Open(Path());
    ASSERT_TRUE(s) << logs.Dump();
    EXPECT_EQ(s->GetString("user_Ann"), "a saved game");
    EXPECT_TRUE(s->Flush());
    const auto others = OtherFiles(dir.path());
    ASSERT_EQ(others.size(), 1u) << logs.Dump();
    const std::string kept = dir.path() + "/" + others[0];
    EXPECT_TRUE(others[0].starts_with(std::string("settings.db") + GetParam().suffix + ".garbage-")) << others[0];
    if (wasFile) {
        EXPECT_EQ(ReadBytes(kept), before);
    }
    EXPECT_TRUE(logs.Contains(LogType::Error, "moved to " + kept)) << logs.Dump();
}

// A WAL header (32 bytes, big-endian fields): magic, format version, page size, checkpoint
// number, two salts, and the checksum of the first 24 bytes, whose words are read in the byte
// order the magic names (little-endian for this one).
std::string WalHeader(std::uint32_t version) {
    std::string bytes;
    auto put = [&](std::uint32_t w) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((w >> shift) & 0xFF);
    };
    for (std::uint32_t w : {0x377F0682u, version, 4096u, 0u, 0x1234u, 0x5678u}) put(w);
    auto word = [&](int i) {
        std::uint32_t w = 0;
        for (int b = 3; b >= 0; --b) w = (w << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(i + b)]);
        return w;
    };
    std::uint32_t s1 = 0, s2 = 0;
    for (int i = 0; i < 24; i += 8) {
        s1 += word(i) + s2;
        s2 += word(i + 4) + s1;
    }
    put(s1);
    put(s2);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GarbageCompanion,
    ::testing::Values(Garbage{"FolderAsWal", "-wal", [](const std::string& f) { fs::create_directories(f); }},
                      Garbage{"FolderAsShm", "-shm", [](const std::string& f) { fs::create_directories(f); }},
                      // SQLite refuses to open a store beside a WAL of another format version.
                      Garbage{"WalOfAnotherFormat", "-wal",
                              [](const std::string& f) { WriteBytes(f, WalHeader(3007001) + std::string(4120, '\0')); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What a game killed at the wrong moment leaves beside the store, and what SQLite makes good
// by itself: it is left where it is, and nothing is logged as an error.
class SqlitesOwnCompanion : public StoreDamage, public ::testing::WithParamInterface<Garbage> {};

TEST_P(SqlitesOwnCompanion, IsLeftToSQLiteAndEveryFlushedSaveIsThere) {
    const std::string path = Path();
    ASSERT_NO_FATAL_FAILURE(KillAGameAfterFiveSaves(path));
    GetParam().make(path + GetParam().suffix);

    LogCapture logs;
    auto s = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("user_Ann"), "save 4");
    EXPECT_EQ(logs.CountOfType(LogType::Error), 0) << logs.Dump();
    EXPECT_TRUE(OtherFiles(dir.path()).empty()) << logs.Dump();
    EXPECT_TRUE(s->movedAsidePath().empty());
    s->SetString("user_Ann", "save 5");
    EXPECT_TRUE(s->Flush());
    s.reset();
    EXPECT_EQ(SqliteKeyValueStore::Open(path)->GetString("user_Ann"), "save 5");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlitesOwnCompanion,
    ::testing::Values(
        Garbage{"ZeroFilledShm", "-shm", [](const std::string& f) { WriteBytes(f, std::string(32768, '\0')); }},
        Garbage{"TextAsShm", "-shm", [](const std::string& f) { WriteBytes(f, std::string(40000, 's')); }},
        Garbage{"HalfWrittenWalHeader", "-wal",
                [](const std::string& f) {
                    std::string wal = ReadBytes(f);
                    wal.replace(0, 32, WalHeader(3007000).substr(0, 16) + std::string(16, '\0'));
                    WriteBytes(f, wal);
                }},
        Garbage{"WalCutInsideItsHeader", "-wal", [](const std::string& f) { fs::resize_file(f, 20); }},
        Garbage{"TextAsWal", "-wal", [](const std::string& f) { WriteBytes(f, std::string(9000, 'w')); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
