/*
 * Runs the game's flow as coroutines. Start loads the HUD, and that routine then chooses between a
 * developer module, a developer visit, the home isle and the intro. LoadModuleRoutine is the path
 * from one module to the next: it covers the screen, takes the old scene down while the next one's
 * files are read ahead, loads the new scene, and then sets the HUD and counts the visit. Two flags
 * let the loading screen go once both the load and the module's ready report have come, in either
 * order. Captions and the saves on focus loss, pause and quit run beside that path.
 */
#include "shell/MainController.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "shell/DataManager.h"
#include "actors/WumbelinSymbolTable.h"
#include "shell/DebugText.h"
#include "core/records/Language.h"
#include "core/save/SavedGameContext.h"
#include "core/save/UserData.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/draw/Movie.h"
#include "platform/object/Random.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipSoundManager.h"
#include "shell/AmbientSoundController.h"
#include "shell/HUDController.h"
#include "shell/LoadingScreen.h"
#include "shell/MessagePanel.h"
#include "shell/ModuleControllerBase.h"
#include "shell/MusicController.h"
#include "shell/SecondaryAudioController.h"
#include "shell/ShellScenes.h"
#include "shell/TraceHavenPanels.h"
#include "core/content/Hints.h"

namespace wbn {

using namespace platform;

void MainController::Awake() {
    SingleInstance::Awake();
    DontDestroyOnLoad(gameObject());
    Application::targetFrameRate = 30;
    ClipSoundManager::Instance().SetMaxActiveSounds(4);
    // A clip's spoken line is heard in the player's language, as a one-shot is.
    ClipSoundManager::Instance().SetVoiceChooser(&SecondaryAudioController::VoicePath);
    // The callback looks the shell up at each call instead of capturing it. It gives no module
    // while none is registered as active, even though _currentLoadedModule holds Map from the
    // start.
    SavedGameContext::SetActiveModuleSource([]() -> std::optional<Module> {
        MainController* shell = Instance();
        if (!shell || !shell->ActiveModule()) return std::nullopt;
        return shell->CurrentLoadedModule();
    });
}

void MainController::Start() {
    if (_webglLoadSpinner) _webglLoadSpinner->SetActive(false);
    StartCoroutine(LoadHUDRoutine());
}

void MainController::OnDestroy() {
    // A shell that is not the instance leaves here, so its end does not take the module source
    // away from the one that is.
    if (!IsTheInstance()) return;
    SingleInstance::OnDestroy();
    SavedGameContext::SetActiveModuleSource(nullptr);
}

ModuleControllerBase* MainController::ActiveModule() const { return _activeModule.get(); }
void MainController::ActiveModule(ModuleControllerBase* module) { _activeModule = module; }

Camera* MainController::ModuleCamera() const {
    return _activeModule ? _activeModule->moduleCamera.get() : nullptr;
}

void MainController::LoadHUD() { StartCoroutine(LoadHUDRoutine()); }

Routine MainController::LoadHUDRoutine() {
    DataManager* dm = DataManager::Instance();
    if (dm) dm->InitializeConstantData();
    co_await SceneManager::LoadSceneAsync(HUD_SCENE, LoadSceneMode::Additive);
    // The HUD's buttons can be connected only after the wait, because the HUD object comes with
    // the scene.
    if (HUDController* hud = HUDController::Instance()) {
        _hudSubscriptions[0] = hud->onMapButton.Subscribe([this] { OnMapButton(); });
        _hudSubscriptions[1] = hud->onHelpButton.Subscribe([this] { OnHelpButton(); });
        _hudSubscriptions[2] = hud->onSkipButton.Subscribe([this] { OnSkipButton(); });
        Log::Info("HUD loaded");
    } else {
        Log::Error("The HUD scene loaded without a HUD");
    }
    // What the store could not do (another game holds the data folder, a damaged file lost some
    // saved games) is said first, before the story or anything else can cover it, and the game
    // goes on once the player has read it all.
    if (dm) dm->TellStoreProblems();
    // Asks again until nothing is being told. A data manager that has gone also ends the wait, so
    // the start cannot hang on it.
    co_await Until([] {
        const DataManager* d = DataManager::Instance();
        return !d || !d->Telling();
    });
    if (StartDeveloperModule()) co_return;
    if (ShellOptions::developerVisit) {
        // Taken out of the option before it is called, so it runs once: a later LoadHUD finds null
        // and goes on to the isle or the intro.
        const auto visit = std::exchange(ShellOptions::developerVisit, nullptr);
        visit();
    } else if (dm && dm->HavePlayedIntro()) {
        StartCoroutine(LoadModuleRoutine(Module::WumbelinIsle));
    } else {
        PlayIntro();
    }
}

void MainController::LoadModule(Module module) { StartCoroutine(LoadModuleRoutine(module)); }

Routine MainController::LoadModuleRoutine(Module module) {
    if (_moduleIsLoading) co_return;  // dropped, not queued
    // Set before the first wait, so that requests arriving while this routine is suspended are
    // turned away.
    _moduleIsLoading = true;
    ShowLoadingScreen();
    if (DebugText* overlay = DebugText::Instance()) overlay->ClearText();
    Log::Info("Loading module " + ModuleName(module));
    // A frame passes before the unload begins, so that the loading screen can be drawn first.
    co_await NextFrame();

    DataManager* dm = DataManager::Instance();
    const std::string sceneName = dm ? dm->GetSceneNameForModule(module) : std::string();
    co_await UnloadRoutine(sceneName);
    // What the wait did not leave time to read is read before the scene is built.
    if (_readingAhead) co_await Until([this] { return !_readingAhead; });

    // Must change after the unload, which uses the old value to find the scene to remove, and
    // before the new scene loads, because ModuleReadyToDisplay and GetHelpText read it as the
    // current module.
    _currentLoadedModule = module;
    bool loaded = false;
    if (!sceneName.empty()) {
        auto op = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
        co_await op;
        // `loaded` stays false for a module without a scene name as well as for a failed load;
        // both end in the fallback below.
        loaded = !op->failed();
    }

    ShowHUDForModule(module);
    // Has to run before _lastLoadedModule changes below: for a rest stop that field tells whether
    // the player came from the map.
    CountVisit(module);

    // One half of the exchange with ModuleReadyToDisplay. If the module reported while its scene
    // was loading, the screen goes now; otherwise the permission is left for the report to find.
    if (pleaseHideLoadingScreen)
        HideLoadingScreen();
    else
        okayToHideLoadingScreen = true;

    // Lowered before the fallback, whose LoadModule call would otherwise be dropped as coming
    // during a load.
    _moduleIsLoading = false;
    _lastLoadedModule = module;
    if (auto* ambient = AmbientSoundController::Instance()) ambient->BeginForModule(module);

    if (!loaded) {
        // Nothing will ever report ready: go somewhere that exists instead of hanging.
        const bool havePlayer = dm && dm->CurrentUserData();
        const Module fallback = havePlayer ? Module::Map : Module::WumbelinIsle;
        const std::string fallbackScene = dm ? dm->GetSceneNameForModule(fallback) : std::string();
        const bool fallbackHasScene = !fallbackScene.empty() && Engine::Require().scenes().Has(fallbackScene);
        // With a player, a town that fails to load leads to the map. If the map itself fails, the
        // fallback equals the module, and this test stops the shell from loading it over and over.
        if (fallback != module && fallbackHasScene) {
            Log::Error("Module " + ModuleName(module) + " has no scene" +
                       (sceneName.empty() ? std::string() : " \"" + sceneName + "\" that loads") + "; going to " +
                       ModuleName(fallback));
            LoadModule(fallback);
        } else {
            Log::Error("Module " + ModuleName(module) + " has no scene and there is nowhere to go back to");
            HideLoadingScreen();
        }
    }
}

Routine MainController::UnloadRoutine(std::string nextScene) {
    if (auto* ambient = AmbientSoundController::Instance()) ambient->StopModule();
    if (auto* music = MusicController::Instance()) music->StopMusic();

    if (ModuleControllerBase* active = _activeModule.get()) {
        // The module closes itself down while its scene still exists; then the reference is
        // dropped and the scene unloaded.
        active->DestroyThisModule();
        _activeModule.reset();
        DataManager* dm = DataManager::Instance();
        const std::string sceneName = dm ? dm->GetSceneNameForModule(_currentLoadedModule) : std::string();
        if (!sceneName.empty() && SceneManager::GetSceneByName(sceneName))
            co_await SceneManager::UnloadSceneAsync(sceneName);
    }
    if (HUDController* hud = HUDController::Instance()) {
        hud->EnableArrow(false);
        hud->EnableHelp(false);
        hud->EnableMap(false);
        hud->HideHUD();
        hud->HideUserManagement();
    }
    // The old module's clips go now that its scene has gone, and the next module's are read
    // during the wait, so that the load takes no more frames than the wait.
    ClipLibrary::ClearContextCache();
    // Both caches are emptied before the reader starts. Emptied later, they would lose what it had
    // just read.
    Resources::DropJsonReadAhead();
    if (!nextScene.empty()) {
        // Raised here, before the reader starts, so that the check in LoadModuleRoutine holds even
        // if the reader has not run yet.
        _readingAhead = true;
        StartCoroutine(ReadModuleAhead(nextScene));
    }
    co_await Seconds(UNLOAD_WAIT);

    SecondaryAudioController::StopAll(false);
    ClipSoundManager::Instance().ClearSoundCache();
    co_await Resources::UnloadUnusedAssets();
    Resources::CollectGarbage();
}

// Started without being awaited, so it can outlast UnloadRoutine and its string. The name is
// therefore taken by value; a reference could dangle after the first frame wait.
Routine MainController::ReadModuleAhead(std::string sceneName) {
    // The creatures' part clips (their table names them, to be kept through every module change:
    // read at the first load, they are never read again), and the module's own clips folder.
    if (!_wumbelinSymbols) _wumbelinSymbols = Resources::Load<WumbelinSymbolTable>(WumbelinSymbolTable::kPath);
    // Asked for after the table is loaded, since the table names the clips to keep. The module's
    // own clips follow them in the list.
    std::vector<std::string> paths = ClipLibrary::KeptPaths();
    const std::vector<std::string> own = Resources::ListFolder("clips/" + sceneName, {".json"});
    paths.insert(paths.end(), own.begin(), own.end());
    for (size_t next = 0; next < paths.size();) {
        const size_t from = next;
        // The returned index is where the next share starts, and the loop ends when it reaches the
        // size of the list.
        next = ClipLibrary::ReadAhead(paths, next, CLIP_BYTES_PER_FRAME);
        // Each share in a frame of its own.
        if (next > from) co_await NextFrame();
    }
    // The module's layout, when it has one, parsed in a frame of its own too.
    const std::string layout = "scenes/" + sceneName;
    if (Resources::FindFile(layout, {".json"})) {
        Resources::ReadJsonAhead(layout);
        co_await NextFrame();
    }
    // LoadModuleRoutine may be waiting for this before it builds the scene. An early exit added
    // above must lower the flag too, or the load would never go on.
    _readingAhead = false;
}

void MainController::ShowLoadingScreen() {
    if (LoadingScreen* ls = _loadingScreen.get()) {
        ls->gameObject()->SetActive(true);
        ls->ShowLoadingImages(true);
    }
    // Both flags start a load lowered, so a ready report left over from the previous module cannot
    // uncover this one.
    pleaseHideLoadingScreen = false;
    okayToHideLoadingScreen = false;
}

void MainController::ModuleReadyToDisplay() {
    Log::Info("Module " + ModuleName(_currentLoadedModule) + " ready");
    // Whichever comes second, this report or the end of the load, hides the screen. A module that
    // reports during its scene load finds the permission missing and raises the other flag, which
    // LoadModuleRoutine then reads.
    if (okayToHideLoadingScreen)
        HideLoadingScreen();
    else
        pleaseHideLoadingScreen = true;
}

void MainController::HideLoadingScreen() {
    // Clear both so that a late second report cannot hide (or show) it again.
    pleaseHideLoadingScreen = false;
    okayToHideLoadingScreen = false;
    if (LoadingScreen* ls = _loadingScreen.get()) {
        // A screen that is already hidden ends the call here, so the captions are not moved back a
        // second time.
        if (!ls->gameObject()->activeSelf()) return;
        ls->gameObject()->SetActive(false);
        Log::Info("Loading screen hidden");
    }
    // Undoes the move to the top that CheckForClosedCaptioning makes while the loading screen is
    // up.
    if (HUDController* hud = HUDController::Instance()) hud->ReturnCaptioningToBack();
}

bool MainController::LoadingScreenShown() const {
    return _loadingScreen && _loadingScreen->gameObject()->activeSelf();
}

void MainController::ShowHUDForModule(Module module) {
    HUDController* hud = HUDController::Instance();
    if (!hud) return;
    DataManager* dm = DataManager::Instance();
    switch (module) {
        case Module::Map:
        case Module::MapInterstitial:
        case Module::CliffScene:
        case Module::Intro:
        case Module::RoadToWumbelinville:
            hud->ShowHUD(HUD_TYPE::NO_BUTTONS, false);
            return;
        case Module::ZirovuzArad:
        case Module::ZizadAdar:
        case Module::Wumbelinville:
            hud->ShowHUD(HUD_TYPE::MAP_ONLY, false);
            hud->EnableMap(true);
            // Help is enabled here without asking for pages, unlike in the general case below.
            hud->EnableHelp(true);
            return;
        default: break;
    }
    bool showSkip = false;
    HUD_TYPE type = HUD_TYPE::DEFAULT;
    if (module != Module::WumbelinIsle) {
        // The skip button needs developer content and journey mode together; the home isle does
        // not get it even then.
        showSkip = dm && dm->ShowDebugContent && dm->CurrentPuzzleMode() == PuzzleMode::JOURNEY;
        if (module == Module::VivurIzudivur && dm && dm->CurrentPuzzleLevel() == 3) type = HUD_TYPE::HORIZONTAL;
    }
    hud->ShowHUD(type, showSkip);
    hud->EnableMap(true);
    // GetHelpText goes by _currentLoadedModule, not by the `module` parameter, so the caller must
    // have set that field first. No pages means no help button.
    const bool helpPages = !GetHelpText().empty();
    hud->ShowHelp(helpPages);
    hud->EnableHelp(helpPages);
}

void MainController::CountVisit(Module module) {
    DataManager* dm = DataManager::Instance();
    UserData* ud = dm ? dm->CurrentUserData() : nullptr;
    // Without a player there is no saved game to count in, so the visit is not recorded.
    if (!ud) return;
    const int level = dm->CurrentPuzzleLevel();
    if (module == Module::ZirovuzArad || module == Module::ZizadAdar) {
        // A rest stop opened from the map never counts as a journey visit.
        const PuzzleMode mode = _lastLoadedModule == Module::Map ? PuzzleMode::PRACTICE : PuzzleMode::JOURNEY;
        // The player's own mode is not consulted here: coming from the map counts as practice,
        // coming from another module as a journey visit.
        ud->visitedModules.IncrementModuleVisitCount(module, level, mode);
        return;
    }
    ud->visitedModules.IncrementModuleVisitCount(module, level, ud->currentPuzzleMode);
}

std::vector<std::string> MainController::GetHelpText() const {
    DataManager* dm = DataManager::Instance();
    // An empty result is a normal answer, and ShowHUDForModule relies on it to hide the button.
    if (!dm || !dm->hints) return {};
    const Module m = _currentLoadedModule;
    const int level =
        (m == Module::WumbelinIsle || m == Module::ZirovuzArad || m == Module::ZizadAdar) ? 0 : dm->CurrentPuzzleLevel();
    return dm->hints->GetHint(m, level, dm->CurrentLanguage());
}

// ---- Captions ----

std::string MainController::CaptionKey(const std::string& resourcePath) {
    // "voice/hello*2" becomes "hello*2" after the slash and "hello" after the star. A path with
    // neither is returned whole.
    const size_t slash = resourcePath.rfind('/');
    std::string key = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    const size_t star = key.find('*');
    if (star != std::string::npos) key = key.substr(0, star);
    return key;
}

bool MainController::CheckForClosedCaptioning(const std::string& resourcePath) {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->CurrentUserData() || !dm->CurrentUserData()->captions) return false;
    const std::string text = dm->GetCaptionString(CaptionKey(resourcePath));
    if (text.empty()) return false;
    HUDController* hud = HUDController::Instance();
    if (hud) hud->ShowClosedCaptioningWithString(text);
    // The full path is kept, variant included, because HideClosedCaptioning compares against it.
    // It is recorded even when there is no HUD to show the text.
    _lastCaptionFilename = resourcePath;
    if (hud && LoadingScreenShown()) hud->MoveCaptioningToTop();
    return true;
}

