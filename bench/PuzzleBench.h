#pragma once
// What the puzzle benchmarks share: the whole game (shell, HUD, the puzzle's scene) in a headless
// engine, started straight in one puzzle in practice mode as the developer's start does, with the
// puzzle's own scenes (and templates, when it has any) registered over the stand-ins. The
// constructor loads the main scene; the benchmark runs frames until the puzzle is where it wants
// it (FramesUntil), and times its frames with the draw list a window would build (TimeDrawnFrames),
// into a list kept from frame to frame as the window does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "actors/WumbelinController.h"
#include "actors/WumbelinTemplate.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"

namespace wbn::bench {

struct PuzzleBenchGame {
    platform::Engine engine{std::make_unique<platform::HeadlessBackend>()};

    PuzzleBenchGame(void (*registerScenes)(platform::SceneRegistry&), Module module, int level, std::uint32_t seed,
                    void (*registerTemplates)(platform::TemplateRegistry&) = nullptr) {
        platform::KeyValueStore::SetCurrent(std::make_shared<platform::MemoryKeyValueStore>());
        RegisterShellScenes(engine.scenes());
        RegisterPlaceholderModuleScenes(engine.scenes());
        RegisterWumbelinTemplates(engine.templates());
        registerScenes(engine.scenes());
        if (registerTemplates) registerTemplates(engine.templates());
        ShellOptions::debugContent = true;
        ShellOptions::developerStart = {module, level, seed};
        platform::SceneManager::LoadScene(MainController::MAIN_SCENE);
    }

    // Runs frames (at most maxFrames) until the shell's active module is a Puzzle for which
    // ready(puzzle) holds; returns that module as last seen (maybe not ready), or none.
    template <typename Puzzle, typename Ready>
    Puzzle* FramesUntil(int maxFrames, Ready ready) {
        Puzzle* puzzle = nullptr;
        for (int i = 0; i < maxFrames && !(puzzle && ready(*puzzle)); ++i) {
            engine.Frame();
            if (auto* shell = MainController::Instance()) puzzle = dynamic_cast<Puzzle*>(shell->ActiveModule());
        }
        return puzzle;
    }

    // The finger takes a creature by its body and holds it, one frame on.
    void TakeByBody(WumbelinController* creature) {
        const platform::Vector3 at = creature->transform()->position();
        platform::Input::InjectPointerMove(Screen({at.x, at.y + 90}));
        platform::Input::InjectPointerDown(Screen({at.x, at.y + 90}));
        engine.Frame();
    }

    static platform::Vector2 Screen(platform::Vector2 world) {
        return platform::Camera::main()->WorldToScreenPoint(world).xy();
    }
};

// The timed loop: each iteration one frame and the draw list a window would build from it, into
// one list kept from frame to frame as the window keeps its own.
template <typename Frame>
void TimeDrawnFrames(benchmark::State& state, Frame frame) {
    platform::DrawList list;
    for (auto _ : state) {
        frame();
        platform::Drawing::BuildFrame(list);
        benchmark::DoNotOptimize(list.items.data());
    }
}

}  // namespace wbn::bench
