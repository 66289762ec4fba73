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

class MainController : public platform::Component {
public:
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* HUD_SCENE = "HUD";
    static constexpr float UNLOAD_WAIT = 0.25f;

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

    static MainController* Instance();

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

    // The log hook: every research record of the game passes here and stays here.
    void TraceHavenLog(const WBNLogData& data);
    void TraceHavenLog(WBNLogEventType e, WBNLogEventData eventData = {});

    // HUD button handlers.
    // The help pages of the current module (level 0 at the home isle and the rest stops).
    std::vector<std::string> GetHelpText() const;
    void OnMapButton();
    void OnHelpButton();
    void OnSkipButton();

    // Research-client handlers the shell holds panels for.
    void OnInactivityWarning();
    void PauseForTHAutoLogin();
    void UnpauseForTHAutoLogin();
    void ShowTHAutoLoginError();
    void OnTraceHavenVerifyFailure(const std::string& message);

    // The caption key of a resource path: its file name, cut before the first "*".
    static std::string CaptionKey(const std::string& resourcePath);

private:
    platform::Routine LoadHUDRoutine();
    platform::Routine LoadModuleRoutine(Module module);
    platform::Routine UnloadRoutine();
    platform::Routine IntroRoutine(bool firstTime, std::string file);
    platform::Routine FocusRoutine(bool focus);
    void ShowLoadingScreen();
    void HideLoadingScreen();
    void ShowHUDForModule(Module module);
    void CountVisit(Module module);
    void SaveIfPlayerLoaded();

    static MainController* _instance;
    platform::Ref<ModuleControllerBase> _activeModule;
    bool _moduleIsLoading = false;
    Module _lastLoadedModule = Module::Map;
    Module _currentLoadedModule = Module::Map;
    std::string _lastCaptionFilename;
    // The HUD's map, help and skip buttons; let go of when the shell goes.
    platform::Subscription _hudSubscriptions[3];
};

}  // namespace wbn
