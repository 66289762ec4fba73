// Taps on the journey map: choosing a place, switching mode and level, and what is ignored while a panel is open or the game is paused.
#include <gtest/gtest.h>

#include "core/save/UserData.h"
#include "journey/map/AchievementsPanel.h"
#include "journey/map/LegendButton.h"
#include "journey/map/MapController.h"
#include "journey/map/MapLegendController.h"
#include "journey/map/MapLocationController.h"
#include "journey/map/TravelFixture.h"
#include "platform/draw/Camera.h"
#include "platform/draw/TextRenderer.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"
#include "platform/ui/Graphic.h"
#include "shell/CreditsController.h"
#include "shell/LogPanelController.h"
#include "shell/OptionsButtonController.h"
#include "shell/OptionsController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::TravelTest;

namespace {

// Drives the map with injected pointer events and direct handler calls, then checks the result
// through the log, the data manager and the save. OpenMap prepares a player and a mode, loads the
// map and clears the log, so a later record stems from the test's own input. Place finds a
// location by module, and Tap sends a press and a release with a frame after each. Tests that need
// a visit in the save before the map is drawn load the map themselves. Direct calls replace taps
// where the map's own refusal is being tested.
class MapInput : public TravelTest {
protected:
    MapController* OpenMap(PuzzleMode mode, int practiceLevel = 0, const std::string& player = "Ann") {
        StartWithPlayer(player);
        dm().ShowDebugContent = true;  // research records in the log
        // For a journey the mode stays as StartWithPlayer left it, and the practice level is
        // ignored.
        if (mode == PuzzleMode::PRACTICE) {
            dm().CurrentPuzzleMode(mode);
            dm().CurrentPuzzleLevel(practiceLevel);
        }
        EXPECT_TRUE(Load(Module::Map)) << logs().Dump();
        logs().Clear();
        return Active<MapController>();
    }

    // Searches the puzzles first and then the other places. A miss records a failure and returns
    // null without stopping the test.
    MapLocationController* Place(MapController* map, Module m) {
        for (auto* list : {&map->_puzzles, &map->_otherModules})
            for (auto& l : *list)
                if (l && l->CorrespondingModule() == m) return l.get();
        ADD_FAILURE() << "no place for " << ModuleName(m);
        return nullptr;
    }

