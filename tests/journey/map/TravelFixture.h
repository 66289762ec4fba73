#pragma once
// What the map and transition tests share: the journey fixture with the map
// and transition scenes, a current player, and helpers to put the player on a
// journey and to load a module and wait until it is on screen.
#include <gtest/gtest.h>

#include <string>

#include "core/records/Module.h"
#include "journey/JourneyFixture.h"

namespace wbn::testing {

class TravelTest : public JourneyTest {
protected:
    void RegisterScenes() override;

    // Starts the shell and makes a new `player` the current player.
    void StartWithPlayer(const std::string& player = "Ann") { JourneyTest::StartWithPlayer(player); }
    // Asks the shell for the module and runs until it has reported ready; false on time-out.
    bool Load(Module m);
    // Runs until the shell loads another module than the one loaded now; the module it went to,
    // or Map when none came within `maxFrames`.
    Module RunUntilNextModule(int maxFrames = 3000);
    // `count` new creatures in the creator's party, saved as the creator saves them.
    void MusterCreatorParty(int count);
    // `count` new creatures travelling on `path` (as if its camp had broken camp), index -1.
    void SetOffOnPath(int path, int count);

    template <typename T>
    T* Active() {
        return dynamic_cast<T*>(shell().ActiveModule());
    }
};

}  // namespace wbn::testing
