#pragma once
// A headless engine with the shell's scenes registered over the game's assets
// (stand-ins for every module, the journey map's own scene where a test asks
// for it), started at the main scene (the splash is skipped).
#include <gtest/gtest.h>

#include "journey/map/MapScene.h"
#include "shell/DataManager.h"
#include "shell/DialogBoxController.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Engine.h"
#include "platform/draw/Movie.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/ModuleControllerBase.h"
#include "shell/ShellScenes.h"
#include "support/TestSupport.h"

namespace wbn::testing {

// A module whose set-up takes `setupFrames` frames before it reports ready.
class SlowModule : public ModuleControllerBase {
public:
    int setupFrames = 0;
    int timeouts = 0;
    bool readyReported = false;
    void Start() override { CheckForMainScene(); }
    platform::Routine PostStart() override {
        for (int i = 0; i < setupFrames; ++i) co_await platform::NextFrame();
        readyReported = true;
        co_await ModuleControllerBase::PostStart();
    }
    void DoTimeout() override { ++timeouts; }
    void LogLocationQuit(bool appQuit) override { quits.push_back(appQuit); }
    // The argument of every LogLocationQuit call, in order.
    std::vector<bool> quits;
    static inline int nextSetupFrames = 0;
};

class ShellTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The shell's tests see what a developer build shows (the skip button, the echoed research
        // records) whatever the build type; a test of the shipped game switches it off itself.
        savedDebugContent_ = ShellOptions::debugContent;
        ShellOptions::debugContent = true;
        RegisterShellScenes(engine().scenes());
        RegisterPlaceholderModuleScenes(engine().scenes());
        // A module scene the tests control, standing in for Ferryboat.
        engine().scenes().Register("SlowModule", [](platform::Scene&) {
            auto* go = platform::GameObject::Create("SlowModule");
            go->AddComponent<SlowModule>()->setupFrames = SlowModule::nextSetupFrames;
        });
    }

    // Loads the main scene and runs until the first module is on screen. `introPlayed` marks the
    // intro as played first, so start-up goes straight to the home isle (the shell's stand-in:
    // the creator's own tests play its player screens).
    void StartGame(bool introPlayed = true) {
        if (introPlayed) MarkIntroPlayed();
        platform::SceneManager::LoadScene(MainController::MAIN_SCENE);
        ASSERT_TRUE(RunUntil([] { return DataManager::Instance() != nullptr; }, 30));
        DataManager::Instance()->isExpandedUserVersion = expandedUserVersion;
        ASSERT_TRUE(RunUntil([] { return MainController::Instance() && HUDController::Instance(); }, 30));
        ASSERT_TRUE(RunUntil([] { return !MainController::Instance()->ModuleIsLoading() &&
                                         MainController::Instance()->ActiveModule() &&
                                         !MainController::Instance()->LoadingScreenShown(); },
                             introPlayed ? 60 : 3000))
            << logs().Dump();
    }

    // Loads the main scene and runs until the shell tells the player something at start (what the
    // store could not do comes before anything else, and the start waits for it); false when
    // nothing is told.
    bool StartGameUntilTold() {
        platform::SceneManager::LoadScene(MainController::MAIN_SCENE);
        return RunUntil([] { return MainController::Instance() && MainController::Instance()->TellingPlayer(); },
                        120);
    }
    // The dialog in which the shell tells the player, and its one button pressed.
    DialogBoxController& Notice() { return *HUDController::Instance()->_dialogBox; }
    bool NoticeShown() { return HUDController::Instance() && Notice().gameObject()->activeSelf(); }
    void AnswerNotice() {
        Notice().OnButtonClicked(Notice()._buttons[0].get());
        RunFrames(2);
    }
    // Whether the notice says the game string's text.
    bool NoticeSays(const std::string& key) {
        return Notice()._messageText->text.find(DataManager::Instance()->GetGameString(key)) != std::string::npos;
    }

    // The game-state service's expanded-user version (30 players, sorted, practice), as the scene
    // builder would set it: StartGame applies it before the player screens are first made.
    bool expandedUserVersion = false;

    // The player list with the intro flag set, as a returning device has it.
    void MarkIntroPlayed();

    DataManager& dm() { return *DataManager::Instance(); }
    MainController& shell() { return *MainController::Instance(); }
    HUDController& hud() { return *HUDController::Instance(); }

    // The journey map's own scene in place of its stand-in, for the tests of the panels it hosts
    // (options, credits, developer log).
    void RegisterJourneyMap() {
        RegisterMapScenes(engine().scenes());
        RegisterMapTemplates(engine().templates());
    }

    // Points Ferryboat at the controllable module.
    void UseSlowModuleFor(Module m, int setupFrames) {
        SlowModule::nextSetupFrames = setupFrames;
        dm()._moduleLookup._modules.push_back({m, "SlowModule"});
    }
    SlowModule* Slow() { return dynamic_cast<SlowModule*>(shell().ActiveModule()); }

    void TearDown() override {
        ShellOptions::debugContent = savedDebugContent_;
        EngineTest::TearDown();
    }

private:
    bool savedDebugContent_ = false;
};

}  // namespace wbn::testing
