// Frame cost of Vivire Dirodiz at its busiest: the whole game (shell, HUD and the puzzle's scene) at level 0
// with its 16 waiting creatures and the wall of eight shards, the machine's three big beams and the face beam
// playing over and over, the crystal's two pictures and the left platform's picture blurring in again and
// again, a cart riding across, and a shard carried by the pointer over the right platform; every frame's draw
// list is built as a window would draw it.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/SortedEntityAnimationController.h"
#include "bench/PuzzleBench.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorBeamsController.h"
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartAnimationController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartGenerator.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

struct MachineScene {
    bench::PuzzleBenchGame game{RegisterVivireDirodizScenes, Module::VivireDirodiz, 0, 7u};
    Engine& engine = game.engine;
    VivireDirodizController* puzzle = nullptr;
    MirrorShard* carried = nullptr;
    long long frame = 0;

    MachineScene() {
        puzzle = game.FramesUntil<VivireDirodizController>(
            900, [](VivireDirodizController& p) { return p.CurrentLevelObject() && p.MirrorShards().size() == 8; });
        if (!Ready()) return;
        for (int i = 0; i < 150; ++i) engine.Frame();  // the walk-in and the first carts
        carried = puzzle->MirrorShards().front().get();
        const Vector3 at = carried->transform()->position();
        Input::InjectPointerMove(game.Screen({at.x, at.y}));
        Input::InjectPointerDown(game.Screen({at.x, at.y}));
        engine.Frame();
    }

    bool Ready() const { return puzzle && puzzle->CurrentLevelObject() && puzzle->BeamsController(); }

    void Frame() {
        ++frame;
        MirrorBeamsController* beams = puzzle->BeamsController();
        if (!beams->_platformBeam->IsPlaying()) beams->PlayBigBeamAnimation(nullptr, nullptr);
        if (!beams->_faceBeamAnimation->IsPlaying()) beams->PlayFaceBeamAnimation(nullptr);
        if (frame % 10 == 1) {
            const auto& untested = puzzle->PuzzleWumbelins();
            puzzle->CrystalController()->UpdateCrystalReflection(*untested[frame % 16], *untested[(frame + 5) % 16]);
            if (MirrorShard* left = MirrorLevel::LeftReflectionShard()) left->InitWithDataPlatform(untested[frame % 16], true);
        }
        VivireDirodizCartAnimationController* cart = puzzle->CartGenerator()->GetCartAtIndex(5);
        if (!cart->IsPlaying()) cart->GoToAndPlay("start", "position3_6", false);
        const float t = static_cast<float>(frame % 90) / 90;
        Input::InjectPointerMove(game.Screen({300 + 300 * (t < 0.5f ? t : 1 - t), 290}));
        engine.Frame();
    }
};

void BM_VivireDirodizBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    MachineScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) scene.Frame();  // pictures and clips loaded, everything under way
    bench::TimeDrawnFrames(state, [&scene] { scene.Frame(); });
    // What the scene really did, so a broken scene does not pass for a fast one.
    MirrorBeamsController* beams = scene.puzzle->BeamsController();
    state.counters["beamPlaying"] = beams->_platformBeam->IsPlaying();
    state.counters["cartPlaying"] = scene.puzzle->CartGenerator()->GetCartAtIndex(5)->IsPlaying();
    state.counters["shardDragged"] = scene.carried->Dragging();
    state.counters["waiting"] = static_cast<double>(scene.puzzle->PuzzleWumbelins().size());
}

}  // namespace

BENCHMARK(BM_VivireDirodizBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
