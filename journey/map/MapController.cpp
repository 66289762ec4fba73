/*
 * Redraws the whole map from the saved game and turns taps into state changes. The mode and level
 * handlers first check that no panel is open, write the new value to DataManager, then call
 * UpdateButtonStates, which reads it back and passes it to the locations, the legend and the path
 * labels. Those parts decide nothing themselves and show what they were last told. Start has to
 * come first, because it fetches _dm and makes the subscriptions; OnDestroy undoes the
 * subscriptions and clears the instance pointer.
 */
#include "journey/map/MapController.h"

#include <algorithm>

#include "core/content/GameStringKeys.h"
#include "core/content/MapPaths.h"
#include "core/save/UserData.h"
#include "journey/map/AchievementsPanel.h"
#include "journey/map/MapLegendController.h"
#include "journey/map/MapLocationController.h"
#include "platform/draw/TextRenderer.h"
#include "platform/object/Log.h"
#include "shell/CreditsController.h"
#include "shell/DataManager.h"
#include "shell/LogPanelController.h"
#include "shell/MainController.h"
#include "shell/OptionsButtonController.h"
#include "shell/OptionsController.h"

namespace wbn {

using namespace platform;

namespace {

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Looked up at each use instead of being stored; without a shell the sound or the record is
// dropped and the map carries on.
MainController* Shell() { return MainController::Instance(); }

void Click() {
    if (MainController* shell = Shell()) shell->PlayUIClick();
}

void Record(const WBNLogData& record) {
    if (MainController* shell = Shell()) shell->TraceHavenLog(record);
}

}  // namespace

// The default answers for ZodidivoZavidi itself and for modules that are no puzzle, so a caller
// has to know that m is a puzzle before recording the result. A new puzzle module needs its own
// case here, or its selections are recorded under ZODIDIVO_ZAVIDI.
WBNLogPuzzle MapController::LogPuzzleFor(Module m) {
    switch (m) {
        case Module::RizudEzerArira: return WBNLogPuzzle::RIZUD_EZER_ARIRA;
        case Module::DovavOzav: return WBNLogPuzzle::DOVAV_OZAV;
        case Module::Ferryboat: return WBNLogPuzzle::FERRYBOAT;
        case Module::Toads: return WBNLogPuzzle::TOADS;
        case Module::RuvazUzuz: return WBNLogPuzzle::RUVAZ_UZUZ;
        case Module::Ravezu: return WBNLogPuzzle::RAVEZU;
        case Module::VivurIzudivur: return WBNLogPuzzle::VIVUR_IZUDIVUR;
        case Module::DezuvurAzer: return WBNLogPuzzle::DEZUVUR_AZER;
        case Module::ZerurAved: return WBNLogPuzzle::ZERUR_AVED;
        case Module::VivireDirodiz: return WBNLogPuzzle::VIVIRE_DIRODIZ;
        case Module::ZozuzidivureRedid: return WBNLogPuzzle::ZOZUZIDIVURE_REDID;
        default: return WBNLogPuzzle::ZODIDIVO_ZAVIDI;
    }
}

// ---- Lifecycle ----

void MapController::Start() {
    // Leaving here keeps _instance unset and _subscribed false, so a later OnDestroy finds nothing
    // to undo.
    if (!CheckForMainScene()) return;
    _instance = this;
    Subscribe();
    _dm = DataManager::Instance();
    if (_dm) UpdateButtonStates();
    if (OptionsController* options = _optionsPanel.get()) {
        options->SetParent(this);
        _languageToken = options->languageChanged.Add([this] { OnLanguageChanged(); });
        _levelsToken = options->levelsChanged.Add([this] { OnLevelsChanged(); });
        options->Hide();
    }
    // Switched off rather than hidden: hiding the credits would also stop whatever music plays.
    if (_creditsPanel) _creditsPanel->gameObject()->SetActive(false);
    if (_achievementsPanel) _achievementsPanel->Hide();
    if (_logPanel) _logPanel->Hide();
    UpdateScreenText();
}

void MapController::OnDestroy() {
    Unsubscribe();
    if (_instance == this) _instance = nullptr;
}

Routine MapController::PostStart() { co_await ModuleControllerBase::PostStart(); }

void MapController::Subscribe() {
    if (_legend) {
        _modeToken = _legend->legendModeChanged.Add([this](PuzzleMode m) { OnModeChanged(m); });
        _levelToken = _legend->legendLevelChanged.Add([this](int level) { OnLevelChanged(level); });
    }
    // A token is only meaningful to the event that issued it, so each is stored beside its
    // location for Unsubscribe. A list slot may be empty when the layout lacks that place.
    for (auto* list : {&_puzzles, &_otherModules})
        for (auto& location : *list)
            if (location)
                _locationTokens.push_back(
                    {location, location->mapLocationClick.Add([this](MapLocationController* c) { OnMapLocationSelected(c); })});
    if (_optionsButton) _optionsToken = _optionsButton->optionsButtonClicked.Add([this] { OnOptionsButton(); });
    _subscribed = true;
}

void MapController::Unsubscribe() {
    // Without the flag, a map that never got past the check in Start would try to remove tokens
    // still at 0. The language and level tokens are released here too, although Start takes them
    // after Subscribe has returned.
    if (!_subscribed) return;
    if (_legend) {
        _legend->legendModeChanged.Remove(_modeToken);
        _legend->legendLevelChanged.Remove(_levelToken);
    }
    for (auto& s : _locationTokens)
        if (s.location) s.location->mapLocationClick.Remove(s.token);
    _locationTokens.clear();
    if (_optionsButton) _optionsButton->optionsButtonClicked.Remove(_optionsToken);
    if (_optionsPanel) {
        _optionsPanel->languageChanged.Remove(_languageToken);
        _optionsPanel->levelsChanged.Remove(_levelsToken);
    }
    _subscribed = false;
}

// ---- What the map shows ----

void MapController::UpdateButtonStates() {
    // The three update helpers dereference CurrentUserData without a test of their own, so this
    // check must stay ahead of them.
    if (!_dm || !_dm->CurrentUserData()) {
        Log::Warning("The map has no player to show");
        return;
    }
    const PuzzleMode mode = _dm->CurrentPuzzleMode();
    const int level = _dm->CurrentPuzzleLevel();
    UpdatePuzzleLocations(mode, level);
    UpdateOtherLocations(mode, level);
    if (_legend) {
        if (mode == PuzzleMode::PRACTICE)
            _legend->SetToPracticeMode(level, _dm->CurrentLanguage());
        else
            _legend->SetToJourneyMode(_dm->CurrentLanguage());
    }
    UpdatePathLabels(mode);
}

void MapController::UpdatePuzzleLocations(PuzzleMode mode, int level) {
    const UserData& ud = *_dm->CurrentUserData();
    for (auto& ref : _puzzles) {
        MapLocationController* p = ref.get();
        if (!p) continue;
        if (mode == PuzzleMode::PRACTICE) {
            Show(p->gameObject(), true);
            p->IsActive(true);
            p->SetDisplayMode(MapLocationDisplayMode::ACTIVE);
            p->SetPathLevel(level, false);
        } else if (ud.visitedModules.GetModuleVisitedInJourneyMode(p->CorrespondingModule())) {
            const MapPath* path = _dm->mapPaths ? _dm->mapPaths->GetPathContainingPuzzle(p->CorrespondingModule()) : nullptr;
            if (!path)
                Log::Warning("The map's place " + ModuleName(p->CorrespondingModule()) +
                             " lies on no path of the journey layout; its path is not drawn");
            Show(p->gameObject(), true);
            // -1 matches no picture, so a puzzle on no known path stays visible without a path. A
            // stored level of 2 shows the third picture.
            p->SetPathLevel(path ? ud.pathLevels.GetLevelForPath(path->id) : -1, false);
            p->SetDisplayMode(MapLocationDisplayMode::INACTIVE);
            p->IsActive(false);
        } else {
            Show(p->gameObject(), false);
        }
    }
}

void MapController::UpdateOtherLocations(PuzzleMode mode, int level) {
    const UserData& ud = *_dm->CurrentUserData();
    for (auto& ref : _otherModules) {
        MapLocationController* o = ref.get();
        if (!o) continue;
        const Module m = o->CorrespondingModule();
        if (mode == PuzzleMode::PRACTICE) {
            Show(o->gameObject(), true);
            o->HideBanner();
            o->SetDisplayMode(MapLocationDisplayMode::INACTIVE);
            o->IsActive(false);
            o->SetPathLevel(level, false);
            if (m == Module::ZizadAdar) o->SetPathLevel(level, true);
        } else if (m == Module::WumbelinIsle || ud.visitedModules.GetModuleVisitedInJourneyMode(m)) {
            Show(o->gameObject(), true);
            const auto incoming = _dm->mapPaths ? _dm->mapPaths->GetPathsEndingAtModule(m) : std::vector<const MapPath*>{};
            for (const MapPath* path : incoming) {
                // Level 0 is ambiguous: it is a real level and also what a path not yet finished
                // reads as. GetPathCompleted decides, so a stored 2 stays 2, 0 on a completed path
                // stays 0 and 0 on an uncompleted one becomes -1, which hides the pictures.
                int pathLevel = ud.pathLevels.GetLevelForPath(path->id);
                // A path never finished is not drawn.
                if (pathLevel == 0) pathLevel = ud.pathLevels.GetPathCompleted(path->id) ? 0 : -1;
                // Each call replaces what the same picture set showed before. Sending path 1 to
                // the alternative set at ZizadAdar keeps it from overwriting another path that
                // ends there.
                o->SetPathLevel(pathLevel, m == Module::ZizadAdar && path->id == 1);
            }
            o->SetDisplayMode(MapLocationDisplayMode::ACTIVE);
            o->ShowBannerWithCount(ud.CountWumbelinsAtSite(m));
            o->IsActive(true);
        } else {
            Show(o->gameObject(), false);
            o->HideBanner();
        }
    }
}

void MapController::UpdatePathLabels(PuzzleMode mode) {
    const UserData& ud = *_dm->CurrentUserData();
    for (auto& label : _pathLabels) {
        const MapPath* path = _dm->mapPaths ? _dm->mapPaths->GetPathByID(label.id) : nullptr;
        bool shown = mode == PuzzleMode::PRACTICE;
        // The first puzzle of a path stands for the whole path: once it has been visited on a
        // journey, the name appears even if the later puzzles are still hidden.
        if (!shown && path && !path->puzzles.empty())
            shown = ud.visitedModules.GetModuleVisitedInJourneyMode(path->puzzles.front());
        // Tested after the mode, because practice mode sets shown without looking at path.
        // Clearing it here is what lets the text line below read path->displayName.
        if (!path) {
            Log::Warning("The map's label of path " + std::to_string(label.id) + " names no path of the journey layout");
            shown = false;
        }
        Show(label.shadow.get(), shown);
        if (!label.label) continue;
        Show(label.label->gameObject(), shown);
        if (shown) label.label->text = _dm->GetGameStringUpper(path->displayName);
    }
}

void MapController::UpdateScreenText() {
    if (_optionsPanel) _optionsPanel->UpdateScreenText();
    UpdateButtonStates();
    if (_optionsButtonText && _dm) _optionsButtonText->text = _dm->GetGameStringUpper(GameStringKeys::Options_Title);
}

// ---- Panels ----

bool MapController::PanelOpen() const {
    return (_optionsPanel && _optionsPanel->IsVisible()) || (_achievementsPanel && _achievementsPanel->IsVisible()) ||
           (_logPanel && _logPanel->IsVisible());
}

void MapController::OnOptionsButton() {
    if ((!_achievementsPanel || !_achievementsPanel->IsVisible()) && _optionsPanel) _optionsPanel->Show();
    Click();
}

void MapController::OnCredits() {
    if (_creditsPanel) _creditsPanel->Show();
    Click();
}

void MapController::OnAchievementsButton() {
    Click();
    if (_achievementsPanel) _achievementsPanel->Show();
}

void MapController::OnLogButton() {
    if (_logPanel) _logPanel->Show();
}

// Adds one visit at level 0 per location, so calling it twice counts two. Only the records change;
// the new places appear when UpdateButtonStates next runs.
void MapController::CheatVisitAll() {
    if (!_dm || !_dm->CurrentUserData()) return;
    VisitedModules& visits = _dm->CurrentUserData()->visitedModules;
    for (auto* list : {&_puzzles, &_otherModules})
        for (auto& location : *list)
            if (location) visits.IncrementModuleVisitCount(location->CorrespondingModule(), 0, PuzzleMode::JOURNEY);
}

// ---- Inputs ----

void MapController::OnModeChanged(PuzzleMode newMode) {
    if (PanelOpen() || !_dm) return;
    _dm->CurrentPuzzleMode(newMode);
    UpdateButtonStates();
    Click();
    Record(WBNLogData(newMode == PuzzleMode::PRACTICE ? WBNLogEventType::PRACTICE_MODE_ON
                                                      : WBNLogEventType::PRACTICE_MODE_OFF));
}

void MapController::OnLevelChanged(int newLevel) {
    if (PanelOpen() || !_dm) return;
    _dm->CurrentPuzzleLevel(newLevel);
    UpdateButtonStates();
    Click();
    WBNLogData record(WBNLogEventType::SELECT_PUZZLE_LEVEL);
    // Levels count from 0 in the game and from 1 in the record, so level 0 is recorded as 1.
    record.eventData.Set("currentLevel", _dm->CurrentPuzzleLevel() + 1);
    Record(record);
}

void MapController::OnMapLocationSelected(MapLocationController* c) {
    // IsActive reads the collider, so in journey mode a visited puzzle is rejected here even if a
    // click event reaches the map.
    if (!c || (_optionsPanel && _optionsPanel->IsVisible()) || !c->IsActive() || PanelOpen()) return;
    if (MainController* shell = Shell()) {
        shell->PlayUI_SFX("MapPlace");
        shell->LoadModule(c->CorrespondingModule());
    }
    // The isle, camps and town open without a record; LogPuzzleFor would give them the code of
    // ZodidivoZavidi. This code still reads c after LoadModule, so the location has to outlive
    // that call.
    const bool isPuzzle = std::any_of(_puzzles.begin(), _puzzles.end(), [c](const auto& p) { return p == c; });
    if (!isPuzzle || !_dm || !_dm->CurrentUserData()) return;
    WBNLogData record(WBNLogEventType::SELECT_PUZZLE);
    record.eventData.Set("puzzleName", WBNLogPuzzleName(LogPuzzleFor(c->CorrespondingModule())));
    record.eventData.Set("currentLevel", _dm->CurrentPuzzleLevel() + 1);
    record.eventData.Set("highestLevel",
                         _dm->CurrentUserData()->visitedModules.HighestLevelForPuzzle(c->CorrespondingModule()) + 1);
    Record(record);
}

}  // namespace wbn
