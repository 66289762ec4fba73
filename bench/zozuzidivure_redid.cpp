// Frame cost of Zozuzidivure Redid at its busiest: the whole game (shell, HUD and the bubble workshop) with a
// party of sixteen, every one of them floating in a bubble at once round a ring of arrows (so that none ever
// lands, collides or stops), each frame with its fixed steps (the flights) and the draw list a window would
// build. A second benchmark times the fixed step alone over the same sixteen flights.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/WumbelinController.h"
#include "bench/PuzzleBench.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidAnimations.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

using Dir = ZozuzidivureRedidDirection;

// A ring of four arrows round the board (right along row 0, down column 12, left along row 10, up column 2),
// and template 1's two single roles out of its way.
std::shared_ptr<ZozuzidivureRedidGridData> Ring() {
    const char* text = R"({"_solutionAlgorithm": "Template1", "_tiles": [
        {"_x": 2, "_y": 0, "_tileType": "Directional", "_right": true},
        {"_x": 12, "_y": 0, "_tileType": "Directional", "_down": true},
        {"_x": 12, "_y": 10, "_tileType": "Directional", "_left": true},
        {"_x": 2, "_y": 10, "_tileType": "Directional", "_up": true},
        {"_x": 6, "_y": 5, "_tileType": "Directional", "_up": true, "_alt1": true},
        {"_x": 8, "_y": 5, "_tileType": "Directional", "_up": true, "_alt2": true},
        {"_x": 6, "_y": 2, "_tileType": "Exit"}, {"_x": 8, "_y": 2, "_tileType": "Exit"}]})";
    return ZozuzidivureRedidGridData::FromJson(nlohmann::json::parse(text), "Ring").asset;
}

// The ring's cells in the order a bubble goes round, with the heading it leaves each by.
std::vector<std::pair<Vector2, Dir>> RingCells() {
    std::vector<std::pair<Vector2, Dir>> out;
    for (int x = 2; x < 12; ++x) out.push_back({{static_cast<float>(x), 0}, Dir::Right});
    for (int y = 0; y < 10; ++y) out.push_back({{12, static_cast<float>(y)}, Dir::Down});
    for (int x = 12; x > 2; --x) out.push_back({{static_cast<float>(x), 10}, Dir::Left});
    for (int y = 10; y > 0; --y) out.push_back({{2, static_cast<float>(y)}, Dir::Up});
    return out;
}

struct Workshop {
    ZozuzidivureRedidRules::AssetLoader savedSource = ZozuzidivureRedidController::AssetSource();
    std::unique_ptr<bench::PuzzleBenchGame> game;
    ZozuzidivureRedidController* puzzle = nullptr;
    int flying = 0;

    Workshop() {
        const auto ring = Ring();
        ZozuzidivureRedidController::AssetSource() = [ring](const std::string&) {
            return std::vector<std::shared_ptr<ZozuzidivureRedidGridData>>{ring};
        };
        game = std::make_unique<bench::PuzzleBenchGame>(RegisterZozuzidivureRedidScenes, Module::ZozuzidivureRedid, 3, 7u);
        puzzle = game->FramesUntil<ZozuzidivureRedidController>(900, [](ZozuzidivureRedidController& p) {
            return p.IntroWalkEnded() && ZozuzidivureRedidGrid::Instance() && ZozuzidivureRedidGrid::Instance()->Loaded();
        });
        if (!puzzle || !puzzle->IntroWalkEnded()) return;
        // Sixteen bubbles spread evenly round the ring, all going the same way: followers never collide.
        const auto cells = RingCells();
        std::vector<ZozuzidivureRedidBubbleAnimationController*> bubbles;
        for (std::size_t i = 0; i < puzzle->Views().size(); ++i) {
            GameObject* b = puzzle->SpawnBubblePrefab(puzzle->transform());
            bubbles.push_back(b ? b->GetComponent<ZozuzidivureRedidBubbleAnimationController>() : nullptr);
        }
        game->engine.Frame();  // the bubbles' clips start
        for (std::size_t i = 0; i < puzzle->Views().size(); ++i) {
            WumbelinController* wc = puzzle->Views()[i].get();
            if (!wc) continue;
            const auto& [cell, heading] = cells[(i * cells.size()) / puzzle->Views().size()];
            GameObject* at = ZozuzidivureRedidGrid::CellAt(static_cast<int>(cell.x), static_cast<int>(cell.y));
            wc->transform()->SetPosition(at->transform()->position() + Vector3(0, 60, 0));
            if (bubbles[i]) bubbles[i]->transform()->SetPosition(at->transform()->position() + Vector3(0, 50, 0));
            puzzle->BeginFlight(wc, bubbles[i], cell, heading);
        }
        for (int i = 0; i < 30; ++i) game->engine.Frame();  // pictures loaded, everyone under way
        flying = static_cast<int>(puzzle->FloatingWumbelins().size());
    }
    ~Workshop() { ZozuzidivureRedidController::AssetSource() = savedSource; }
};

int Moving(const ZozuzidivureRedidController& p) {
    int n = 0;
    for (const auto& f : p.FloatingWumbelins()) n += f->moving ? 1 : 0;
    return n;
}

void BM_ZozuzidivureRedidSixteenInFlight(benchmark::State& state) {
    Log::SetEcho(false);
    Workshop w;
    if (!w.puzzle || w.flying != 16) {
        state.SkipWithError("sixteen bubbles did not take off");
        return;
    }
    const float before = w.puzzle->Views()[0]->transform()->position().x;
    bench::TimeDrawnFrames(state, [&w] { w.game->engine.Frame(); });
    // What the scene really did, so that a stalled board does not pass for a fast one.
    state.counters["stillFlying"] = Moving(*w.puzzle);
    state.counters["collisions"] = static_cast<double>(w.puzzle->WumbelinsCollided().size());
    state.counters["firstMoved"] = std::fabs(w.puzzle->Views()[0]->transform()->position().x - before) > 0 ? 1 : 0;
}

void BM_ZozuzidivureRedidFixedStep(benchmark::State& state) {
    Log::SetEcho(false);
    Workshop w;
    if (!w.puzzle || w.flying != 16) {
        state.SkipWithError("sixteen bubbles did not take off");
        return;
    }
    for (auto _ : state) w.puzzle->FixedUpdate();
    state.counters["stillFlying"] = Moving(*w.puzzle);
}

}  // namespace

BENCHMARK(BM_ZozuzidivureRedidSixteenInFlight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZozuzidivureRedidFixedStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
