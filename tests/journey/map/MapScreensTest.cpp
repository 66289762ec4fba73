// The journey map as a child sees it, in both modes and both languages: what is drawn, and a picture of each.
#include <gtest/gtest.h>

#include "core/save/UserData.h"
#include "journey/map/AchievementsPanel.h"
#include "journey/map/MapController.h"
#include "journey/map/TravelFixture.h"
#include "platform/draw/Drawing.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::TravelTest;

namespace {

// Sets up a player's saved data and the puzzle mode, loads the map, and takes a picture of the
// result. StartWithPlayer comes first because the other steps write into that player's data. Mode,
// level, language and progress are set before Load, so they are in place when the map starts.
// Panels are opened after Load, through the active MapController. The assertions cover only the
// load; what is drawn is left to the pictures.
class MapScreens : public TravelTest {
protected:
    // A player well on the way: path 0 done twice (level 1 now), path 1 walked to Zizad Adar.
    void SeasonedPlayer() {
        UserData& u = ud();
        u.pathLevels.IncrementLevelForPath(0);
        u.pathLevels.SetPathCompleted(1);
        for (Module m : {Module::ZodidivoZavidi, Module::RizudEzerArira, Module::DovavOzav, Module::ZirovuzArad,
                         Module::Ferryboat, Module::Toads, Module::RuvazUzuz, Module::ZizadAdar})
            u.visitedModules.IncrementModuleVisitCount(m, 0, PuzzleMode::JOURNEY);
        // Ids 500 to 508 and 600 to 613 do not overlap, so no creature waits in both parties.
        for (int i = 0; i < 9; ++i) u.zirovuzAradParty.AddToParty(500 + i);
        for (int i = 0; i < 14; ++i) u.zizadAdarParty.AddToParty(600 + i);
    }
};

TEST_F(MapScreens, AJourneyPlayerSeesThePlacesReachedWithTheirBanners) {
    StartWithPlayer();
    SeasonedPlayer();
    ASSERT_TRUE(Load(Module::Map));
    RunFrames(2);
    Screenshot("map-journey.png");
}

TEST_F(MapScreens, APracticePlayerSeesEveryPuzzleAtTheChosenLevel) {
    StartWithPlayer();
    dm().CurrentPuzzleMode(PuzzleMode::PRACTICE);
    // Levels count from 0, so 2 here is the third level, as the picture's name says.
    dm().CurrentPuzzleLevel(2);
    ASSERT_TRUE(Load(Module::Map));
    RunFrames(2);
    Screenshot("map-practice-level3.png");
}

TEST_F(MapScreens, ASpanishPlayerSeesTheLegendAndLabelsInSpanish) {
    StartWithPlayer();
    ud().language = Language::SPANISH;
    dm().CurrentPuzzleMode(PuzzleMode::PRACTICE);
    ASSERT_TRUE(Load(Module::Map));
    RunFrames(2);
    Screenshot("map-practice-es.png");
}

TEST_F(MapScreens, TheAchievementsPanelListsWhatThePlayerEarned) {
    StartWithPlayer();
    SeasonedPlayer();
    // The keys count paths and levels from 0 and match SeasonedPlayer, which completes path 1 and
    // moves path 0 past level 0.
    ud().earnedAchievements.SetAchievementAsEarned("PATH_0_COMPLETE_LEVEL_0");
    ud().earnedAchievements.SetAchievementAsEarned("PATH_1_COMPLETE_LEVEL_0");
    ASSERT_TRUE(Load(Module::Map));
    Active<MapController>()->OnAchievementsButton();
    RunFrames(2);
    Screenshot("map-achievements.png");
}

TEST_F(MapScreens, TheOptionsOpenOverTheMap) {
    StartWithPlayer();
    ASSERT_TRUE(Load(Module::Map));
    Active<MapController>()->OnOptionsButton();
    RunFrames(2);
    Screenshot("map-options.png");
}

}  // namespace
