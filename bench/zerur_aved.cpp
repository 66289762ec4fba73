// Frame cost of Zeru'r Aved at its busiest: the whole game (shell, HUD and the puzzle's scene) at the
// hardest level with its 16 creatures, eight of them on their tiles, one falling through a tile after
// another on the floor clip, the gate pulling one peg after another, the lion lifting its paw, the
// torches burning, one more creature dropping into the abyss, and one dragged by the pointer over the
// tiles (their glow blinking); every frame's draw list is built as a window would draw it.
#include <benchmark/benchmark.h>

#include "actors/DestinationGroup.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "bench/PuzzleBench.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"
#include "puzzles/zerur_aved/GateAnimationController.h"
#include "puzzles/zerur_aved/LionAnimationController.h"
#include "puzzles/zerur_aved/TileAnimationController.h"
#include "puzzles/zerur_aved/TileMarker.h"
#include "puzzles/zerur_aved/ZerurAvedController.h"
#include "puzzles/zerur_aved/ZerurAvedScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

constexpr int kOnTiles = 8;
constexpr int kHardestLevel = 3;

struct TempleScene {
    bench::PuzzleBenchGame game{RegisterZerurAvedScenes, Module::ZerurAved, kHardestLevel, 7u};
    Engine& engine = game.engine;
    ZerurAvedController* za = nullptr;
    WumbelinController* faller = nullptr;
    WumbelinController* diver = nullptr;
    WumbelinController* dragged = nullptr;
    Vector3 diverHome{0, 0, 0};
    long long frame = 0;
    int placed = 0;

    TempleScene() {
        za = game.FramesUntil<ZerurAvedController>(900, [](ZerurAvedController& z) { return z.IntroWalkEnded(); });
        if (!za || !za->_tileDestinationGroup || !za->_tilesAnimation) return;
        DestinationGroup* intro = za->_introDestinationGroup.get();
        DestinationGroup* tiles = za->_tileDestinationGroup.get();
        for (const auto& ref : za->Views()) {
            WumbelinController* wc = ref.get();
            if (placed == kOnTiles) break;
            for (int t : za->TilesOf(*wc)) {
                if (tiles->SlotIsOccupied(t)) continue;
                intro->Remove(wc);
                tiles->AddToSlot(wc, t);
                tiles->SnapIntoPosition(wc);
                ++placed;
                break;
            }
        }
        const auto waiting = intro->GetControllersForAll();
        if (waiting.size() < 3) return;
        faller = dynamic_cast<WumbelinController*>(waiting[0]);
        diver = dynamic_cast<WumbelinController*>(waiting[1]);
        dragged = dynamic_cast<WumbelinController*>(waiting[2]);
        intro->Remove(faller);
        diverHome = diver->transform()->position();
        game.TakeByBody(dragged);
    }

    // Keeps a creature falling through the floor, the gate, the lion and a dive into the abyss going,
    // and sways the finger over the upper walkway's tiles.
    void Frame() {
        ++frame;
        TileAnimationController* floor = za->_tilesAnimation.get();
        if (!floor->IsPlaying()) {
            const int tile = 8 + static_cast<int>(frame / 30) % 8;
            faller->transform()->SetPosition(za->Tile(tile)->transform()->position());
            floor->PlayWumbelinFallThrough(tile, faller, nullptr);
        }
        GateAnimationController* gate = za->_gateAnimation.get();
        if (!gate->IsPlaying()) gate->PlayGateAnimation(static_cast<int>(frame / 30) % 7, nullptr);
        LionAnimationController* lion = za->_lionAnimation.get();
        if (!lion->IsPlaying()) {
            lion->SetFrameAndStop(1);
            lion->PlayEndSequence(nullptr);
        }
        if (frame % 20 == 1) {
            diver->transform()->SetPosition(diverHome);
            TweenOptions o;
            o.time = 0.5f;
            o.ease = EaseType::EaseInCubic;
            Tween::MoveTo(diver->gameObject(), diverHome - Vector3(0, 1000, 0), o);
        }
        const float t = static_cast<float>(frame % 120) / 120;
        const float x = -682 + (t < 0.5f ? t : 1 - t) * 2 * 1365;
        Input::InjectPointerMove(game.Screen({x, 425}));
        engine.Frame();
    }
};

void BM_ZerurAvedBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    TempleScene scene;
    if (!scene.za || !scene.faller) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) scene.Frame();  // pictures and clips loaded, everything under way
    bench::TimeDrawnFrames(state, [&scene] { scene.Frame(); });
    // What the scene really did, so a broken scene does not pass for a fast one.
    state.counters["floorPlaying"] = scene.za->_tilesAnimation->IsPlaying();
    state.counters["gatePlaying"] = scene.za->_gateAnimation->IsPlaying();
    state.counters["onTiles"] = scene.za->_tileDestinationGroup->CountFilledSlots();
    state.counters["dragged"] = scene.dragged->Dragging();
    state.counters["creatures"] = static_cast<double>(scene.za->Views().size());
}

}  // namespace

BENCHMARK(BM_ZerurAvedBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
