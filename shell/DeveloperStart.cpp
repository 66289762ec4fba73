// The developer's start straight into one module: what `--module NAME [--level N]
// [--seed N]` asks for, so that any module can be opened and played from the
// command line (and by scenario scripts) with repeatable random draws.

#include "core/records/PuzzleMode.h"
#include "core/util/RandomSeed.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/DeveloperPlayer.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"

namespace wbn {

using namespace platform;

bool MainController::StartDeveloperModule() {
    const DeveloperStart& start = ShellOptions::developerStart;
    DataManager* dm = DataManager::Instance();
    if (!start.module || !dm) return false;
    if (!dm->ShowDebugContent) {
        Log::Warning("A start in module " + ModuleName(*start.module) +
                     " needs developer content; the game starts as usual");
        return false;
    }
    // As the player screens do for practice: the practice-only player starts from a new saved
    // game each time, so no real player's journey is touched.
    if (!UseDeveloperPlayer(*dm, PuzzleMode::PRACTICE, true)) {
        Log::Error("The practice player could not be made; the game starts as usual");
        return false;
    }
    dm->CurrentPuzzleLevel(start.level);
    dm->DeveloperPracticeParty(ShellOptions::developerParty);
    const std::uint32_t seed = SeedRandomDraws(start.seed);
    Log::Info("Starting in module " + ModuleName(*start.module) + " at level " + std::to_string(start.level) +
              " in practice mode (seed " + std::to_string(seed) + ")");
    LoadModule(*start.module);
    return true;
}

}  // namespace wbn
