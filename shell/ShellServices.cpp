// The shell's services that the rest of the game and the HUD call: the log
// hook, interface sounds and narration, and the handlers the scenes connect to
// the research client's events (the error message, the inactivity and
// auto-login panels).
#include "core/records/WBNLogData.h"
#include "core/save/UserData.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/object/Clock.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"
#include "shell/MessagePanel.h"
#include "shell/SecondaryAudioController.h"
#include "shell/TraceHavenPanels.h"

namespace wbn {

using namespace platform;

namespace {

constexpr const char* kNarratorFolder = "audio/narrator/";
constexpr const char* kSfxFolder = "audio/sfx/";
constexpr int kSuccessLines = 9;
constexpr int kLoseLines = 4;
// Visits of a module (this one included) on which a lost party always hears the lose line.
constexpr int kAlwaysConsoleVisits = 3;

DataManager* Dm() { return DataManager::Instance(); }
UserData* Player() { return Dm() ? Dm()->CurrentUserData() : nullptr; }

}  // namespace

// ---- Log hook ----

void MainController::TraceHavenLog(const WBNLogData& data) {
    // No record leaves the game through here. With developer content a run's log shows each
    // one, so that scenario scripts can check what the game records.
    DataManager* dm = Dm();
    if (dm && dm->ShowDebugContent)
        Log::Info("Research record: " + data.ToString(Clock::Current().UnixTimestamp()));
}

void MainController::TraceHavenLog(WBNLogEventType e, WBNLogEventData eventData) {
    TraceHavenLog(WBNLogData(e, std::move(eventData)));
}

// ---- Sounds ----

void MainController::PlaySFX(const std::string& path) { ClipSoundManager::Instance().PlaySound(path); }

void MainController::PlaySWFAudio(const std::string& path) { PlaySFX(path); }

void MainController::PlayUI_SFX(const std::string& name) { PlaySFX(kSfxFolder + name); }

void MainController::PlayUIClick() { PlayUI_SFX("Map"); }

void MainController::PlayNarratorSucceed() {
    const int n = Random::Range(1, kSuccessLines + 1);
    SecondaryAudioController::PlayResource(kNarratorFolder + std::string("NARsuccess") + std::to_string(n), nullptr);
}

void MainController::PlayNarratorLose() {
    const int n = Random::Range(1, kLoseLines + 1);
    SecondaryAudioController::PlayResource(kNarratorFolder + std::string("NARlost") + std::to_string(n), nullptr);
}

void MainController::PlayNarratorLose(Module m) {
    const int r = Random::Range(0, 4);
    DataManager* dm = Dm();
    const int level = dm ? dm->CurrentPuzzleLevel() : 0;
    UserData* ud = Player();
    const int visits = ud ? ud->visitedModules.CountTotalVisits(m) : 0;
    if (r > level || visits <= kAlwaysConsoleVisits) PlayNarratorLose();
}

void MainController::StopNarration() { SecondaryAudioController::StopAll(false); }

// ---- HUD buttons (the full handlers come with the HUD's overlays) ----

void MainController::OnMapButton() {}

void MainController::OnHelpButton() {}

void MainController::OnSkipButton() {}

// ---- Research-client handlers ----

void MainController::OnInactivityWarning() {
    if (_inactivity) _inactivity->Show();
}
void MainController::PauseForTHAutoLogin() {
    if (_autoLoginPanel) _autoLoginPanel->Show();
}
void MainController::UnpauseForTHAutoLogin() {
    if (_autoLoginPanel) _autoLoginPanel->Hide();
}
void MainController::ShowTHAutoLoginError() {
    if (_autoLoginPanel) _autoLoginPanel->DisplayMessage("Connection problem");
}
void MainController::OnTraceHavenVerifyFailure(const std::string& message) {
    if (_messagePanel) _messagePanel->Show(message, "ERROR");
}

}  // namespace wbn
