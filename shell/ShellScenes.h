#pragma once
// The shell's scenes: "Splash" (the first scene), "MainScene" (the shell and
// the game-state service), "HUD", and a stand-in scene for every module that
// has no scene of its own yet.
#include <functional>

#include "platform/object/Engine.h"

namespace wbn {

struct ShellOptions {
    // Developer content: on in debug builds, off in release builds unless asked for.
#ifdef NDEBUG
    static inline bool debugContent = false;
#else
    static inline bool debugContent = true;
#endif
    // The game is installed in two parts and waits for its expansion file.
    static inline bool splitInstall = false;
    // A developer's start in place of the first module, run once the HUD is up: true when it
    // loaded a module of its own (the home isle and the intro are then skipped).
    static inline std::function<bool()> developerStartHook;
};

constexpr const char* SPLASH_SCENE = "Splash";

void RegisterShellScenes(platform::SceneRegistry& registry);
// A stand-in for every module scene not registered yet; call after the real scenes.
void RegisterPlaceholderModuleScenes(platform::SceneRegistry& registry);

}  // namespace wbn
