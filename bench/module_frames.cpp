// Frame costs of every module as a player meets them: the whole game started in one module as the
// developer's start opens it (practice mode, level 0, a fixed seed), with every scene the game
// registers. For each module it reports the CPU time of its load (from the load request until the
// module is shown) and the largest single frame of that load, then the CPU time of its first 900
// frames after it is shown, each with the draw list a window would build: the median, the 95th
// percentile and the largest frame. Nobody touches the screen, so what is timed is what a module does
// on its own: its intro, walk-ins, idles, clips and narration. A transition, which goes on to the
// next module by itself, is timed until it does ("frames" says how many were timed).
//
//   build-release/bench/bench_module_frames --benchmark_counters_tabular=true
//
// Instructions instead of time (steadier on a shared machine), for the frames after ready or the
// load's: valgrind --tool=callgrind --toggle-collect='*ReadyFrame*' (or '*LoadFrame*') with
// --benchmark_filter='BM_ModuleFrames/7/' for one module.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/GameScenes.h"
#include "core/records/Module.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/store/KeyValueStore.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

constexpr int kFramesAfterReady = 900;
constexpr int kMaxLoadFrames = 900;

double CpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool Shown(Module m) {
    MainController* shell = MainController::Instance();
    return shell && !shell->ModuleIsLoading() && shell->ActiveModule() && !shell->LoadingScreenShown() &&
           shell->CurrentLoadedModule() == m;
}

// One frame and its draw list, built into a list kept from frame to frame as the window does; its
// CPU time in milliseconds.
double TimedFrame(Engine& engine, DrawList& list) {
    const double start = CpuMilliseconds();
    engine.Frame();
    Drawing::BuildFrame(list);
    benchmark::DoNotOptimize(list.items.data());
    return CpuMilliseconds() - start;
}

// The load's frames and the frames after it apart, so that a profiler (callgrind's
// --toggle-collect) can count the instructions of either.
[[gnu::noinline]] double LoadFrame(Engine& engine, DrawList& list) { return TimedFrame(engine, list); }
[[gnu::noinline]] double ReadyFrame(Engine& engine, DrawList& list) { return TimedFrame(engine, list); }

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_ModuleFrames(benchmark::State& state) {
    const Module module = static_cast<Module>(state.range(0));
    state.SetLabel(ModuleName(module));
    for (auto _ : state) {
        Log::SetEcho(false);
        Engine engine(std::make_unique<HeadlessBackend>());
        KeyValueStore::SetCurrent(std::make_shared<MemoryKeyValueStore>());
        RegisterGameScenes(engine);
        ShellOptions::debugContent = true;
        ShellOptions::developerStart = {module, 0, 7u};
        SceneManager::LoadScene(MainController::MAIN_SCENE);
        // The shell comes up first; the module's load starts when it asks for it.
        for (int i = 0; i < kMaxLoadFrames && !(MainController::Instance() && MainController::Instance()->ModuleIsLoading());
             ++i)
            engine.Frame();
        DrawList list;
        double loadCpu = 0, largestLoadFrame = 0;
        int loadFrames = 0;
        while (!Shown(module) && loadFrames < kMaxLoadFrames) {
            const double ms = LoadFrame(engine, list);
            loadCpu += ms;
            largestLoadFrame = std::max(largestLoadFrame, ms);
            ++loadFrames;
        }
        if (!Shown(module)) {
            state.SkipWithError("the module was never shown");
            break;
        }
        std::vector<double> frames;
        frames.reserve(kFramesAfterReady);
        // A transition goes on to the next module by itself: its frames end where it does.
        for (int i = 0; i < kFramesAfterReady && MainController::Instance()->CurrentLoadedModule() == module &&
                        !MainController::Instance()->ModuleIsLoading();
             ++i)
            frames.push_back(ReadyFrame(engine, list));
        state.counters["load_ms"] = loadCpu;
        state.counters["load_frame_max_ms"] = largestLoadFrame;
        state.counters["load_frames"] = loadFrames;
        state.counters["median_ms"] = Percentile(frames, 0.5);
        state.counters["p95_ms"] = Percentile(frames, 0.95);
        state.counters["max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
        state.counters["frames"] = static_cast<double>(frames.size());
        Log::SetEcho(true);
    }
}

void Modules(benchmark::internal::Benchmark* b) {
    for (int m = 0; m < MODULE_COUNT; ++m) b->Arg(m);
}

}  // namespace

BENCHMARK(BM_ModuleFrames)->Apply(Modules)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
