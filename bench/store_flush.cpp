// Saving a full player record into the store on disk: the write, the synced
// commit and the checkpoint into the main file, as the game does at every
// journey step (should stay well under 50 ms on an ordinary disk).
//
// The same program is the saving game that bench/kill-loop.sh kills at random
// moments, and the check it runs after each kill:
//   bench_store_flush --writer DIR      saves in a loop, printing each counter once flushed
//   bench_store_flush --check DIR N     exit 0 when every save up to counter N is there and readable,
//                                       and opening the store logged no error and kept nothing aside
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "platform/store/Files.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "tests/core/FullPlayerRecord.h"

using namespace wbn;

namespace {

constexpr int kPlayers = 5;
constexpr const char* kCounterKey = "kill_loop_counter";

std::string PlayerName(int k) { return "Player " + std::to_string(k); }

// Save number `n` goes to player n % kPlayers, with n in its record.
void Save(platform::KeyValueStore& store, UserData& record, int n) {
    record.currentFreeplayLevel = n;
    SaveStore::WriteRecord(store, SaveStore::UserKey(PlayerName(n % kPlayers)), record);
    store.SetInt(kCounterKey, n);
}

void BM_FlushPlayerRecord(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const std::string dir = std::filesystem::temp_directory_path() / ("wbn-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        auto store = platform::SqliteKeyValueStore::Open(dir + "/settings.db");
        UserData record = testing::FullPlayerRecord();
        int n = 0;
        for (auto _ : state) {
            Save(*store, record, ++n);
            if (!store->Flush()) state.SkipWithError("the store did not keep the save");
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushPlayerRecord)->Unit(benchmark::kMillisecond);

int Writer(const std::string& dir) {
    platform::Log::SetEcho(false);
    platform::Files::SetDataPath(dir);
    SaveStore::NameSavedGamesForRescues();
    auto store = platform::InstallDataFolderStore();
    SaveStore::CheckSaveVersion(*store);
    UserNames names = SaveStore::LoadUserNames(*store);
    for (int k = 0; k < kPlayers; ++k)
        if (!names.ContainsName(PlayerName(k))) names.AddName(PlayerName(k));
    SaveStore::SaveUserNames(*store, names);
    UserData record = testing::FullPlayerRecord();
    for (int n = store->GetInt(kCounterKey, 0) + 1;; ++n) {
        Save(*store, record, n);
        if (!store->Flush()) return 3;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}

int Check(const std::string& dir, int flushed) {
    platform::Files::SetDataPath(dir);
    // What a killed game leaves is SQLite's to make good: the start after it logs no error.
    std::string firstError;
    auto errors = platform::Log::onMessage().Subscribe([&](const platform::LogMessage& m) {
        if (m.type == platform::LogType::Error && firstError.empty()) firstError = m.text;
    });
    SaveStore::NameSavedGamesForRescues();
    auto store = platform::InstallDataFolderStore();
    errors.Disconnect();
    auto fail = [](const std::string& why) {
        std::printf("LOST: %s\n", why.c_str());
        return 1;
    };
    if (!firstError.empty()) return fail("the start logged an error: " + firstError);
    if (!store->health().kept()) return fail("the store is not kept: " + store->health().reason);
    if (store->rescue().rescued) return fail("the store was started from a damaged file");
    if (auto* sql = dynamic_cast<platform::SqliteKeyValueStore*>(store.get()); sql && !sql->movedAsidePath().empty())
        return fail("the store was damaged and moved to " + sql->movedAsidePath());
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".broken-") != std::string::npos || name.find(".garbage-") != std::string::npos)
            return fail("a damaged file was kept aside: " + name);
    }
    const int counter = store->GetInt(kCounterKey, 0);
    if (counter < flushed) return fail("save " + std::to_string(flushed) + " was flushed, the store holds " +
                                       std::to_string(counter));
    const UserNames names = SaveStore::LoadUserNames(*store);
    for (int k = 0; k < kPlayers && counter >= kPlayers; ++k) {
        if (!names.ContainsName(PlayerName(k))) return fail(PlayerName(k) + " is not in the player list");
        UserData record;
        const auto outcome = SaveStore::ReadRecord(*store, SaveStore::UserKey(PlayerName(k)), PlayerName(k), record);
        if (outcome != SaveStore::ReadOutcome::Read) return fail("the saved game of " + PlayerName(k) + " cannot be read");
        const int expected = counter - ((counter - k) % kPlayers + kPlayers) % kPlayers;
        if (record.currentFreeplayLevel != expected)
            return fail("the saved game of " + PlayerName(k) + " holds save " +
                        std::to_string(record.currentFreeplayLevel) + ", not " + std::to_string(expected));
    }
    std::printf("ok: %d saves, %d flushed before the kill\n", counter, flushed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--writer") == 0) return Writer(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--check") == 0) return Check(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
