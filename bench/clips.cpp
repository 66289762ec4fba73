// Frame cost of the clip player: 500 playing clips, each with a frame script on
// every frame, a clip event, an enter-frame listener and a playing child clip.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipPlayer.h"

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

void BM_ClipsFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Scene500 scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.engine.Frame();
    benchmark::DoNotOptimize(scene.scriptRuns);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What drawing them costs on top: the frame's draw list (pictures missing, so outlines).
void BM_ClipsDrawList(benchmark::State& state) {
    Log::SetEcho(false);
    Scene500 scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DrawList list = Drawing::BuildFrame();
        benchmark::DoNotOptimize(list.items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ClipsFrame)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipsDrawList)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
