// Frame cost of the Ferryboat at its busiest: the whole game (shell, HUD and the puzzle's scene) at the
// hardest level with its 16 creatures, eight of them seated, the captain speaking one animation after
// another, a seat throwing, the splash and both ripple clips playing, one creature flying along the
// fishing line onto the dock, and one more dragged by the pointer over the seats; every frame's draw list
// is built as a window would draw it.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/DestinationGroup.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "bench/PuzzleBench.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"
#include "puzzles/ferryboat/BoatConfiguration.h"
#include "puzzles/ferryboat/CaptainAnimationController.h"
#include "puzzles/ferryboat/FerryboatController.h"
#include "puzzles/ferryboat/FerryboatScenes.h"
#include "shell/MainController.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

constexpr int kSeated = 8;
constexpr int kHardestLevel = 3;

struct HarbourScene {
    bench::PuzzleBenchGame game{RegisterFerryboatScenes, Module::Ferryboat, kHardestLevel, 7u};
    Engine& engine = game.engine;
    FerryboatController* ferry = nullptr;
    WumbelinController* flying = nullptr;
    WumbelinController* dragged = nullptr;
    long long frame = 0;

    HarbourScene() {
        for (int i = 0; i < 900 && !(ferry && ferry->DraggingOn()); ++i) {
            engine.Frame();
            if (auto* shell = MainController::Instance())
                ferry = dynamic_cast<FerryboatController*>(shell->ActiveModule());
        }
        if (!ferry || !ferry->Seats()) return;
        const auto& views = ferry->Views();
        DestinationGroup* intro = ferry->_introDestinationGroup.get();
        for (int s = 0; s < kSeated; ++s) {
            WumbelinController* wc = views[static_cast<std::size_t>(s)].get();
            intro->Remove(wc);
            ferry->Seats()->AddToSlot(wc, s);
            ferry->Seats()->SnapIntoPosition(wc);
        }
        flying = views[kSeated].get();
        intro->Remove(flying);
        dragged = views[15].get();
        // The finger takes the dragged one by its body.
        const Vector3 at = dragged->transform()->position();
        Input::InjectPointerMove(Screen({at.x, at.y + 90}));
        Input::InjectPointerDown(Screen({at.x, at.y + 90}));
        engine.Frame();
    }

    static Vector2 Screen(Vector2 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
    static Vector3 At(const Ref<GameObject>& point) { return point->transform()->position(); }

    // Keeps the captain talking, a seat throwing, the splash and a fishing flight going, and sways the
    // finger over the free seats.
    void Frame() {
        ++frame;
        CaptainAnimationController* captain = ferry->_captain.get();
        if (!captain->IsPlaying())
            captain->PlayAnimationOfType(CaptainAnimationController::AnimationType::REJECT, nullptr);
        SortedEntityAnimationController* splash = ferry->_splashAnimation.get();
        if (!splash->IsPlaying()) splash->GoToAndPlay("splash", "splash_end", false, nullptr);
        if (frame % 40 == 1)
            ferry->Boat()->PlayEjectAnimation(static_cast<int>(frame / 40) % kSeated, frame % 80 == 1);
        if (frame % 15 == 1) {
            flying->transform()->SetPosition(At(ferry->_fishingStartPoint));
            TweenOptions o;
            o.time = 0.4f;
            o.ease = EaseType::EaseInCirc;
            Tween::MoveAlongPath(flying->gameObject(),
                                 {At(ferry->_fishingStartPoint), At(ferry->_fishingMidPoint), Vector3(-700, -540, 0)},
                                 o);
        }
        const float t = static_cast<float>(frame % 120) / 120;
        const float x = -145 + (t < 0.5f ? t : 1 - t) * 2 * 510;
        Input::InjectPointerMove(Screen({x, (frame / 120) % 2 ? 55.0f : -145.0f}));
        engine.Frame();
    }
};

void BM_FerryboatBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    HarbourScene scene;
    if (!scene.ferry || !scene.ferry->Seats()) {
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
    state.counters["captainPlaying"] = scene.ferry->_captain->IsPlaying();
    state.counters["splashPlaying"] = scene.ferry->_splashAnimation->IsPlaying();
    state.counters["seated"] = scene.ferry->Seats()->CountFilledSlots();
    state.counters["dragged"] = scene.dragged->Dragging();
    state.counters["creatures"] = static_cast<double>(scene.ferry->Views().size());
}

}  // namespace

BENCHMARK(BM_FerryboatBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
