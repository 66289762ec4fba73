// Set-up cost of Ruvaz Uzuz with a full party of 16: the level generator's grouping and layout at each
// level, and the layout built as the power graph on the stone circle's tiles (glyphs, connectors and
// looks set as the visit's set-up sets them), then one traversal of it.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/PuzzleBench.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzLevelGenerator.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

// Sixteen different creatures, as a practice party is made.
std::vector<Wumbelin> Party(std::uint32_t seed) {
    Random::InitState(seed);
    return Wumbelin::GenerateRandomSetFreeplay(16);
}

std::vector<SimilarCreature> Pointers(const std::vector<Wumbelin>& party) {
    std::vector<SimilarCreature> out;
    for (const Wumbelin& w : party) out.push_back(&w);
    return out;
}

struct NoListener : RuvazUzuzPowerListener {
    void AdjustPoweredTileCount(int) override {}
    void PlayPowerOnSound() override {}
    void PlayPoweredOffSound() override {}
    void GlyphConnected(const RuvazUzuzTraitNode&, bool) override {}
};

void BM_RuvazUzuzLayout(benchmark::State& state) {
    Log::SetEcho(false);
    const int level = static_cast<int>(state.range(0));
    const std::vector<Wumbelin> party = Party(11);
    std::uint32_t seed = 0;
    std::size_t stones = 0;
    for (auto _ : state) {
        Random::InitState(++seed);
        RuvazUzuzPlan plan = RuvazUzuzLevelGenerator(Pointers(party)).SetupLevel(level);
        stones = plan.Stones().size();
        benchmark::DoNotOptimize(plan.Stones().data());
    }
    state.counters["stones"] = static_cast<double>(stones);
}

// The stone circle's scene, loaded once; each iteration builds a fresh graph on its tiles.
struct StoneCircle {
    bench::PuzzleBenchGame game{RegisterRuvazUzuzScenes, Module::RuvazUzuz, 3, 7u};
    Engine& engine = game.engine;
    RuvazUzuzGrid* grid = nullptr;

    StoneCircle() {
        for (int i = 0; i < 300 && !grid; ++i) {
            engine.Frame();
            grid = RuvazUzuzGrid::Instance();
        }
        engine.Frame();
    }
};

void BM_RuvazUzuzSetUpOnTheTiles(benchmark::State& state) {
    Log::SetEcho(false);
    const int level = static_cast<int>(state.range(0));
    StoneCircle scene;
    if (!scene.grid) {
        state.SkipWithError("the stone circle did not load");
        return;
    }
    const std::vector<Wumbelin> party = Party(11);
    const RuvazUzuzGrid* grid = scene.grid;
    const RuvazUzuzGraph::TileLookup tiles = [grid](GridPoint p) { return grid->GetRuvazUzuzTile(p); };
    NoListener listener;
    std::uint32_t seed = 0;
    bool built = true;
    for (auto _ : state) {
        Random::InitState(++seed);
        const RuvazUzuzPlan plan = RuvazUzuzLevelGenerator(Pointers(party)).SetupLevel(level);
        RuvazUzuzGraph graph;
        built = graph.Build(plan, tiles).ok() && built;
        graph.TraverseNodes(&listener);
        benchmark::DoNotOptimize(graph.Nodes().data());
    }
    // A layout that failed to build would pass for a fast one.
    state.counters["built"] = built;
}

}  // namespace

BENCHMARK(BM_RuvazUzuzLayout)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuvazUzuzSetUpOnTheTiles)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
