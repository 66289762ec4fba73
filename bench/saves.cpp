// Writing and reading a full player record: 1,250 registered creatures (every
// appearance twice), creatures in every party, cubby and town party, all 16
// awards, achievements, visits and hint pages. The game does this on every
// journey step, so each direction should stay well under 2 ms.
#include <benchmark/benchmark.h>

#include "core/SaveCodec.h"
#include "core/UserData.h"
#include "platform/Log.h"

using namespace wbn;

namespace {

UserData FullRecord() {
    UserData u;
    for (int code = 0; code < Wumbelin::APPEARANCE_COUNT; ++code)
        for (int k = 0; k < 2; ++k) {
            Wumbelin w = Wumbelin::DecodeAppearance(code);
            w.name_id((code * 2 + k) % 400);
            u.createdWumbelins.AddNewWumbelin(w);
        }
    int id = 0;
    auto fill = [&](TravelParty& p, int n) {
        for (int i = 0; i < n; ++i) p.AddToParty(id++);
    };
    fill(u.creatorParty, 16);
    fill(u.zirovuzAradParty, 16);
    fill(u.zizadAdarParty, 16);
    fill(u.currentParty, 16);
    for (int i = 0; i < 50; ++i) u.zirovuzAradCubbies.PutWumbelinInCubby(i / 5, i % 5, id++);
    for (int i = 0; i < 50; ++i) u.zizadAdarCubbies.PutWumbelinInCubby(i / 5, i % 5, id++);
    while (id + 16 <= 1250) {
        TravelParty p;
        fill(p, 16);
        u.wumbelinvilleState.AddNewParty(p);
    }
    for (int path = 0; path < 4; ++path)
        for (int level = 0; level < 4; ++level) {
            u.wumbelinvilleState.AwardEarned(path, level, &u);
            u.earnedAchievements.SetAchievementAsEarned("PATH_" + std::to_string(path) + "_COMPLETE_LEVEL_" +
                                                        std::to_string(level));
        }
    for (int m = 0; m < MODULE_COUNT; ++m)
        for (int level = 0; level < 4; ++level) {
            u.visitedModules.IncrementModuleVisitCount(static_cast<Module>(m), level, PuzzleMode::JOURNEY);
            u.lastViewedHints.SetLastHintIndex(static_cast<Module>(m), level, 1);
        }
    u.currentPath = 3;
    u.currentIndexInPath = 2;
    return u;
}

// Record to the Base64 text stored under "user_" + name.
void BM_SaveEncode(benchmark::State& state) {
    platform::Log::SetEcho(false);
    UserData u = FullRecord();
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
    UserData u = FullRecord();
    const std::string text = SaveCodec::EncodeToBase64(u.ToJSON());
    for (auto _ : state) {
        UserData back(SaveCodec::DecodeFromBase64(text));
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
