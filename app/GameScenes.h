#pragma once
// Every scene and object template of the game, registered in the order the game needs: the
// shell's scenes and the modules' stand-ins first, then each module's own scene over its
// stand-in, the research client's scene pieces, and the templates. The game's main() and the
// benchmarks that play whole modules call it, so that they play what the game plays.
namespace wbn::platform {
class Engine;
}

namespace wbn {

void RegisterGameScenes(platform::Engine& engine);

}  // namespace wbn
