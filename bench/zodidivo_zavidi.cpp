// Frame cost of Zodidivo Zavidi at its busiest: the whole game (shell, HUD and the puzzle's scene) with
// its 16 creatures, both bridge clips playing a peg range with a creature thrown back off one of them,
// another creature crossing the other bridge, and one more dragged by the pointer over both drop zones;
// every frame's draw list is built as a window would draw it.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "bench/PuzzleBench.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "puzzles/zodidivo_zavidi/BridgeAnimationController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiScenes.h"
#include "shell/MainController.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

struct GorgeScene {
    bench::PuzzleBenchGame game{RegisterZodidivoZavidiScenes, Module::ZodidivoZavidi, 0, 7u};
    Engine& engine = game.engine;
    ZodidivoZavidiController* zz = nullptr;
    WumbelinController* thrown = nullptr;
    WumbelinController* crossing = nullptr;
    WumbelinController* dragged = nullptr;
    Vector3 thrownHome, crossingHome;
    int peg = 0;
    long long frame = 0;

    GorgeScene() {
        for (int i = 0; i < 600 && !(zz && zz->IntroWalkEnded()); ++i) {
            engine.Frame();
            if (auto* shell = MainController::Instance())
                zz = dynamic_cast<ZodidivoZavidiController*>(shell->ActiveModule());
        }
        if (!zz) return;
        const auto& views = zz->Views();
        thrown = views[0].get();
        crossing = views[1].get();
        dragged = views[11].get();
        thrownHome = zz->_upperBridgeDropTarget->transform()->position();
        crossingHome = zz->_lowerBridgeDropTarget->transform()->position();
        // The finger takes the dragged one by its body.
        const Vector3 at = dragged->transform()->position();
        Input::InjectPointerMove(Screen({at.x, at.y + 90}));
        Input::InjectPointerDown(Screen({at.x, at.y + 90}));
        engine.Frame();
    }

    static Vector2 Screen(Vector2 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }

    // Keeps both clips and a crossing going, and sways the finger between the two zones.
    void Frame() {
        ++frame;
        BridgeAnimationController* upper = zz->_upperBridgeAnimationController.get();
        BridgeAnimationController* lower = zz->_lowerBridgeAnimationController.get();
        if (!upper->AnimationRunning() && !lower->AnimationRunning()) {
            peg = peg % 6 + 1;
            thrown->transform()->SetPosition(thrownHome);
            upper->ClearSyncedWumbelin();
            upper->SyncWumbelinToBridge(thrown);
            upper->PlayFace2PegAnimation(peg, nullptr);
            lower->PlayFace2PegAnimation(peg, nullptr);
        }
        if (!crossing->Walking()) {
            crossing->transform()->SetPosition(crossingHome);
            crossing->Walking(true);
            lower->PlayLowerBridgeWumbelinCrossAnimation(crossing, [this] { crossing->Walking(false); });
        }
        const float t = static_cast<float>(frame % 90) / 90;
        const float x = -420 + (t < 0.5f ? t : 1 - t) * 2 * 60;
        Input::InjectPointerMove(Screen({x, (frame / 90) % 2 ? 625.0f : 245.0f}));
        engine.Frame();
    }
};

void BM_ZodidivoZavidiBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    GorgeScene scene;
    if (!scene.zz) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) scene.Frame();  // pictures and clips loaded, everything under way
    for (auto _ : state) {
        scene.Frame();
        DrawList list = Drawing::BuildFrame();
        benchmark::DoNotOptimize(list.items.data());
    }
    // What the scene really did, so a broken scene does not pass for a fast one.
    state.counters["bridgesPlaying"] = scene.zz->_upperBridgeAnimationController->AnimationRunning() +
                                       scene.zz->_lowerBridgeAnimationController->AnimationRunning();
    state.counters["crossing"] = scene.crossing->Walking();
    state.counters["dragged"] = scene.dragged->Dragging();
    state.counters["creatures"] = static_cast<double>(scene.zz->Views().size());
}

}  // namespace

BENCHMARK(BM_ZodidivoZavidiBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
