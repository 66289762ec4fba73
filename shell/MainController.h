#pragma once
// The shell: one object in "MainScene", kept across scene loads. It starts the
// game (content, player list, the HUD scene, the first module), loads one
// module scene at a time behind the loading screen, chooses the HUD layout per
// module, counts visits, shows captions and plays the intro movie.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/records/Module.h"
#include "core/records/WBNLogData.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "shell/SingleInstance.h"

namespace wbn::platform {
class Camera;
}

namespace wbn {

class DialogBoxController;
class HelpBoxController;
class LoadingScreen;
class MessagePanel;
class ModuleControllerBase;
class TraceHavenAutologinPanel;
class TraceHavenInactivityPanel;
class TraceHavenPausePanel;
class WumbelinSymbolTable;

class MainController : public SingleInstance<MainController> {
public:
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* HUD_SCENE = "HUD";
    static constexpr float UNLOAD_WAIT = 0.25f;
    // Clip file bytes read ahead in one frame of a module's load (a larger file alone).
    static constexpr size_t CLIP_BYTES_PER_FRAME = 200 * 1024;

    // Set in the scene builder.
    platform::Ref<LoadingScreen> _loadingScreen;
    platform::Ref<TraceHavenInactivityPanel> _inactivity;
    platform::Ref<TraceHavenPausePanel> _pausePanel;
    platform::Ref<TraceHavenAutologinPanel> _autoLoginPanel;
    platform::Ref<MessagePanel> _messagePanel;
    platform::Ref<platform::GameObject> _webglLoadSpinner;

    bool pleaseHideLoadingScreen = false;
    bool okayToHideLoadingScreen = false;
    bool _traceHavenPausedForContent = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focusStatus) override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;

    ModuleControllerBase* ActiveModule() const;
    void ActiveModule(ModuleControllerBase* module);
    bool ModuleIsLoading() const { return _moduleIsLoading; }
    Module CurrentLoadedModule() const { return _currentLoadedModule; }
    Module LastLoadedModule() const { return _lastLoadedModule; }
    platform::Camera* ModuleCamera() const;

    // Loads the module behind the loading screen; dropped while a load runs.
    void LoadModule(Module module);
    // The active module reports that it may be shown.
    void ModuleReadyToDisplay();
    void LoadHUD();
    bool LoadingScreenShown() const;

    // Captions.
    bool CheckForClosedCaptioning(const std::string& resourcePath);
    void HideClosedCaptioning(const std::string& filename);
    const std::string& LastCaptionFilename() const { return _lastCaptionFilename; }

    // The intro movie, full screen.
    void PlayIntro();
    static std::string IntroMovieFile();

    // The log hook: every research record of the game passes here and stays here. With
    // developer content on, each record is also written to the log ("Research record: ...").
    void TraceHavenLog(const WBNLogData& data);
    void TraceHavenLog(WBNLogEventType e, WBNLogEventData eventData = {});

    // Interface sounds, through the clip player's sound manager (silent while effects are off).
    void PlaySFX(const std::string& path);
    void PlaySWFAudio(const std::string& path);
    void PlayUI_SFX(const std::string& name);
    void PlayUIClick();

    // The narrator's lines, as one-shots with their captions.
    void PlayNarratorSucceed();
    void PlayNarratorLose();
    // Always on the first three visits of the module; after that with chance (3 - level) in 4.
    void PlayNarratorLose(Module m);
    void StopNarration();

    // HUD button handlers.
    // The help pages of the current module (level 0 at the home isle and the rest stops).
    std::vector<std::string> GetHelpText() const;
    void OnMapButton();
    void OnMapConfirmation(int buttonIndex);
    void OnHelpButton();
    void OnHelpDismiss(int buttonIndex);
    void HideHelpContent();
    void OnSkipButton();
    void LogMapButtonEvents();

