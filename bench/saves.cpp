// Writing and reading a full player record: 1,250 registered creatures (every
// appearance twice), creatures in every party, cubby and town party, all 16
// awards, achievements, visits and hint pages. The game does this on every
// journey step, so each direction should stay well under 2 ms.
#include <benchmark/benchmark.h>

#include "core/save/SaveCodec.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "tests/core/FullPlayerRecord.h"

using namespace wbn;

namespace {


// Record to the Base64 text stored under "user_" + name.
void BM_SaveEncode(benchmark::State& state) {
    platform::Log::SetEcho(false);
    UserData u = testing::FullPlayerRecord();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = SaveCodec::EncodeToBase64(u.ToJSON());
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["stored_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

// The stored Base64 text back to a whole record.
void BM_SaveDecode(benchmark::State& state) {
    platform::Log::SetEcho(false);
    UserData u = testing::FullPlayerRecord();
    const std::string text = SaveCodec::EncodeToBase64(u.ToJSON());
    for (auto _ : state) {
        UserData back(SaveCodec::DecodeFromBase64(text));
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