void MainController::HideClosedCaptioning(const std::string& filename) {
    // A clip's spoken line is shown with its full label ("name*variant") but ended with the name alone, so the
    // name before the star owns the caption too; otherwise such a caption would never go.
    const std::string shownName = _lastCaptionFilename.substr(0, _lastCaptionFilename.find('*'));
    // With "a/hi*2" showing, the names "a/hi*2" and "a/hi" and an empty name end the caption,
    // while "a/bye" leaves it. When no caption is recorded, any name passes.
    if (!filename.empty() && filename != _lastCaptionFilename && filename != shownName && !_lastCaptionFilename.empty())
        return;
    _lastCaptionFilename.clear();
    if (HUDController* hud = HUDController::Instance()) hud->HideClosedCaptioning();
}

// ---- Intro ----

std::string MainController::IntroMovieFile() {
    DataManager* dm = DataManager::Instance();
    UserData* ud = dm ? dm->CurrentUserData() : nullptr;
    if (!ud || !ud->captions) return "WBN_Intro_480.mp4";
    return ud->language == Language::SPANISH ? "WBN_Intro_480_captions_spanish.mp4"
                                             : "WBN_Intro_480_captions_english.mp4";
}

void MainController::PlayIntro() {
    DataManager* dm = DataManager::Instance();
    // Without a data manager this counts as the first time.
    const bool firstTime = !(dm && dm->HavePlayedIntro());
    StartCoroutine(IntroRoutine(firstTime, IntroMovieFile()));
}

