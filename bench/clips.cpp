// Frame cost of the clip player: 500 playing clips, each with a frame script on
// every frame, a clip event, an enter-frame listener and a playing child clip. And what reading
// clips costs: every shipped clip file parsed from its text, as a module load reads them.
//
// Instructions of the reading (steadier than time on a shared machine):
//   valgrind --tool=callgrind --toggle-collect='*ReadShippedClips*' build-release/bench/bench_clips
//     --benchmark_filter=BM_ClipsRead --benchmark_min_time=0.001 (divided by the iterations it reports)
//
// Every frame allocates a little (events are raised), so the time depends on the heap the
// frames run in. The scene is therefore built once per program, before any repetition, and
// every iteration plays one whole cycle of both clips: each repetition does the same work in
// the same heap, and runs can be compared with one another.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"

using namespace wbn::platform;

namespace {

const char* kClip = R"({
  "frameCount": 40,
  "labels": { "idle": 1, "idle_end": 20, "talk*1": 21, "talk_end": 40 },
  "events": [ { "frame": 21, "name": "spokenText" } ],
  "layers": [
    { "symbol": "art/bench/body", "keys": [ { "frame": 1, "tween": true }, { "frame": 20, "y": 12, "rotation": 5 },
                                            { "frame": 40, "y": 0 } ] },
    { "symbol": "art/bench/eyes", "keys": [ { "frame": 1, "x": 4, "y": 30 }, { "frame": 18, "empty": true },
                                            { "frame": 21, "x": 4, "y": 30 } ] },
    { "name": "arm", "keys": [ { "frame": 1, "x": 20, "tween": true }, { "frame": 40, "x": 24 } ],
      "clip": { "frameCount": 12, "layers": [ { "symbol": "art/bench/arm",
                "keys": [ { "frame": 1, "tween": true }, { "frame": 12, "rotation": 30 } ] } ] } }
  ]
})";

struct Scene500 {
    Engine engine;
    long long scriptRuns = 0, events = 0;

    explicit Scene500(int n) {
        std::string error;
        std::shared_ptr<const ClipAsset> asset = ClipAsset::Parse(kClip, "bench/clip", error);
        for (int i = 0; i < n; ++i) {
            auto* go = GameObject::Create("prop" + std::to_string(i));
            go->transform()->localPosition = {static_cast<float>(i % 40) * 50, static_cast<float>(i / 40) * 60, 0};
            auto* player = go->AddComponent<ClipPlayer>();
            player->SetClip(asset);
            MovieClip* clip = player->clip();
            for (int f = 1; f <= clip->totalFrames(); ++f) clip->AddFrameScript(f, [this] { ++scriptRuns; });
            clip->AddEventListener("spokenText", [this](const ClipEvent&) { ++events; });
            clip->AddEventListener(ClipEvent::kEnterFrame, [this](const ClipEvent&) { ++events; });
            clip->GotoAndPlay(1 + i % 40);  // out of step with one another
        }
        engine.Frame();
    }
};

// Frames after which the 40-frame clips and their 12-frame children are where they began.
constexpr int kCycleFrames = 120;
constexpr int kClips = 500;

// The one scene of the program; never destroyed, so no repetition runs in a heap that an earlier
// scene's teardown left behind.
Scene500& SharedScene() {
    static Scene500* scene = [] {
        Log::SetEcho(false);
        return new Scene500(kClips);
    }();
    return *scene;
}

// One iteration is one cycle of 120 frames; an item is one clip for one frame.
void BM_ClipsFrame(benchmark::State& state) {
    Scene500& scene = SharedScene();
    for (auto _ : state)
        for (int f = 0; f < kCycleFrames; ++f) scene.engine.Frame();
    benchmark::DoNotOptimize(scene.scriptRuns);
    state.SetItemsProcessed(state.iterations() * kCycleFrames * kClips);
}

// What drawing them costs on top: the frame's draw list (pictures missing, so outlines), built into
// one list kept from frame to frame, as the window keeps its own.
void BM_ClipsDrawList(benchmark::State& state) {
    Scene500& scene = SharedScene();
    (void)scene;
    DrawList list;
    for (auto _ : state) {
        Drawing::BuildFrame(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.SetItemsProcessed(state.iterations() * kClips);
}

// The texts of every shipped clip (the symbol table beside them, which is no clip, left out).
std::vector<std::string> ShippedClipTexts() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::Root() + "/clips")) {
        if (entry.path().extension() != ".json") continue;
        auto text = Files::ReadAllText(entry.path().string());
        std::string error;
        if (text && ClipAsset::Parse(*text, "bench/clip", error)) texts.push_back(std::move(*text));
    }
    return texts;
}

[[gnu::noinline]] size_t ReadShippedClips(const std::vector<std::string>& texts) {
    size_t read = 0;
    for (const std::string& text : texts) {
        std::string error;
        read += ClipAsset::Parse(text, "bench/clip", error) != nullptr;
    }
    return read;
}

// One iteration reads every shipped clip once; an item is a byte of clip text.
void BM_ClipsRead(benchmark::State& state) {
    Log::SetEcho(false);
    const std::vector<std::string> texts = ShippedClipTexts();
    size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size();
    for (auto _ : state) benchmark::DoNotOptimize(ReadShippedClips(texts));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["files"] = static_cast<double>(texts.size());
}

}  // namespace

BENCHMARK(BM_ClipsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipsDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipsRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
