// Frame cost of Ravezu at its busiest: the whole game (shell, HUD and the puzzle's scene) with its 16
// Wumbelins and 16 dururs, the branch queue full (five pairs), a chase under way (the notice, a durur's
// jump and landing, the run round the tree with its blur, the queue's shift and a kick-off, a new chase as
// soon as one ends), and one more Wumbelin held by the pointer and swayed over the waiting place; every
// frame's draw list is built as a window would draw it.
#include <benchmark/benchmark.h>

#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "bench/PuzzleBench.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "puzzles/ravezu/RavezuScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

constexpr int kQueued = 5;

struct ForestScene {
    bench::PuzzleBenchGame game{RegisterRavezuScenes, Module::Ravezu, 0, 7u, RegisterRavezuTemplates};
    Engine& engine = game.engine;
    RavezuController* ravezu = nullptr;
    std::vector<WumbelinController*> chasers;  // Wumbelins whose dururs wait on the ground, in turn
    WumbelinController* held = nullptr;
    int chases = 0;
    long long frame = 0;

    ForestScene() {
        ravezu = game.FramesUntil<RavezuController>(900, [](RavezuController& r) { return r.IntroDone(); });
        if (!ravezu || !ravezu->_wbnChaseEndDestination) return;
        std::vector<WumbelinController*> ground;
        for (auto& v : ravezu->Views())
            if (ravezu->CheckForBranchDurur(ravezu->DururOf(v->Data().get())) == -1) ground.push_back(v.get());
        // Five pairs already in the queue, as after five chases.
        DestinationGroup* intro = ravezu->_introDestinationGroup.get();
        for (int q = 0; q < kQueued; ++q) {
            WumbelinController* w = ground[static_cast<std::size_t>(q)];
            DururController* d = ravezu->DururOf(w->Data().get());
            intro->Remove(w);
            ravezu->_ravezuPlatformPositions->Remove(d);
            ravezu->_ravezuCliffPositions->Remove(d);
            ravezu->_wbnChaseEndDestination->AddToSlot(w, q);
            ravezu->_wbnChaseEndDestination->SnapIntoPosition(w);
            ravezu->_ravezuChaseEndPosition->AddToSlot(d, q);
            ravezu->_ravezuChaseEndPosition->SnapIntoPosition(d);
        }
        chasers.assign(ground.begin() + kQueued, ground.end() - 1);
        held = ground.back();
        game.TakeByBody(held);
    }

    void NextChase() {
        if (ravezu->CurrentWumbelin() || ravezu->IsPlayingRavezuSound() || chases >= static_cast<int>(chasers.size()))
            return;
        WumbelinController* w = chasers[static_cast<std::size_t>(chases++)];
        DropTargetController* path = ravezu->_wbnPathDropTarget.get();
        w->wumbelinPickedUp.Raise(w);
        w->transform()->SetPosition(path->transform()->position());
        w->wumbelinDropped.Raise(w, path);
    }

    void Frame() {
        ++frame;
        NextChase();
        const float t = static_cast<float>(frame % 90) / 90;
        const float x = -950 + (t < 0.5f ? t : 1 - t) * 2 * 380;
        Input::InjectPointerMove(game.Screen({x, 60}));
        engine.Frame();
    }
};

void BM_RavezuBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    ForestScene scene;
    if (!scene.ravezu || !scene.ravezu->_wbnChaseEndDestination || !scene.held) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) scene.Frame();  // pictures and clips loaded, the first chase under way
    bench::TimeDrawnFrames(state, [&scene] { scene.Frame(); });
    // What the scene really did, so a broken scene does not pass for a fast one.
    state.counters["chases"] = scene.chases;
    state.counters["queued"] = scene.ravezu->_wbnChaseEndDestination->CountFilledSlots();
    state.counters["kickedOff"] = static_cast<double>(scene.ravezu->LostWumbelins().size());
    state.counters["held"] = scene.held->Dragging();
    state.counters["dururs"] = static_cast<double>(scene.ravezu->DururViews().size());
}

}  // namespace

BENCHMARK(BM_RavezuBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