Routine MainController::IntroRoutine(bool firstTime, std::string file) {
    Log::Info("Playing the intro movie " + file + (firstTime ? " (first time)" : ""));
    auto movie = Movie::PlayFullScreen(file, Color::black(),
                                       firstTime ? FullScreenMovieControlMode::Hidden : FullScreenMovieControlMode::Full,
                                       FullScreenMovieScalingMode::AspectFill);
    // If no movie started there is nothing to wait for, and the routine goes on, so the first-time
    // steps below still happen.
    if (movie) co_await movie->Wait();
    co_await EndOfFrame();
    co_await NextFrame();
    co_await EndOfFrame();
    // A replay stops here and leaves the player's progress as it was.
    if (firstTime) {
        if (DataManager* dm = DataManager::Instance()) {
            dm->SetIntroAsPlayed();
            dm->IntroDone();
        }
    }
}

// ---- Application events: every way out saves the player's game ----

void MainController::SaveIfPlayerLoaded() {
    DataManager* dm = DataManager::Instance();
    if (dm && dm->CurrentUserData()) dm->SaveCurrentUserData();
}

void MainController::OnApplicationFocus(bool focusStatus) { StartCoroutine(FocusRoutine(focusStatus)); }

Routine MainController::FocusRoutine(bool focus) {
    // While this flag is up, a change of focus neither saves nor logs.
    if (_traceHavenPausedForContent) {
        co_await EndOfFrame();
        co_return;
    }
    if (!focus) {
        // Saving and logging come before the wait, since frames may stop coming once the game is
        // in the background. On return the wait comes first.
        SaveIfPlayerLoaded();
        TraceHavenLog(WBNLogEventType::PAUSE_GAME);
        co_await EndOfFrame();
    } else {
        co_await EndOfFrame();
        TraceHavenLog(WBNLogEventType::RESUME_GAME);
    }
}

void MainController::OnApplicationPause(bool pauseStatus) {
    // Saves at once and not in a coroutine, because a further frame is not certain after a pause.
    if (pauseStatus) SaveIfPlayerLoaded();
}

void MainController::OnApplicationQuit() {
    DataManager* dm = DataManager::Instance();
    const bool havePlayer = dm && dm->CurrentUserData();
    if (havePlayer) dm->SaveCurrentUserData();
    // Logged before the session end, so that the session end is the last record this handler
    // sends.
    if (havePlayer && _activeModule) _activeModule->LogLocationQuit(true);
    TraceHavenLog(WBNLogEventType::GAME_SESSION_END);
}

}  // namespace wbn
