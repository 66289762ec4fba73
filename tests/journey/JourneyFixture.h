#pragma once
// What every journey scene test shares: the whole game headless (the shell and
// its HUD, the creature's template, the scenes the test registers and the
// shell's stand-ins for every other module) on a returning device (the intro
// already played), the shell's start-up, research records read back from the
// log (developer content echoes each one), taps in world units and screenshots
// from the software painter into the build's screenshot folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/WBNLogData.h"
#include "platform/object/Math.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "support/TestSupport.h"

namespace wbn::testing {

class JourneyTest : public EngineTest {
protected:
    // Registers the shell's scenes, the creature's template and RegisterScenes' scenes, then the
    // stand-ins for every module still without a scene, and readies a returning device.
    void SetUp() override;
    // The scenes and templates of the modules under test.
    virtual void RegisterScenes() {}

    // The device as a returning one has it: the store's save version, the intro seen and these players.
    void PrepareDevice(const std::vector<std::string>& players = {});
    // Loads the main scene and runs until the shell shows its first module.
    void StartShell();
    // Starts the shell and makes a new player of that name the current one.
    void StartWithPlayer(const std::string& player);
    // The shell and its HUD are up, no module is loading and the loading screen is gone.
    static bool ShellReady();

    DataManager& dm() { return *DataManager::Instance(); }
    MainController& shell() { return *MainController::Instance(); }
    HUDController& hud() { return *HUDController::Instance(); }
    UserData& ud() { return *dm().CurrentUserData(); }

    // The data of every research record with this event the log captured (since it was last
    // cleared), its keys in the order they were written.
    std::vector<nlohmann::ordered_json> Records(WBNLogEventType type);
    // The last of them; null when there is none.
    nlohmann::ordered_json LastRecord(WBNLogEventType type);

    // A world point as the screen position the main camera puts it at.
    static platform::Vector2 ToScreen(platform::Vector2 world);
    // The middle of a UI element in world units.
    static platform::Vector2 WorldCentre(const platform::GameObject* go);
    // A press and, a frame later, a release at a world point, as a finger's tap.
    void Click(platform::Vector2 world);
    // A tap on the middle of a UI element.
    void Click(const platform::Component* widget);

    // A PNG of the frame (1024 x 768) under the build's screenshot folder; true without a painter.
    bool Screenshot(const std::string& file);
};

}  // namespace wbn::testing
