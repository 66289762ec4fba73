#pragma once
// What the map and transition tests share: the whole game headless (shell,
// HUD, the map and transition scenes, stand-ins for every other module) with a
// current player, helpers to put the player on a journey and to load a module
// and wait until it is on screen, and screenshots from the software painter.
#include <gtest/gtest.h>

#include <string>

#include "core/records/Module.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"
#include "support/TestSupport.h"

namespace wbn::testing {

class TravelTest : public EngineTest {
protected:
    void SetUp() override;

    // Starts the shell (intro already played) and makes `player` the current player.
    void StartWithPlayer(const std::string& player = "Ann");
    // Asks the shell for the module and runs until it has reported ready; false on time-out.
    bool Load(Module m);
    // Runs until the shell loads another module than the one loaded now; the module it went to,
    // or Map when none came within `maxFrames`.
    Module RunUntilNextModule(int maxFrames = 3000);
    // `count` new creatures in the creator's party, saved as the creator saves them.
    void MusterCreatorParty(int count);
    // `count` new creatures travelling on `path` (as if its camp had broken camp), index -1.
    void SetOffOnPath(int path, int count);

    DataManager& dm() { return *DataManager::Instance(); }
    MainController& shell() { return *MainController::Instance(); }
    UserData& ud() { return *dm().CurrentUserData(); }
    template <typename T>
    T* Active() {
        return dynamic_cast<T*>(shell().ActiveModule());
    }

    // A PNG of the frame under the build's screenshot folder (nothing without a painter).
    void Screenshot(const std::string& file);
};

}  // namespace wbn::testing
