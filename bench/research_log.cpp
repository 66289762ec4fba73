// The research client's game-log records: the time to write one record with
// the client's own JSON writer, and to queue 10,000 of them on a logged-in
// client (offline stub, so nothing leaves the machine). Aim: under 5 us a
// record.
#include <benchmark/benchmark.h>

#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "research/client/LogData.h"
#include "research/client/TraceHaven.h"

using namespace wbn::platform;
using namespace wbn::TraceHavenSDK;

namespace {

// A record as a puzzle makes one: a creature dropped at a spot.
GameLogData PuzzleRecord(int i) {
    GameLogData record;
    record.SetEventId(130);
    record.SetLevel(2);
    record.SetLevelTime(12.5 + i * 0.033);
    record.StoreEventData({{"objectID", "3152"},
                           {"instanceID", "1"},
                           {"cohortID", "Zirovuz_Arad_0003"},
                           {"Wumbelin_X", "-412"},
                           {"Wumbelin_Y", "188"},
                           {"location", "170"},
                           {"previousLocation", "12"},
                           {"note", "dropped on the caf\xc3\xa9 door"}});
    return record;
}

void BM_WriteGameLogRecord(benchmark::State& state) {
    GameLogData record = PuzzleRecord(0);
    double timestamp = 1700000000.125;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = record.ToString(timestamp += 0.033);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["per_record"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_QueueTenThousandGameLogRecords(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.BeginBuild();  // configured before it wakes
    auto* client = GameObject::Create("TraceHaven")->AddComponent<TraceHaven>();
    client->SetStubbedServer(true);
    client->m_loginStubAsset = "TraceHaven/LoginStub";
    engine.EndBuild();
    client->Login("bench", "", 1);
    engine.Frame();
    if (!client->LoggedIn()) {
        state.SkipWithError("the stub login did not succeed");
        return;
    }
    constexpr int kRecords = 10000;
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            GameLogData record = PuzzleRecord(i);
            client->LogData(record);
        }
        state.PauseTiming();
        client->AbortSession();
        client->Login("bench", "", 1);
        engine.Frame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["per_record"] = benchmark::Counter(
        kRecords, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_WriteGameLogRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueueTenThousandGameLogRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
