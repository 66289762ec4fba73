/*
 * Plays the map's part for the panels it carries: it binds and hides them at start, opens them
 * when asked and answers the calls the options panel makes through MapPanelHost. Any panel may be
 * absent, and its steps are then skipped.
 */
#include "shell/PlaceholderMapController.h"

#include "core/records/Module.h"
#include "platform/object/Log.h"
#include "shell/CreditsController.h"
#include "shell/DataManager.h"
#include "shell/LogPanelController.h"
#include "shell/MainController.h"
#include "shell/OptionsButtonController.h"
#include "shell/OptionsController.h"

namespace wbn {

using namespace platform;

void PlaceholderMapController::Start() {
    if (!CheckForMainScene()) return;
    if (panels.optionsButton) panels.optionsButton->optionsButtonClicked.Add([this] { OnOptionsButton(); });
    if (OptionsController* o = panels.options) {
        // Binding comes before the listeners and before Hide, so the options panel knows its map
        // and has its toggles set by the time it can be opened.
        o->SetParent(this);
        o->languageChanged.Add([] { Log::Info("The map's texts follow the new language"); });
        o->levelsChanged.Add([this] { UpdateButtonStates(); });
        o->Hide();
    }
    if (panels.credits) panels.credits->gameObject()->SetActive(false);
    if (panels.log) panels.log->Hide();
}

void PlaceholderMapController::OnOptionsButton() {
    if (panels.options) panels.options->Show();
    if (MainController* shell = MainController::Instance()) shell->PlayUIClick();
}

// Counts one journey visit for each location in the current player's record. It does not redraw;
// the options panel calls UpdateButtonStates afterwards.
void PlaceholderMapController::CheatVisitAll() {
    DataManager* dm = DataManager::Instance();
    UserData* ud = dm ? dm->CurrentUserData() : nullptr;
    if (!ud) return;
    // Every puzzle of the layout once, then the isle, the camps and the town.
    bool seen[MODULE_COUNT] = {};
    // Without a map layout only the four places below are counted.
    if (dm->mapPaths)
        for (const MapPath& path : dm->mapPaths->Paths())
            for (Module m : path.puzzles) {
                // The range is tested first because the module number indexes `seen`. A puzzle
                // that lies on two paths is counted at the first and skipped at the second.
                if (!IsValidModule(static_cast<int>(m)) || seen[static_cast<int>(m)]) continue;
                seen[static_cast<int>(m)] = true;
                ud->visitedModules.IncrementModuleVisitCount(m, 0, PuzzleMode::JOURNEY);
            }
    const Module others[] = {Module::WumbelinIsle, Module::ZirovuzArad, Module::ZizadAdar, Module::Wumbelinville};
    for (Module m : others) ud->visitedModules.IncrementModuleVisitCount(m, 0, PuzzleMode::JOURNEY);
}

void PlaceholderMapController::UpdateButtonStates() { Log::Info("The map is redrawn"); }

void PlaceholderMapController::OnLogButton() {
    if (panels.log) panels.log->Show();
}

void PlaceholderMapController::OnCredits() {
    if (panels.credits) panels.credits->Show();
    if (MainController* shell = MainController::Instance()) shell->PlayUIClick();
}

}  // namespace wbn