    // Taps are aimed where the main camera draws the component, so they go through the real hit
    // testing and need a loaded map.
    static Vector2 Screen(const Component* c) { return Camera::main()->WorldToScreenPoint(c->transform()->position()).xy(); }
    void Press(const Component* c) {
        Input::InjectPointerDown(Screen(c));
        // The injected event takes effect when a frame runs, so callers can check the result
        // straight after.
        RunFrames(1);
    }
    void Release(const Component* c) {
        Input::InjectPointerUp(Screen(c));
        RunFrames(1);
    }
    void Tap(const Component* c) {
        Press(c);
        Release(c);
    }
};

struct PuzzleCase {
    const char* name;
    Module module;
    // The puzzle's name as the research record spells it, which differs from the module name.
    const char* logName;
};

class PracticeTaps : public MapInput, public ::testing::WithParamInterface<PuzzleCase> {};

// Levels are recorded counting from 1: practice level 2 is logged as current level 3, and the
// visit at level 1 as highest level 2.
TEST_P(PracticeTaps, TappingAPuzzleOpensItAndRecordsTheChoice) {
    const PuzzleCase& c = GetParam();
    MapController* map = OpenMap(PuzzleMode::PRACTICE, 2);
    ASSERT_NE(map, nullptr);
    // Has to come before the tap, because the record written by the tap includes the highest
    // level.
    ud().visitedModules.IncrementModuleVisitCount(c.module, 1, PuzzleMode::PRACTICE);
    Tap(Place(map, c.module));
    EXPECT_TRUE(logs().Contains("Loading module " + ModuleName(c.module))) << logs().Dump();
    // The quotes are looked for with backslashes because the record's data is JSON held as a
    // string inside the outer JSON.
    EXPECT_TRUE(logs().Contains(std::string("\\\"puzzleName\\\":\\\"") + c.logName + "\\\"")) << logs().Dump();
    EXPECT_TRUE(logs().Contains("\"event_id\":\"107\""));
    EXPECT_TRUE(logs().Contains("\\\"currentLevel\\\":\\\"3\\\", \\\"highestLevel\\\":\\\"2\\\""));
    EXPECT_EQ(RunUntilNextModule(), c.module);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPuzzle, PracticeTaps,
    ::testing::Values(PuzzleCase{"ZodidivoZavidi", Module::ZodidivoZavidi, "ZODIDIVO_ZAVIDI"},
                      PuzzleCase{"RizudEzerArira", Module::RizudEzerArira, "RIZUD_EZER_ARIRA"},
                      PuzzleCase{"DovavOzav", Module::DovavOzav, "DOVAV_OZAV"},
                      PuzzleCase{"Ferryboat", Module::Ferryboat, "FERRYBOAT"},
                      PuzzleCase{"Toads", Module::Toads, "TOADS"},
                      PuzzleCase{"RuvazUzuz", Module::RuvazUzuz, "RUVAZ_UZUZ"},
                      PuzzleCase{"Ravezu", Module::Ravezu, "RAVEZU"},
                      PuzzleCase{"VivurIzudivur", Module::VivurIzudivur, "VIVUR_IZUDIVUR"},
                      PuzzleCase{"DezuvurAzer", Module::DezuvurAzer, "DEZUVUR_AZER"},
                      PuzzleCase{"ZerurAved", Module::ZerurAved, "ZERUR_AVED"},
                      PuzzleCase{"VivireDirodiz", Module::VivireDirodiz, "VIVIRE_DIRODIZ"},
                      PuzzleCase{"ZozuzidivureRedid", Module::ZozuzidivureRedid, "ZOZUZIDIVURE_REDID"}),
    wbn::testing::CaseName());

TEST_F(MapInput, InPracticeTheCampsAndTheTownCannotBeTapped) {
    MapController* map = OpenMap(PuzzleMode::PRACTICE);
    for (Module m : {Module::WumbelinIsle, Module::ZirovuzArad, Module::ZizadAdar, Module::Wumbelinville})
        Tap(Place(map, m));
    // Leaves time for a load that starts late to reach the log before its absence is checked.
    RunFrames(3);
    EXPECT_FALSE(logs().Contains("Loading module")) << logs().Dump();
}

TEST_F(MapInput, OnAJourneyAVisitedPuzzleIsOnlyShownAndTheIsleOpens) {
    StartWithPlayer();
    // Recorded before the map loads, so the puzzle is on the map and the tap has something to hit.
    ud().visitedModules.IncrementModuleVisitCount(Module::ZodidivoZavidi, 0, PuzzleMode::JOURNEY);
    ASSERT_TRUE(Load(Module::Map));
    auto* map = Active<MapController>();
    logs().Clear();
    Tap(Place(map, Module::ZodidivoZavidi));
    RunFrames(2);
    EXPECT_FALSE(logs().Contains("Loading module"));
    Tap(Place(map, Module::WumbelinIsle));
    EXPECT_TRUE(logs().Contains("Loading module WumbelinIsle"));
    EXPECT_FALSE(logs().Contains("\"event_id\":\"107\"")) << "the isle is not a puzzle";
}

// A tap needs its press and release on the same place. Pressing Toads and letting go over the town
// must dim Toads and open nothing.
TEST_F(MapInput, APressLightsAPlaceThatCanBeTappedAndTheReleaseDimsIt) {
    MapController* map = OpenMap(PuzzleMode::PRACTICE);
    MapLocationController* toads = Place(map, Module::Toads);
    MapLocationController* town = Place(map, Module::Wumbelinville);
    Press(toads);
    EXPECT_TRUE(toads->_downGlow->activeSelf());
    // The pointer moves in a frame of its own, so the slide is seen before the release.
    Input::InjectPointerMove(Screen(town));  // slide off before letting go: no tap
    RunFrames(1);
    Release(town);
    EXPECT_FALSE(toads->_downGlow->activeSelf());
    EXPECT_FALSE(logs().Contains("Loading module"));
    Press(town);
    EXPECT_FALSE(town->_downGlow->activeSelf()) << "the town cannot be tapped in practice";
    Release(town);
}

TEST_F(MapInput, WhileTheGameIsPausedTapsOnPlacesAndTheLegendDoNothing) {
    MapController* map = OpenMap(PuzzleMode::PRACTICE);
    // A time scale of 0 is the pause. It is global, so it is set back to 1 below.
    Time::timeScale = 0;
    MapLocationController* toads = Place(map, Module::Toads);
    Press(toads);
    EXPECT_FALSE(toads->_downGlow->activeSelf());
    Release(toads);
    Tap(map->_legend->_levelButtons[3].get());
    Tap(map->_legend->_journeyModeButton.get());
    Time::timeScale = 1;
    // Frames run after the pause ends show that the ignored taps were not kept for later.
    RunFrames(2);
    EXPECT_FALSE(logs().Contains("Loading module"));
    EXPECT_EQ(dm().CurrentPuzzleMode(), PuzzleMode::PRACTICE);
    EXPECT_EQ(dm().CurrentPuzzleLevel(), 0);
}

// Calls the handlers directly, because a tap might be stopped by the panel lying on top and would
// not show that the map itself refuses.
TEST_F(MapInput, WhileTheAchievementsPanelIsOpenTheMapTakesNoChoice) {
    MapController* map = OpenMap(PuzzleMode::PRACTICE);
    map->OnAchievementsButton();
    ASSERT_TRUE(map->_achievementsPanel->IsVisible());
    map->OnMapLocationSelected(Place(map, Module::Toads));
    map->OnModeChanged(PuzzleMode::JOURNEY);
    map->OnLevelChanged(3);
    RunFrames(2);
    EXPECT_FALSE(logs().Contains("Loading module"));
    EXPECT_EQ(dm().CurrentPuzzleMode(), PuzzleMode::PRACTICE);
    EXPECT_EQ(dm().CurrentPuzzleLevel(), 0);
}

// Switching to practice empties the travelling party and returns its five creatures to the creator
// party. Both switches must also redraw the places, since the same puzzle is offered in practice
// and hidden on a journey where it was never visited.
TEST_F(MapInput, TheLegendSwitchesModesAndSendsATravellingPartyHome) {
    MapController* map = OpenMap(PuzzleMode::JOURNEY);
    // Done after the map is open, so the party is on the road when the switch happens.
    SetOffOnPath(0, 5);  // a party left on the road
    MapLegendController& legend = *map->_legend;
    Tap(legend._practiceModeButton.get());
    EXPECT_EQ(dm().CurrentPuzzleMode(), PuzzleMode::PRACTICE);
    EXPECT_EQ(ud().currentParty.CountParty(), 0);
    EXPECT_EQ(ud().creatorParty.CountParty(), 5);
    EXPECT_TRUE(logs().Contains("\"event_id\":\"111\""));
    EXPECT_TRUE(map->_puzzles[0]->IsActive()) << "every puzzle offered at once";
    Tap(legend._journeyModeButton.get());
    EXPECT_EQ(dm().CurrentPuzzleMode(), PuzzleMode::JOURNEY);
    EXPECT_TRUE(logs().Contains("\"event_id\":\"112\""));
    EXPECT_FALSE(map->_puzzles[0]->gameObject()->activeSelf());
}

// Moves from level 1 to level 3, which is logged as 4. The mark must leave the old row, and the
// new row stops being a button.
TEST_F(MapInput, ALevelRowChoosesThePracticeLevelAndMovesTheMark) {
    MapController* map = OpenMap(PuzzleMode::PRACTICE, 1);
    MapLegendController& legend = *map->_legend;
    Tap(legend._levelButtons[3].get());
    EXPECT_EQ(dm().CurrentPuzzleLevel(), 3);
    EXPECT_TRUE(logs().Contains("\"event_id\":\"108\""));
    EXPECT_TRUE(logs().Contains("\\\"currentLevel\\\":\\\"4\\\""));
    EXPECT_TRUE(legend._levelIndicators[3]->activeSelf());
    EXPECT_FALSE(legend._levelIndicators[1]->activeSelf());
    EXPECT_FALSE(legend._levelButtons[3]->IsActive());
    // Cleared so that the first tap's record cannot be taken for a second one.
    logs().Clear();
    Tap(legend._levelButtons[3].get());
    EXPECT_FALSE(logs().Contains("\"event_id\":\"108\"")) << "the chosen level's row is not a button";
}

// This player is known by name alone. The tap on the journey button must change nothing and leave
// no record of a switch.
TEST_F(MapInput, ThePracticeOnlyPlayerCannotLeavePractice) {
    MapController* map = OpenMap(PuzzleMode::PRACTICE, 0, DataManager::PRACTICE_ONLY_USERNAME);
    Tap(map->_legend->_journeyModeButton.get());
    EXPECT_EQ(dm().CurrentPuzzleMode(), PuzzleMode::PRACTICE);
    EXPECT_FALSE(logs().Contains("\"event_id\":\"112\""));
}

TEST_F(MapInput, VisitAllCountsOneJourneyVisitAtEveryPlace) {
    MapController* map = OpenMap(PuzzleMode::JOURNEY);
    // An earlier visit shows that the cheat adds to the count instead of setting it: Toads ends at
    // 1 + 1 = 2, the others at 1.
    ud().visitedModules.IncrementModuleVisitCount(Module::Toads, 0, PuzzleMode::JOURNEY);
    map->CheatVisitAll();
    // Redraws the places from the changed visits before they are checked.
    map->UpdateButtonStates();
    for (auto* list : {&map->_puzzles, &map->_otherModules})
        for (auto& l : *list) {
            const int expected = l->CorrespondingModule() == Module::Toads ? 2 : 1;
            EXPECT_EQ(ud().visitedModules.CountVisitsJourneyMode(l->CorrespondingModule()), expected);
            EXPECT_TRUE(l->gameObject()->activeSelf()) << ModuleName(l->CorrespondingModule());
        }
    for (auto& label : map->_pathLabels) EXPECT_TRUE(label.label->gameObject()->activeSelf());
}

TEST_F(MapInput, TheOptionsButtonOpensTheOptionsAndTheMapWaitsBehindThem) {
    MapController* map = OpenMap(PuzzleMode::PRACTICE);
    Tap(map->_optionsButton.get());
    ASSERT_TRUE(map->_optionsPanel->IsVisible());
    // A direct call again, so that the map's own check is tested and not just the panel covering
    // it.
    map->OnMapLocationSelected(Place(map, Module::Toads));
    map->OnLevelChanged(2);
    RunFrames(2);
    EXPECT_FALSE(logs().Contains("Loading module"));
    EXPECT_EQ(dm().CurrentPuzzleLevel(), 0);
}

// No redraw is requested here, unlike in the test of the cheat itself, so the options entries have
// to trigger it.
TEST_F(MapInput, TheOptionsDeveloperEntriesRedrawTheMap) {
    MapController* map = OpenMap(PuzzleMode::JOURNEY);
    OptionsController& options = *map->_optionsPanel;
    options.VisitAll();
    EXPECT_TRUE(Place(map, Module::ZozuzidivureRedid)->gameObject()->activeSelf());
    // The argument is the path, not the level. Path 3 goes from level 0 to 1, which selects
    // picture 1.
    options.ChangePathLevel(3);
    MapLocationController* bubbles = Place(map, Module::ZozuzidivureRedid);
    EXPECT_TRUE(bubbles->_pathImages[1]->activeSelf()) << "path 3 stepped to its second level";
}

TEST_F(MapInput, ALanguageChosenInTheOptionsReachesTheMapsWords) {
    MapController* map = OpenMap(PuzzleMode::JOURNEY);
    map->OnOptionsButton();
    // The handler takes the toggle's game object to tell which language was chosen.
    map->_optionsPanel->OnLanguageToggle(map->_optionsPanel->_spanishToggle->gameObject());
    EXPECT_EQ(map->_optionsButtonText->text, "OPCIONES");
    EXPECT_TRUE(map->_legend->_legendText_es->activeSelf());
}

TEST_F(MapInput, TheCreditsAndTheLogOpenOverTheMap) {
    MapController* map = OpenMap(PuzzleMode::JOURNEY);
    EXPECT_FALSE(map->_creditsPanel->IsVisible());
    EXPECT_FALSE(map->_logPanel->IsVisible());
    map->OnCredits();
    EXPECT_TRUE(map->_creditsPanel->IsVisible());
    // The credits are still open at this point, and the log must open all the same.
    map->OnLogButton();
    EXPECT_TRUE(map->_logPanel->IsVisible());
}

TEST_F(MapInput, TheOptionsCaptionFollowsThePlayersLanguage) {
    MapController* map = OpenMap(PuzzleMode::JOURNEY);
    EXPECT_EQ(map->_optionsButtonText->text, "OPTIONS");
    ud().language = Language::SPANISH;
    // Changing the saved language does not by itself update the words in this test. The call makes
    // the map refresh its caption and the legend swap its text objects.
    map->OnLanguageChanged();
    EXPECT_EQ(map->_optionsButtonText->text, "OPCIONES");
    EXPECT_TRUE(map->_legend->_legendText_es->activeSelf());
    EXPECT_FALSE(map->_legend->_legendText_en->activeSelf());
}

}  // namespace
