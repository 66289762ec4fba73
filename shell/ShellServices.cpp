// The shell's services that the rest of the game and the HUD call: the log
// hook, interface sounds and narration, the HUD's map, help and skip buttons,
// and the handlers the scenes connect to the research client's events (wait
// windows, the error message, the inactivity and auto-login panels).
#include "core/content/GameStringKeys.h"
#include "core/records/WBNLogData.h"
#include "core/save/UserData.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/object/Clock.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "shell/DataManager.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/MessagePanel.h"
#include "shell/ModuleControllerBase.h"
#include "shell/PlaceholderModuleController.h"
#include "shell/SecondaryAudioController.h"
#include "shell/TraceHavenPanels.h"

namespace wbn {

using namespace platform;

namespace {

// Both folders end in a slash because file names are appended to them directly.
constexpr const char* kNarratorFolder = "audio/narrator/";
constexpr const char* kSfxFolder = "audio/sfx/";
// The narrator's files are numbered from 1 up to these counts, so a count has to match the files
// that exist.
constexpr int kSuccessLines = 9;
constexpr int kLoseLines = 4;
// Visits of a module (this one included) on which a lost party always hears the lose line.
constexpr int kAlwaysConsoleVisits = 3;

// Null while there is no data service. Player() goes through Dm(), so a player that is not null
// proves the service is there too; the handlers below rely on this when they test ud and then use
// the service.
DataManager* Dm() { return DataManager::Instance(); }
UserData* Player() { return Dm() ? Dm()->CurrentUserData() : nullptr; }

}  // namespace

// ---- Log hook ----

void MainController::TraceHavenLog(const WBNLogData& data) {
    // No record leaves the game through here. With developer content a run's log shows each
    // one, so that scenario scripts can check what the game records.
    DataManager* dm = Dm();
    // The record's text is built only when it will be printed, and it carries the time of
    // printing.
    if (dm && dm->ShowDebugContent)
        Log::Info("Research record: " + data.ToString(Clock::Current().UnixTimestamp()));
}

// The short form used by the handlers in this file: it wraps the event and its data in a record
// and passes it to the overload above.
void MainController::TraceHavenLog(WBNLogEventType e, WBNLogEventData eventData) {
    TraceHavenLog(WBNLogData(e, std::move(eventData)));
}

// ---- Sounds ----

void MainController::PlaySFX(const std::string& path) { ClipSoundManager::Instance().PlaySound(path); }

void MainController::PlaySWFAudio(const std::string& path) { PlaySFX(path); }

// Takes a bare name where PlaySFX takes a whole path: "Map" becomes "audio/sfx/Map".
void MainController::PlayUI_SFX(const std::string& name) { PlaySFX(kSfxFolder + name); }

void MainController::PlayUIClick() { PlayUI_SFX("Map"); }

void MainController::PlayNarratorSucceed() {
    // The upper bound is exclusive, hence the + 1: n runs from 1 to 9, and a draw of 3 asks for
    // "audio/narrator/NARsuccess3". As a resource sound it also gets the player's language and a
    // caption check.
    const int n = Random::Range(1, kSuccessLines + 1);
    SecondaryAudioController::PlayResource(kNarratorFolder + std::string("NARsuccess") + std::to_string(n), nullptr);
}

void MainController::PlayNarratorLose() {
    const int n = Random::Range(1, kLoseLines + 1);
    SecondaryAudioController::PlayResource(kNarratorFolder + std::string("NARlost") + std::to_string(n), nullptr);
}

// Consoles less often at higher levels. With r from 0 to 3, level 0 plays the line in three draws
// of four, level 1 in two, and level 3 in none, unless the visits are still within the limit.
// Without a player the visits count as 0, so the line plays.
void MainController::PlayNarratorLose(Module m) {
    const int r = Random::Range(0, 4);
    DataManager* dm = Dm();
    const int level = dm ? dm->CurrentPuzzleLevel() : 0;
    UserData* ud = Player();
    const int visits = ud ? ud->visitedModules.CountTotalVisits(m) : 0;
    if (r > level || visits <= kAlwaysConsoleVisits) PlayNarratorLose();
}

// Reaches further than its name: StopAll removes puzzle sounds and voices as well as the narrator.
// Completions are dropped, so nothing may depend on the callback of a sound that was playing.
void MainController::StopNarration() { SecondaryAudioController::StopAll(false); }

// ---- The map button ----

namespace {
// The module's own scene is loaded (its root controller is the creator, a rest stop or the
// town), not the stand-in that names a module whose scene is not built yet.
bool IsTheModulesOwnScene(const ModuleControllerBase* active) {
    return active && !dynamic_cast<const PlaceholderModuleController*>(active);
}
}  // namespace

bool MainController::InCreator() const {
    return IsTheModulesOwnScene(_activeModule.get()) && _currentLoadedModule == Module::WumbelinIsle;
}

bool MainController::AtRestStopOrTown() const {
    const Module m = _currentLoadedModule;
    return IsTheModulesOwnScene(_activeModule.get()) &&
           (m == Module::ZirovuzArad || m == Module::ZizadAdar || m == Module::Wumbelinville);
}

// Has to run before LoadModule, while the module being left is still the active one.
void MainController::LogMapButtonEvents() {
    if (_activeModule) _activeModule->LogLocationQuit(false);
}

// The order of the cases decides the result. The creator comes first, whatever the puzzle mode;
// practice comes before the rest stops, so a practice visit there leaves the saved path alone.
// What remains is a journey in progress, which is left only after the player confirms.
void MainController::OnMapButton() {
    TraceHavenLog(WBNLogEventType::SELECT_MAP);
    DataManager* dm = Dm();
    UserData* ud = Player();
    if (InCreator()) {
        LogMapButtonEvents();
        LoadModule(Module::Map);
        if (ud) dm->SendCurrentPartyBack();
        PlayUIClick();
        return;
    }
    if (ud && ud->currentPuzzleMode == PuzzleMode::PRACTICE) {
        LogMapButtonEvents();
        LoadModule(Module::Map);
        PlayUIClick();
        return;
    }
    if (AtRestStopOrTown()) {
        LogMapButtonEvents();
        // The path is cleared and saved before the map loads. The party is not sent back here, in
        // contrast to a journey abandoned through the dialog.
        if (ud) {
            ud->currentPath = -1;
            ud->currentIndexInPath = -1;
            dm->SaveCurrentUserData();
        }
        LoadModule(Module::Map);
        PlayUIClick();
        return;
    }
    HUDController* hud = HUDController::Instance();
    if (!hud || !dm) return;
    // Cut before a new dialog opens, so an earlier dialog's handler cannot answer for this one.
    _mapDialogSubscription.Disconnect();
    // The order of the labels sets the index that OnMapConfirmation receives: 0 is No and 1 is
    // Yes. Swapping them would swap what the answers do.
    _mapDialog = hud->ShowDialog(dm->GetGameStringUpper(GameStringKeys::Map_Confirmation),
                                 {dm->GetGameStringUpper(GameStringKeys::Map_Confirmation_No),
                                  dm->GetGameStringUpper(GameStringKeys::Map_Confirmation_Yes)});
    if (_mapDialog)
        _mapDialogSubscription =
            _mapDialog->dialogBoxButtonEvent.Subscribe([this](int index) { OnMapConfirmation(index); });
    TraceHavenLog(WBNLogEventType::ABANDON_JOURNEY_DIALOG);
    PlayUIClick();
}

// Both answers close the dialog, log the resumption and click; a non-zero index also gives up the
// journey. For Yes the module logs its quit, the party goes back, the cleared path is saved and
// then the map loads, so the save already holds the new state.
void MainController::OnMapConfirmation(int buttonIndex) {
    _mapDialogSubscription.Disconnect();
    _mapDialog.reset();
    if (HUDController* hud = HUDController::Instance()) hud->HideDialog();
    TraceHavenLog(WBNLogEventType::RESUME_GAME);
    if (buttonIndex != 0) {
        LogMapButtonEvents();
        if (UserData* ud = Player()) {
            Dm()->SendCurrentPartyBack();
            ud->currentPath = -1;
            ud->currentIndexInPath = -1;
            Dm()->SaveCurrentUserData();
        }
        LoadModule(Module::Map);
    }
    PlayUIClick();
}

// ---- The help button ----

void MainController::OnHelpButton() {
    PlayUIClick();
    DataManager* dm = Dm();
    HUDController* hud = HUDController::Instance();
    if (!dm || !hud) return;
    const Module m = _currentLoadedModule;
    // The scene's name doubles as the key of the header text.
    const std::string header = dm->GetGameString(dm->GetSceneNameForModule(m));
    UserData* ud = Player();
    // Hint indexes count from 0 and logged pages from 1: a stored index of 2 opens the third hint
    // and is logged as page 3. Without a player the help starts at the first.
    const int start = ud ? ud->lastViewedHints.GetLastHintIndex(m, dm->CurrentPuzzleLevel()) : 0;
    // The map, the creator, the two rest stops and the town show no level in their help.
    const bool showLevel = m != Module::Map && m != Module::WumbelinIsle && m != Module::ZirovuzArad &&
                           m != Module::ZizadAdar && m != Module::Wumbelinville;
    HideHelpContent();  // one help box, one subscription
    _helpDialog = hud->ShowHelp(header, GetHelpText(), start, {dm->GetGameString(GameStringKeys::OK_Btn)}, showLevel,
                                "", "");
    if (_helpDialog)
        _helpDialogSubscription =
            _helpDialog->dialogBoxButtonEvent.Subscribe([this](int index) { OnHelpDismiss(index); });
    TraceHavenLog(WBNLogEventType::SELECT_HELP, {{"page", start + 1}});
}

// The help box has a single button, so its index carries no choice.
void MainController::OnHelpDismiss(int /*buttonIndex*/) {
    TraceHavenLog(WBNLogEventType::RESUME_GAME);
    PlayUIClick();
    HideHelpContent();
}

// Does nothing when no help is open, so OnHelpButton can call it before each new box. The
// subscription is cut before the dialog is let go, and the HUD may already be gone.
void MainController::HideHelpContent() {
    if (!_helpDialog) return;
    _helpDialogSubscription.Disconnect();
    _helpDialog.reset();
    if (HUDController* hud = HUDController::Instance()) hud->HideHelp();
}

// ---- The skip button (developer content only) ----

void MainController::OnSkipButton() {
    DataManager* dm = Dm();
    if (!dm || !dm->ShowDebugContent) return;
    const Module m = _currentLoadedModule;
    if (InCreator() || m == Module::ZirovuzArad || m == Module::ZizadAdar) return;
    UserData* ud = Player();
    // Records the skip as a full success: with 16 in the party, 16 depart and none are left behind
    // or ejected. It is logged before PuzzleDone, so the count is the party as it stood in the
    // puzzle.
    TraceHavenLog(WBNLogEventType::PUZZLE_EXIT,
                  {{"reason", WBNLogExitReasonName(WBNLogExitReason::SUCCESSFULLY_MOVED_ALL)},
                   {"numWumbelinsDeparting", ud ? ud->currentParty.CountParty() : 0},
                   {"leftBehindCount", "0"},
                   {"ejectedCount", "0"}});
    dm->PuzzleDone();
}

// ---- Research-client handlers ----

void MainController::OnTraceHavenLoginStart() { ShowWaitWindow("Please wait...", "wait-login"); }
// The window name is the one link between a start and its end, so both must use the same string.
// Separate names let phases that overlap close their own windows.
void MainController::OnTraceHavenLoginEnd() { HideWaitWindow("wait-login"); }
void MainController::OnTraceHavenLogoutStart() { ShowWaitWindow("Logging out...", "wait-logout"); }
void MainController::OnTraceHavenLogoutEnd() { HideWaitWindow("wait-logout"); }
void MainController::OnTraceHavenRetryStart() { ShowWaitWindow("Trying again...", "wait-retry"); }
void MainController::OnTraceHavenRetryEnd() { HideWaitWindow("wait-retry"); }
void MainController::OnTraceHavenVerifyStart() { ShowWaitWindow("Logging in...", "wait-verify"); }
void MainController::OnTraceHavenVerifyEnd() { HideWaitWindow("wait-verify"); }

void MainController::OnInactivityWarning() {
    if (_inactivity) _inactivity->Show();
}
void MainController::OnTraceHavenErrorAppeared() {
    // Drawn above the research panels, it would hide the session's expiry or any other error.
    if (_inactivity) _inactivity->Hide();
}
// This pair just shows and hides the panel; any effect on the game's time would have to come from
// the panel itself.
void MainController::PauseForTHAutoLogin() {
    if (_autoLoginPanel) _autoLoginPanel->Show();
}
void MainController::UnpauseForTHAutoLogin() {
    if (_autoLoginPanel) _autoLoginPanel->Hide();
}
void MainController::ShowTHAutoLoginError() {
    if (_autoLoginPanel) _autoLoginPanel->DisplayMessage("Connection problem");
}
void MainController::OnTraceHavenVerifyFailure(const std::string& message) { ShowMessage(message, "ERROR"); }

void MainController::ShowMessage(const std::string& message, const std::string& title) {
    if (_messagePanel) _messagePanel->Show(message, title);
}

// False means that no notice was shown and that closed will not be called, so the caller has to
// carry on by itself. On true, closed runs when the button is pressed.
bool MainController::TellPlayer(const std::string& message, std::function<void()> closed) {
    HUDController* hud = HUDController::Instance();
    DataManager* dm = Dm();
    if (!hud) return false;
    _noticeDialogSubscription.Disconnect();
    _noticeDialog = hud->ShowDialog(message, {dm ? dm->GetGameStringUpper(GameStringKeys::OK_Btn) : "OK"});
    if (!_noticeDialog) return false;
    _noticeDialogSubscription = _noticeDialog->dialogBoxButtonEvent.Subscribe([this, closed](int) {
        _noticeDialogSubscription.Disconnect();
        _noticeDialog.reset();
        if (HUDController* h = HUDController::Instance()) h->HideDialog();
        PlayUIClick();
        // Runs last, once the old notice is down and its members are cleared, so closed may open
        // another notice through TellPlayer.
        if (closed) closed();
    });
    return true;
}

// ---- Wait windows ----

void MainController::ShowWaitWindow(const std::string& text, const std::string& windowName) {
    // A missing panel is tolerated: the window is then made without a parent, and HideWaitWindow
    // finds it by its second search.
    GameObject* panel = GameObject::Find(WAIT_PANEL);
    GameObject* window = Instantiate(WAIT_SCREEN, panel ? panel->transform() : nullptr);
    if (!window) return;
    if (Transform* t = window->transform()->Find("Text"))
        if (auto* label = t->gameObject()->GetComponent<Text>()) label->text = text;
    // HideWaitWindow looks the window up by this name.
    window->name = windowName;
    StartCoroutine(SpinWaitWindow(window));  // each window spins itself
}

Routine MainController::SpinWaitWindow(Ref<GameObject> window) {
    co_await NextFrame();
    // The routine runs on the controller and not on the window, so it has to notice for itself
    // that the window has gone. A window that is switched off ends its spin for good, as nothing
    // here starts it again.
    while (window && window->activeInHierarchy() && !window->IsDestroying()) {
        // Real time: the spinner turns while dialogs hold game time still.
        if (Transform* icon = window->transform()->Find("Spinning Icon"))
            icon->localRotation += SPIN_DEGREES_PER_SECOND * static_cast<float>(Time::unscaledDeltaTime);
        co_await NextFrame();
    }
}

void MainController::HideWaitWindow(const std::string& windowName) {
    // One window per call, also when two of one name are up and both go in one frame.
    if (GameObject* panel = GameObject::Find(WAIT_PANEL)) {
        for (Transform* child : panel->transform()->children()) {
            GameObject* go = child->gameObject();
            // A window already going keeps its name for now. Skipping it lets a second call in the
            // same frame go on to the next window of that name.
            if (go->name == windowName && !go->IsDestroying()) {
                Destroy(go);
                return;
            }
        }
    }
    // Reached when the panel is missing or holds no match, which covers windows made without a
    // parent. The search may return one that is already going, hence the second test.
    GameObject* window = GameObject::Find(windowName);
    if (window && !window->IsDestroying()) Destroy(window);
}

}  // namespace wbn
