// The three transition scenes as a child sees them, with a party of 16 on its way.
#include <gtest/gtest.h>

#include "core/save/UserData.h"
#include "journey/map/TravelFixture.h"

using namespace wbn;
using wbn::testing::TravelTest;

namespace {

class TransitionScreens : public TravelTest {
protected:
    void Show(Module scene, int path, int index, int level, const std::string& file,
              const std::vector<Module>& visited = {}) {
        StartWithPlayer();
        for (Module m : visited) ud().visitedModules.IncrementModuleVisitCount(m, 0, PuzzleMode::JOURNEY);
        ud().sfx = false;  // ten seconds of walking, whatever the narration's length
        SetOffOnPath(path, 16);
        ud().currentIndexInPath = index;
        // The level is raised one step per call, so 1 makes a single call and 0 leaves the path's
        // level untouched.
        for (int i = 0; i < level; ++i) ud().pathLevels.IncrementLevelForPath(path);
        // A failed load returns from Show here, so no screenshot is taken.
        ASSERT_TRUE(Load(scene));
        RunSeconds(9.5);
        Screenshot(file);
    }
};

TEST_F(TransitionScreens, TheDepartureWalksThePartyToTheBoat) { Show(Module::CliffScene, 0, -1, 0, "departure.png"); }

TEST_F(TransitionScreens, TheMapTransitionShowsTheWayToTheNextStop) {
    Show(Module::MapInterstitial, 1, 0, 1, "map-transition-path1.png", {Module::Ferryboat});
}

TEST_F(TransitionScreens, TheMapTransitionAfterTheBridgesPointsToTheTrolls) {
    Show(Module::MapInterstitial, 0, 0, 0, "map-transition-path0.png", {Module::ZodidivoZavidi});
}

TEST_F(TransitionScreens, TheRoadLeadsIntoTown) { Show(Module::RoadToWumbelinville, 3, 2, 0, "road.png"); }

}  // namespace
