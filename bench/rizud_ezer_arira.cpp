// Frame cost of Rizud Ezer Arira at its busiest: the whole game (shell, HUD and the puzzle's scene) with
// its 16 creatures and four trolls, creature after creature turned away on the lower paths (the troll's
// stomp, the roll back on its path clip, its refusal and the walk to the holding area), rocks trickling
// after every refusal, the other trolls playing their clips, and one more creature dragged by the pointer
// over the two upper path stones; every frame's draw list is built as a window would draw it.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinTemplate.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/store/KeyValueStore.h"
#include "puzzles/rizud_ezer_arira/CaveProps.h"
#include "puzzles/rizud_ezer_arira/CaveTrollAnimationController.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraScenes.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

struct ValleyScene {
    Engine engine{std::make_unique<HeadlessBackend>()};
    RizudEzerAriraController* rea = nullptr;
    WumbelinController* dragged = nullptr;
    int next = 0;
    long long frame = 0;
    int sent = 0;

    ValleyScene() {
        KeyValueStore::SetCurrent(std::make_shared<MemoryKeyValueStore>());
        RegisterShellScenes(engine.scenes());
        RegisterPlaceholderModuleScenes(engine.scenes());
        RegisterWumbelinTemplates(engine.templates());
        RegisterRizudEzerAriraScenes(engine.scenes());
        ShellOptions::debugContent = true;
        // Level 0, seed 7: the lower troll turns everyone away.
        ShellOptions::developerStart = {Module::RizudEzerArira, 0, 7u};
        SceneManager::LoadScene(MainController::MAIN_SCENE);
        for (int i = 0; i < 900 && !(rea && rea->IntrosPlayed()); ++i) {
            engine.Frame();
            if (auto* shell = MainController::Instance())
                rea = dynamic_cast<RizudEzerAriraController*>(shell->ActiveModule());
        }
        if (!rea || !rea->IntrosPlayed()) {
            rea = nullptr;
            return;
        }
        // Rocks after every refusal, and the caves never fall in.
        rea->warningThreshold = {0, 0, 0, 0};
        rea->failureThreshold = {1 << 30, 1 << 30, 1 << 30, 1 << 30};
        dragged = rea->Views()[15].get();
        const Vector3 at = dragged->transform()->position();
        Input::InjectPointerMove(Screen({at.x, at.y + 90}));
        Input::InjectPointerDown(Screen({at.x, at.y + 90}));
        engine.Frame();
    }

    static Vector2 Screen(Vector2 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }

    // The next creature at rest (not the dragged one), in party order.
    WumbelinController* NextAtRest() {
        const auto& views = rea->Views();
        for (std::size_t k = 0; k < views.size(); ++k) {
            WumbelinController* wc = views[static_cast<std::size_t>(next++) % 15].get();
            if (wc && wc->Draggable() && !wc->Walking()) return wc;
        }
        return nullptr;
    }

    // Keeps a creature on its way down a lower path, the other trolls busy and the finger swaying.
    void Frame() {
        ++frame;
        if (!rea->Moving() && rea->Waiting().empty())
            if (WumbelinController* wc = NextAtRest()) {
                wc->wumbelinPickedUp.Raise(wc);
                wc->wumbelinDropped.Raise(wc, (sent++ % 2 ? rea->_rightLowerPathDropTarget : rea->_leftLowerPathDropTarget).get());
            }
        for (auto* troll : {rea->_upperTrollController.get(), rea->_leftTrollController.get(),
                            rea->_rightTrollController.get()}) {
            auto* clip = troll->GetComponent<CaveTrollAnimationController>();
            if (!clip->IsPlaying()) clip->PlayAnimation(clip->Accepts()->front(), "", nullptr);
        }
        const float t = static_cast<float>(frame % 90) / 90;
        const float x = -250 + (t < 0.5f ? t : 1 - t) * 2 * 500;
        Input::InjectPointerMove(Screen({x, 555}));
        engine.Frame();
    }
};

void BM_RizudEzerAriraBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    ValleyScene scene;
    if (!scene.rea) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    for (int i = 0; i < 120; ++i) scene.Frame();  // pictures and clips loaded, a refusal under way
    for (auto _ : state) {
        scene.Frame();
        DrawList list = Drawing::BuildFrame();
        benchmark::DoNotOptimize(list.items.data());
    }
    // What the scene really did, so a broken scene does not pass for a fast one.
    state.counters["refusals"] = scene.rea->Attempts();
    state.counters["judging"] = scene.rea->Moving() != nullptr;
    state.counters["dragged"] = scene.dragged->Dragging();
    state.counters["creatures"] = static_cast<double>(scene.rea->Views().size());
}

}  // namespace

BENCHMARK(BM_RizudEzerAriraBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
