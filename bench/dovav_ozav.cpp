// Frame cost of Dovav Ozav at its busiest: the whole game (shell, HUD and the puzzle's scene) at level 3
// with its 16 creatures, three trolls and the four entrees in the pit, deliveries one after another (the
// launch, the carry and the toss of recorded frame data, each troll's reaction, the toss into the pit
// and its wobble), and a topping toggled on the machine now and then; every frame's draw list is built
// as a window would draw it.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/WumbelinTemplate.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "puzzles/dovav_ozav/DovavOzavScenes.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

struct StandScene {
    Engine engine{std::make_unique<HeadlessBackend>()};
    DovavOzavController* puzzle = nullptr;
    long long frame = 0;
    int deliveries = 0;

    StandScene() {
        KeyValueStore::SetCurrent(std::make_shared<MemoryKeyValueStore>());
        RegisterShellScenes(engine.scenes());
        RegisterPlaceholderModuleScenes(engine.scenes());
        RegisterWumbelinTemplates(engine.templates());
        RegisterDovavOzavScenes(engine.scenes());
        RegisterDovavOzavTemplates(engine.templates());
        ShellOptions::debugContent = true;
        ShellOptions::developerStart = {Module::DovavOzav, 3, 7u};
        SceneManager::LoadScene(MainController::MAIN_SCENE);
        for (int i = 0; i < 1800 && !(puzzle && Machine().SubmitInteractable()); ++i) {
            engine.Frame();
            if (auto* shell = MainController::Instance())
                puzzle = dynamic_cast<DovavOzavController*>(shell->ActiveModule());
        }
        // Deliveries go on for as long as the benchmark runs: nobody is punched away.
        if (puzzle) puzzle->_triesBeforePenalty = 1 << 30;
    }

    DovavOzavEntreeMachineController& Machine() { return *puzzle->_entreeMachineController; }

    // Sends an entree with every topping whenever the machine takes one (no troll wants them all, so
    // each judges it, says so, and the last throws it into the pit), and flips a topping every 15
    // frames while a delivery runs, as a child composing the next one would.
    void Frame() {
        ++frame;
        DovavOzavEntreeMachineController& machine = Machine();
        if (machine.SubmitInteractable()) {
            for (auto* toggles : {&machine.pizzaButtons, &machine.sundaeButtons})
                for (auto& toggle : *toggles) toggle->SetIsOn(true);
            ++deliveries;
            machine.submitButton->onClick.Invoke();
        } else if (frame % 15 == 0) {
            ToggleExtended* toggle = machine.pizzaButtons[static_cast<std::size_t>(frame / 15 % 5)].get();
            toggle->SetIsOn(!toggle->isOn());
        }
        engine.Frame();
    }
};

void BM_DovavOzavBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    StandScene scene;
    if (!scene.puzzle || !scene.Machine().SubmitInteractable()) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) scene.Frame();  // pictures and clips loaded, a delivery under way
    for (auto _ : state) {
        scene.Frame();
        DrawList list = Drawing::BuildFrame();
        benchmark::DoNotOptimize(list.items.data());
    }
    // What the scene really did, so a broken scene does not pass for a fast one.
    state.counters["deliveries"] = scene.deliveries;
    state.counters["trolls"] = static_cast<double>(scene.puzzle->ActiveTrolls().size());
    state.counters["creatures"] = static_cast<double>(scene.puzzle->Views().size());
}

}  // namespace

BENCHMARK(BM_DovavOzavBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
