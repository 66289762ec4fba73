// Frame cost of Dezuvur Azer at its busiest: the whole game (shell, HUD and the puzzle's scene) at the
// hardest level, with its hard wall of 125 tiles and 16 creatures, a mud ball in flight every few frames
// (its splat left on the wall, as many as a full machine of mud leaves), a boulder fired from a hatch
// onto the catapult and a creature flung from it onto the wall over and over, the machine forming and
// painting balls and pumping mud; every frame's draw list is built as a window would draw it.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "bench/PuzzleBench.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGrid.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGridController.h"
#include "puzzles/dezuvur_azer/DezuvurAzerScenes.h"
#include "puzzles/dezuvur_azer/Mudball.h"
#include "puzzles/dezuvur_azer/MudballLaunchProps.h"
#include "puzzles/dezuvur_azer/MudballMachineController.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

constexpr int kHardestLevel = 3;
constexpr std::size_t kSplatsKept = 18;  // a full machine's balls
constexpr int kBallEvery = 8;            // frames between balls
constexpr int kLaunchEvery = 45;         // frames between launches

struct WallScene {
    bench::PuzzleBenchGame game{RegisterDezuvurAzerScenes, Module::DezuvurAzer, kHardestLevel, 7u};
    Engine& engine = game.engine;
    DezuvurAzerController* da = nullptr;
    WumbelinController* flyer = nullptr;
    Vector3 seat{0, 0, 0};
    std::deque<Ref<GameObject>> splats;
    long long frame = 0;
    int launches = 0;

    WallScene() {
        da = game.FramesUntil<DezuvurAzerController>(1200, [](DezuvurAzerController& d) {
            return d.Initialized() && d._catapultGroup && d._catapultGroup->CountFilledSlots() == 3 &&
                   !d.RefillUnderWay();
        });
        if (!da || !da->_catapultGroup) return;
        flyer = dynamic_cast<WumbelinController*>(da->_catapultGroup->GetFirstWumbelinController());
        if (flyer) seat = flyer->transform()->position();
    }

    void Ball() {
        const auto tiles = da->_gridController->Grid()->AllTiles();
        const DezuvurAzerTile* tile = tiles[static_cast<std::size_t>(frame * 7) % tiles.size()];
        const Vector3 to = tile->transform()->position();
        const auto [c, s, f] = tile->Key();
        Mudball* ball =
            MudballController::CreateMudball(static_cast<DezuvurAzerColors>(c), static_cast<DezuvurAzerShapes>(s),
                                             static_cast<DezuvurAzerColors>(f), {105, -36}, {to.x, to.y});
        if (!ball) return;
        splats.emplace_back(ball->gameObject());
        if (splats.size() > kSplatsKept) {
            if (GameObject* old = splats.front().get()) Destroy(old);
            splats.pop_front();
        }
    }

    void Launch() {
        const int hatch = launches % 5, boulder = launches % 3;
        ++launches;
        da->_boulderController->LaunchBoulder(hatch, 0, boulder, nullptr);
        da->_hatchController->PlayHatchAnimation(hatch);
        flyer->transform()->SetPosition(seat);
        da->_catapultController->PlayLaunchAnimation(flyer, boulder, 0, nullptr);
    }

    void Frame() {
        ++frame;
        if (frame % kBallEvery == 1) Ball();
        if (frame % kLaunchEvery == 1 && flyer) Launch();
        engine.Frame();
    }
};

void BM_DezuvurAzerBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    WallScene scene;
    if (!scene.da || !scene.flyer) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    for (int i = 0; i < 90; ++i) scene.Frame();  // pictures and clips loaded, everything under way
    bench::TimeDrawnFrames(state, [&scene] { scene.Frame(); });
    // What the scene really did, so a broken scene does not pass for a fast one.
    state.counters["splats"] = static_cast<double>(scene.splats.size());
    state.counters["launches"] = scene.launches;
    state.counters["tiles"] = static_cast<double>(scene.da->_gridController->Grid()->AllTiles().size());
    state.counters["creatures"] = static_cast<double>(scene.da->Views().size());
}

}  // namespace

BENCHMARK(BM_DezuvurAzerBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
