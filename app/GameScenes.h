#pragma once
// Every scene and object template of the game, registered in the order the game needs: the
// shell's scenes, each module's own scene, the research client's scene pieces and the
// templates; last the shell's stand-in for any module still without a scene (none: the log
// warns of each). The game's main() and the benchmarks that play whole modules call it, so that
// they play what the game plays.
namespace wbn::platform {
class Engine;
}

namespace wbn {

void RegisterGameScenes(platform::Engine& engine);

}  // namespace wbn
