// Frame costs of every module as a player meets them: the whole game started in one module as the
// developer's start opens it (practice mode, level 0, a fixed seed), with every scene the game
// registers. For each module it reports the CPU time of its first load after the start
// (first_load_ms, from the load request until the module is shown, and the largest single frame of
// it), then the CPU time of its first 900 frames after it is shown, each with the draw list a
// window would build: the median, the 95th percentile and the largest frame; then the module is
// loaded once more from itself, as in play a module is loaded from the one before it (load_ms and
// its largest frame; -1 when it was not shown again). Nobody touches the screen, so what is timed is
// what a module does on its own: its intro, walk-ins, idles, clips and narration. A transition,
// which goes on to the next module by itself, is timed until it does ("frames" says how many were
// timed).
//
//   build-release/bench/bench_module_frames --benchmark_counters_tabular=true
//
// Instructions instead of time (steadier on a shared machine), for the frames after ready or the
// loads': valgrind --tool=callgrind --toggle-collect='*ReadyFrame*' (or '*FirstLoadFrame*', or
// '*::LoadFrame(*' for the load from a shown module) with
// --benchmark_filter='BM_ModuleFrames/7/' for one module; with WBN_BENCH_FRAME=N and
// --toggle-collect='*ChosenFrame*', of the one frame N after ready (max_at names the largest).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/GameScenes.h"
#include "platform/clips/ClipAsset.h"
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
// noipa: two functions alike would otherwise be folded into one.
[[gnu::noipa]] double FirstLoadFrame(Engine& engine, DrawList& list) { return TimedFrame(engine, list); }
[[gnu::noipa]] double LoadFrame(Engine& engine, DrawList& list) { return TimedFrame(engine, list); }
[[gnu::noipa]] double ReadyFrame(Engine& engine, DrawList& list) { return TimedFrame(engine, list); }
// The one frame after ready that WBN_BENCH_FRAME names (its number as max_at reports it), apart
// again: --toggle-collect='*ChosenFrame*' counts what that frame did.
[[gnu::noipa]] double ChosenFrame(Engine& engine, DrawList& list) { return TimedFrame(engine, list); }

int ChosenFrameNumber() {
    const char* v = std::getenv("WBN_BENCH_FRAME");
    return v ? std::atoi(v) : -1;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

struct LoadCost {
    double cpu = 0, largestFrame = 0;
    int frames = 0;
    bool shown = false;
};

// Frames from a load's request until the module is shown.
LoadCost TimeLoad(Engine& engine, DrawList& list, Module module, double (*frame)(Engine&, DrawList&)) {
    LoadCost load;
    while (!Shown(module) && load.frames < kMaxLoadFrames) {
        const double ms = frame(engine, list);
        load.cpu += ms;
        load.largestFrame = std::max(load.largestFrame, ms);
        ++load.frames;
    }
    load.shown = Shown(module);
    return load;
}

void BM_ModuleFrames(benchmark::State& state) {
    const Module module = static_cast<Module>(state.range(0));
    state.SetLabel(ModuleName(module));
    for (auto _ : state) {
        Log::SetEcho(false);
        // Nothing kept from the cases before: the first load reads everything, as after a start.
        ClipLibrary::ClearAll();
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
        const LoadCost first = TimeLoad(engine, list, module, FirstLoadFrame);
        if (!first.shown) {
            state.SkipWithError("the module was never shown");
            break;
        }
        std::vector<double> frames;
        frames.reserve(kFramesAfterReady);
        // A transition goes on to the next module by itself: its frames end where it does.
        const int chosen = ChosenFrameNumber();
        for (int i = 0; i < kFramesAfterReady && MainController::Instance()->CurrentLoadedModule() == module &&
                        !MainController::Instance()->ModuleIsLoading();
             ++i)
            frames.push_back(i == chosen ? ChosenFrame(engine, list) : ReadyFrame(engine, list));
        // In play a module is loaded from the one shown before it: the same module once more
        // stands for that (its own clips and pictures were freed with it, as any module's are).
        MainController::Instance()->LoadModule(module);
        const LoadCost again = TimeLoad(engine, list, module, LoadFrame);
        state.counters["load_ms"] = again.shown ? again.cpu : -1;
        state.counters["load_frame_max_ms"] = again.shown ? again.largestFrame : -1;
        state.counters["load_frames"] = again.frames;
        state.counters["first_load_ms"] = first.cpu;
        state.counters["first_load_frame_max_ms"] = first.largestFrame;
        state.counters["median_ms"] = Percentile(frames, 0.5);
        state.counters["p95_ms"] = Percentile(frames, 0.95);
        const auto largest = std::max_element(frames.begin(), frames.end());
        state.counters["max_ms"] = frames.empty() ? 0 : *largest;
        state.counters["max_at"] = static_cast<double>(largest - frames.begin());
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