    // Research-client handlers (the scenes connect them to the client's events).
    void OnTraceHavenLoginStart();
    void OnTraceHavenLoginEnd();
    void OnTraceHavenLogoutStart();
    void OnTraceHavenLogoutEnd();
    void OnTraceHavenRetryStart();
    void OnTraceHavenRetryEnd();
    void OnTraceHavenVerifyStart();
    void OnTraceHavenVerifyEnd();
    void OnInactivityWarning();
    void PauseForTHAutoLogin();
    void UnpauseForTHAutoLogin();
    void ShowTHAutoLoginError();
    void OnTraceHavenVerifyFailure(const std::string& message);
    // A message with an OK button above everything (the message panel).
    void ShowMessage(const std::string& message, const std::string& title);
    // Tells the player something in the game's own dialog, with one OK button that closes it (then
    // `closed` runs); game time stands still meanwhile. False when there is no HUD to show it.
    bool TellPlayer(const std::string& message, std::function<void()> closed = nullptr);
    bool TellingPlayer() const { return _noticeDialog.get() != nullptr; }
    void OnTraceHavenBeforeLogout() {}
    void OnTraceHavenAfterLogout() {}
    void OnTraceHavenAbort() {}
    // The research error panel needs the player: the inactivity warning makes way for it.
    void OnTraceHavenErrorAppeared();
    void OnTraceHavenErrorDisappeared() {}
    void OnTraceHavenLoginShow() {}
    void TraceHavenPause(double /*t*/) {}
    void TraceHavenResume(double /*t*/) {}
    void TH_PauseForContent() {}
    void TH_ResumeFromContent() {}

    // Wait windows: a copy of the "HUD/Wait Screen" template under "Panel - Trace Haven",
    // its icon spinning on real time until the window goes.
    static constexpr const char* WAIT_SCREEN = "HUD/Wait Screen";
    static constexpr const char* WAIT_PANEL = "Panel - Trace Haven";
    static constexpr float SPIN_DEGREES_PER_SECOND = -0.75f * 360;
    void ShowWaitWindow(const std::string& text, const std::string& windowName);
    void HideWaitWindow(const std::string& windowName);

    // The caption key of a resource path: its file name, cut before the first "*".
    static std::string CaptionKey(const std::string& resourcePath);

    // The developer's start straight into one module (ShellOptions::developerStart): the fresh
    // practice-only player in practice mode at the level asked for, the generators seeded, the
    // module loaded. False, and nothing changed, without a module asked for or without
    // developer content.
    bool StartDeveloperModule();

private:
    platform::Routine LoadHUDRoutine();
    platform::Routine LoadModuleRoutine(Module module);
    platform::Routine UnloadRoutine(std::string nextScene);
    // Reads the next module's clips and its layout during the unload's wait, a frame's share at a
    // time, so that the frame that builds its scene does not read them all; _readingAhead meanwhile.
    platform::Routine ReadModuleAhead(std::string sceneName);
    platform::Routine IntroRoutine(bool firstTime, std::string file);
    platform::Routine FocusRoutine(bool focus);
    void ShowLoadingScreen();
    void HideLoadingScreen();
    void ShowHUDForModule(Module module);
    void CountVisit(Module module);
    void SaveIfPlayerLoaded();
    platform::Routine SpinWaitWindow(platform::Ref<platform::GameObject> window);
    bool InCreator() const;
    bool AtRestStopOrTown() const;

    platform::Ref<ModuleControllerBase> _activeModule;
    bool _moduleIsLoading = false;
    bool _readingAhead = false;
    // Held from the first load on, as its part clips are: every scene with creatures reads it, and
    // a table nobody held would be freed and read again at every module change.
    std::shared_ptr<WumbelinSymbolTable> _wumbelinSymbols;
    Module _lastLoadedModule = Module::Map;
    Module _currentLoadedModule = Module::Map;
    std::string _lastCaptionFilename;
    platform::Ref<DialogBoxController> _mapDialog;
    platform::Ref<HelpBoxController> _helpDialog;
    platform::Ref<DialogBoxController> _noticeDialog;
    // The buttons of the open dialogs and of the HUD; let go of when the shell goes.
    platform::Subscription _mapDialogSubscription;
    platform::Subscription _helpDialogSubscription;
    platform::Subscription _noticeDialogSubscription;
    platform::Subscription _hudSubscriptions[3];
};

}  // namespace wbn
