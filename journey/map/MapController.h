#pragma once
// The journey map: the hub between journeys. It shows the home isle, the two
// rest stops, the town and every puzzle as places on a painted map, with the
// paths drawn at their difficulty level, a label per path and the legend.
//
// Journey mode shows the player's progress: puzzles visited on a journey (not
// clickable), the isle, and the camps and the town once visited, each with a
// banner counting the Wumbelins there; clicking one of those opens it.
// Practice mode shows every puzzle, clickable, at the chosen practice level;
// the isle, camps and town show but cannot be clicked.
//
// Everything shown is recomputed from the player's saved game by
// UpdateButtonStates: at start, after a mode or level change, a language change
// and the options panel's developer actions. Mode, level and location inputs
// are ignored while the options, achievements or log panel is open. The map
// hosts the options, credits and developer log panels of the player screens
// (MapPanelHost) and its own achievements panel.
#include <string>
#include <vector>

#include "core/records/Module.h"
#include "core/records/PuzzleMode.h"
#include "core/records/WBNLogData.h"
#include "platform/object/Event.h"
#include "shell/MapPanelHost.h"
#include "shell/ModuleControllerBase.h"

namespace wbn::platform {
class TextRenderer;
}

namespace wbn {

class AchievementsPanel;
class CreditsController;
class DataManager;
class LogPanelController;
class OptionsButtonController;
class OptionsController;
class MapLegendController;
class MapLocationController;

class MapController : public ModuleControllerBase, public MapPanelHost {
public:
    struct PathLabel {
        int id = 0;  // a path id of the journey layout
        platform::Ref<platform::GameObject> shadow;
        platform::Ref<platform::TextRenderer> label;
    };

    // Set in the scene builder.
    platform::Ref<MapLegendController> _legend;
    std::vector<platform::Ref<MapLocationController>> _puzzles;
    // The isle, the two rest stops and the town.
    std::vector<platform::Ref<MapLocationController>> _otherModules;
    platform::Ref<OptionsController> _optionsPanel;
    platform::Ref<CreditsController> _creditsPanel;
    std::vector<PathLabel> _pathLabels;
    platform::Ref<OptionsButtonController> _optionsButton;
    platform::Ref<platform::TextRenderer> _optionsButtonText;
    platform::Ref<AchievementsPanel> _achievementsPanel;
    platform::Ref<LogPanelController> _logPanel;

    // The running map, or none.
    static MapController* Instance() { return _instance; }

    void Start() override;
    void OnDestroy() override;
    platform::Routine PostStart() override;

    void UpdateButtonStates() override;
    void UpdateScreenText();
    void OnLanguageChanged() { UpdateScreenText(); }
    void OnLevelsChanged() { UpdateButtonStates(); }
    void OnOptionsButton();
    void OnCredits() override;
    void OnAchievementsButton();
    void OnLogButton() override;
    void CheatVisitAll() override;
    void OnModeChanged(PuzzleMode newMode);
    void OnLevelChanged(int newLevel);
    void OnMapLocationSelected(MapLocationController* c);

    // The research code of a puzzle module; ZODIDIVO_ZAVIDI for any other module.
    static WBNLogPuzzle LogPuzzleFor(Module m);

private:
    bool PanelOpen() const;
    void UpdatePuzzleLocations(PuzzleMode mode, int level);
    void UpdateOtherLocations(PuzzleMode mode, int level);
    void UpdatePathLabels(PuzzleMode mode);
    void Subscribe();
    void Unsubscribe();

    static inline MapController* _instance = nullptr;
    DataManager* _dm = nullptr;
    struct LocationSubscription {
        platform::Ref<MapLocationController> location;
        platform::EventToken token = 0;
    };
    std::vector<LocationSubscription> _locationTokens;
    platform::EventToken _modeToken = 0, _levelToken = 0, _optionsToken = 0;
    platform::EventToken _languageToken = 0, _levelsToken = 0;
    bool _subscribed = false;
};

}  // namespace wbn
