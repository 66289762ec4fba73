// Frame cost of Toads at its busiest: the whole game (shell, HUD and the pond's scene) at level 3 with
// all twelve toads crossing with riders and all four crabs walking, the pond kept open so that nobody
// ever leaves it (no pad of the far column or the bottom row carries their feature); every frame's
// draw list is built as a window would draw it. A second benchmark times the pond's movement step
// alone (hop choice, hops, landings) over the same movers.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/WumbelinController.h"
#include "bench/PuzzleBench.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "puzzles/toads/CrabController.h"
#include "puzzles/toads/ToadController.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsScenes.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/ToadsTileMovementController.h"
#include "shell/MainController.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

struct Pond {
    bench::PuzzleBenchGame game{RegisterToadsScenes, Module::Toads, 3, 7u};
    Engine& engine = game.engine;
    ToadsController* toads = nullptr;

    Pond() {
        for (int i = 0; i < 900 && !ToadsController::IsLevelStarted(); ++i) engine.Frame();
        toads = ToadsController::Instance();
        if (!toads || !ToadsController::IsLevelStarted()) return;
        // Lily kind 0 everywhere but the far column and the bottom row: every mover follows it.
        ToadsTileGrid* lily = ToadsController::LilyGrid();
        for (int y = 0; y < kPondSize; ++y)
            for (int x = 0; x < kPondSize; ++x) lily->SetValue(x, y, x == kPondSize - 1 || y == kPondSize - 1 ? 1 : 0);
        toads->ReloadGridView();
        const auto& riders = toads->WaitingWumbelins();
        for (std::size_t i = 0; i < toads->_toadControllers.size(); ++i) {
            ToadController* toad = toads->_toadControllers[i].get();
            toad->TileType(ToadsTileType::LILY1);
            toad->SetRidingWumbelin(riders[i].get());
            Start(toad, static_cast<int>(i % 6), static_cast<int>(i / 6) * 5);
        }
        for (std::size_t i = 0; i < toads->_crabControllers.size(); ++i) {
            CrabController* crab = toads->_crabControllers[i].get();
            crab->_crabGridType = ToadsTileMovementEntity::CrabGridType::LILY;
            crab->TileType(ToadsTileType::LILY1);
            crab->GoToAndPlay("move_down", "move_down_end", false);
            Start(crab, 7 + static_cast<int>(i), 2);
        }
    }

    static void Start(ToadsTileMovementEntity* mover, int x, int y) {
        mover->transform()->SetPosition(Vector3(ToadsController::GetTileWorldPosition(x, y)));
        ToadsTileMovementController::StartGridNavigation(mover, x, y);
    }
};

void BM_ToadsBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Pond pond;
    if (!pond.toads || !ToadsController::IsLevelStarted()) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) pond.engine.Frame();  // pictures and clips loaded, everyone under way
    const int hopsBefore = pond.toads->_toadControllers[0]->MoveCount();
    for (auto _ : state) {
        pond.engine.Frame();
        DrawList list = Drawing::BuildFrame();
        benchmark::DoNotOptimize(list.items.data());
    }
    // What the scene really did, so a broken scene does not pass for a fast one.
    state.counters["moversOnThePond"] = ToadsTileMovementController::ActiveCount();
    state.counters["firstToadHops"] = pond.toads->_toadControllers[0]->MoveCount() - hopsBefore;
}

void BM_ToadsMovementStep(benchmark::State& state) {
    Log::SetEcho(false);
    Pond pond;
    if (!pond.toads || !ToadsController::IsLevelStarted()) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    long long hops = 0;
    for (auto _ : state) {
        Time::time += 1.0 / 30;  // the movers' own clock: a frame of game time per step
        ToadsTileMovementController::UpdateGridEntities();
    }
    for (auto* m : ToadsTileMovementController::ActiveEntities()) hops += m->MoveCount();
    state.counters["movers"] = ToadsTileMovementController::ActiveCount();
    state.counters["hops"] = static_cast<double>(hops);
}

}  // namespace

BENCHMARK(BM_ToadsBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToadsMovementStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
