#pragma once
// What the puzzle benchmarks share: the whole game (shell, HUD, the puzzle's scene) in a headless
// engine, started straight in one puzzle in practice mode as the developer's start does, with the
// puzzle's own scenes registered over the stand-ins. The constructor loads the main scene; the
// benchmark runs frames until the puzzle is where it wants it.
#include <cstdint>
#include <memory>

#include "actors/WumbelinTemplate.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/object/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"

namespace wbn::bench {

struct PuzzleBenchGame {
    platform::Engine engine{std::make_unique<platform::HeadlessBackend>()};

    PuzzleBenchGame(void (*registerScenes)(platform::SceneRegistry&), Module module, int level, std::uint32_t seed) {
        platform::KeyValueStore::SetCurrent(std::make_shared<platform::MemoryKeyValueStore>());
        RegisterShellScenes(engine.scenes());
        RegisterPlaceholderModuleScenes(engine.scenes());
        RegisterWumbelinTemplates(engine.templates());
        registerScenes(engine.scenes());
        ShellOptions::debugContent = true;
        ShellOptions::developerStart = {module, level, seed};
        platform::SceneManager::LoadScene(MainController::MAIN_SCENE);
    }
};

}  // namespace wbn::bench
