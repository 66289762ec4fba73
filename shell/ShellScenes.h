#pragma once
// The shell's scenes: "Splash" (the first scene), "MainScene" (the shell and
// the game-state service), "HUD", and a stand-in scene for a module that has
// no scene of its own (which the game has none of; tests use stand-ins for the
// modules they do not register).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/records/Module.h"
#include "platform/object/Engine.h"

namespace wbn {

// A developer's start straight into one module (`--module NAME [--level N] [--seed N]`): the
// practice-only player, fresh, in practice mode at that level; every generator is seeded first,
// so the module's random draws (its 16 creatures, its rule) repeat from run to run.
struct DeveloperStart {
    std::optional<Module> module;  // none: the usual start
    int level = 0;                 // 0 to 3
    std::optional<std::uint32_t> seed;  // none: one is drawn and logged
};

struct ShellOptions {
    // Developer content: on in debug builds, off in release builds unless asked for.
#ifdef NDEBUG
    static inline bool debugContent = false;
#else
    static inline bool debugContent = true;
#endif
    // The game is installed in two parts and waits for its expansion file.
    static inline bool splitInstall = false;
    // Honoured only with developer content on.
    static inline DeveloperStart developerStart;
    // With developerStart: the practice party by appearance code (hair x 125 + eyes x 25 + nose x 5
    // + feet), in party order; empty: 16 random creatures.
    static inline std::vector<int> developerParty;
    // A developer's visit set up in code (debug builds only, e.g. `--rest-stop`): once the HUD is
    // up it runs, once, in place of the intro and the home isle, and loads the module it wants.
    static inline std::function<void()> developerVisit;
};

constexpr const char* SPLASH_SCENE = "Splash";

void RegisterShellScenes(platform::SceneRegistry& registry);
// A stand-in for every module scene not registered yet; call after the real scenes. The modules
// it stood in for, in module order.
std::vector<Module> RegisterPlaceholderModuleScenes(platform::SceneRegistry& registry);

}  // namespace wbn
