// The departure, the map transition and the road: where they move the party, what they narrate, how they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "actors/DestinationGroup.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "journey/map/TravelFixture.h"
#include "journey/transitions/CliffSceneController.h"
#include "journey/transitions/InterstitialSet.h"
#include "journey/transitions/MapInterstitialController.h"
#include "journey/transitions/RoadController.h"
#include "platform/draw/TextRenderer.h"
#include "platform/object/Time.h"
#include "platform/tweens/Tween.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::TravelTest;

namespace {

// ---- Narration and next stop, through the scenes ----

struct RouteCase {
    const char* name;
    Module scene;
    int path;
    // Counted from 0 along the path, with -1 for a party that has not reached its first stop.
    int indexBefore;  // the position when the scene starts
    int level = 0;    // the path's level
    int level2Visits = 0;  // earlier visits of the next stop at level 2
    std::set<std::string> narrations = {};
    // Left at Map it means no next stop, and Start then counts no earlier visits.
    Module next = Module::Map;
    int indexAfter = 0;
};

const std::string kNar = "audio/narrator/";
// Map narrations lie in a folder for each path below this one, while the departure and road lines
// lie directly under kNar.
const std::string kMap = "audio/narrator/mapinterstitial/";

// Each scene moves the position on by one, and the stop at the new position is both what it
// narrates and where it leads. On path 1 a start at index 2 goes to 3, the second rest stop. Rows
// with several narrations list the full choice, since the scene draws one of them.
std::vector<RouteCase> Routes() {
    return {
        {"the departure heads for the bridges", Module::CliffScene, 0, -1, 0, 0, {kNar + "Transition1A"},
         Module::ZodidivoZavidi, 0},
        {"the departure on a first level 2 visit", Module::CliffScene, 0, -1, 1, 0, {kNar + "Transition1E"},
         Module::ZodidivoZavidi, 0},
        {"the departure at level 4 never says 1E", Module::CliffScene, 0, -1, 3, 0,
         {kNar + "Transition1A", kNar + "Transition1B", kNar + "Transition1C", kNar + "Transition1D",
          kNar + "Transition1F"},
         Module::ZodidivoZavidi, 0},
        {"after the bridges the trolls", Module::MapInterstitial, 0, 0, 0, 0, {kMap + "Path0/MapTrans1b"},
         Module::RizudEzerArira, 1},
        {"after the pizza stand the first rest stop", Module::MapInterstitial, 0, 2, 0, 0,
         {kMap + "Path0/MapTrans1c", kMap + "Path0/MapTrans2c"}, Module::ZirovuzArad, 3},
        {"from the first rest stop onto the river path", Module::MapInterstitial, 1, -1, 0, 0,
         {kMap + "Path1/MapTrans3b"}, Module::Ferryboat, 0},
        {"the toads at level 1 use the small t", Module::MapInterstitial, 1, 0, 0, 0, {kMap + "Path1/Maptrans4b"},
         Module::Toads, 1},
        {"the toads generic use the capital T", Module::MapInterstitial, 1, 0, 2, 0,
         {kMap + "Path1/MapTrans4a", kMap + "Path1/MapTrans4b", kMap + "Path1/MapTrans4c", kMap + "Path1/MapTrans4d"},
         Module::Toads, 1},
        {"the toads on a second level 2 visit", Module::MapInterstitial, 1, 0, 1, 1, {kMap + "Path1/MapTrans4c"},
         Module::Toads, 1},
        {"the river path ends at the second rest stop", Module::MapInterstitial, 1, 2, 0, 0,
         {kMap + "Path1/MapTrans3d", kMap + "Path1/MapTrans4d", kMap + "Path1/MapTrans5d"}, Module::ZizadAdar, 3},
        {"the meadow path ends at the second rest stop", Module::MapInterstitial, 2, 2, 2, 0,
         {kMap + "Path2/MapTrans6d", kMap + "Path2/MapTrans7c", kMap + "Path2/MapTrans8c"}, Module::ZizadAdar, 3},
        {"onto the starlight path", Module::MapInterstitial, 3, -1, 0, 0, {kMap + "Path3/MapTrans9b"},
         Module::ZerurAved, 0},
        {"the mirrors on a level 2 visit", Module::MapInterstitial, 3, 0, 1, 0, {kMap + "Path3/MapTrans10c"},
         Module::VivireDirodiz, 1},
        {"the road into town at level 1", Module::RoadToWumbelinville, 3, 2, 0, 0, {kNar + "Transition2A"},
         Module::Wumbelinville, 3},
        {"the road into town generic", Module::RoadToWumbelinville, 3, 2, 3, 0,
         {kNar + "Transition2A", kNar + "Transition2B", kNar + "Transition2C", kNar + "Transition2D"},
         Module::Wumbelinville, 3},
    };
}

class TransitionRoutes : public TravelTest, public ::testing::WithParamInterface<RouteCase> {
protected:
    // The save data must be complete before the scene loads, because the controller moves the
    // position and picks its stop while starting. A later change would be missed.
    TransitionController* Start(const RouteCase& c) {
        StartWithPlayer();
        SetOffOnPath(c.path, 3);
        // Comes after SetOffOnPath, which leaves the position before the first stop, so the case's
        // own value has to replace it.
        ud().currentIndexInPath = c.indexBefore;
        for (int i = 0; i < c.level; ++i) ud().pathLevels.IncrementLevelForPath(c.path);
        if (c.next != Module::Map)
            for (int i = 0; i < c.level2Visits; ++i)
                ud().visitedModules.IncrementModuleVisitCount(c.next, 1, PuzzleMode::JOURNEY);
        EXPECT_TRUE(Load(c.scene)) << logs().Dump();
        // Null if the active module is not a transition, which the tests check before using it.
        return Active<TransitionController>();
    }
};

TEST_P(TransitionRoutes, MoveThePartyOnAndNarrateTheNextStop) {
    const RouteCase& c = GetParam();
    TransitionController* t = Start(c);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ud().currentIndexInPath, c.indexAfter);
    std::set<std::string> heard;
    // The narration is drawn by chance, so it is asked for many times. With five even choices a
    // given line is missed 80 times with a chance of 0.8^80, under one in ten million.
    for (int i = 0; i < 80; ++i) heard.insert(t->GetNarrationForModule());
    EXPECT_EQ(heard, c.narrations);
    // A name can match the table and still have no sound behind it, so each path is also looked up
    // as a real file in either format.
    for (const std::string& path : heard) EXPECT_TRUE(Resources::FindFile(path, {".ogg", ".wav"})) << path;
    EXPECT_FALSE(logs().Contains("Clip not found"));
}

// A press ends the scene at once, so the way on is tested without waiting for the narration or the
// walk.
TEST_P(TransitionRoutes, EndByLoadingTheNextStopOnThePath) {
    const RouteCase& c = GetParam();
    TransitionController* t = Start(c);
    ASSERT_NE(t, nullptr);
    RunSeconds(0.2);  // the map transition takes presses once its narration has begun
    t->OnClick();
    EXPECT_EQ(RunUntilNextModule(), c.next);
    // Moving on changes the position only; the path stays, even when the next stop is a rest stop
    // at its end.
    EXPECT_EQ(ud().currentPath, c.path);
}

INSTANTIATE_TEST_SUITE_P(Table, TransitionRoutes, ::testing::ValuesIn(Routes()), wbn::testing::CaseName());

// ---- How the scenes end ----

class Transitions : public TravelTest {};

TEST_F(Transitions, TheDepartureFromTheCreatorsPartyPlaysItsNarrationAndGoesToTheBridges) {
    StartWithPlayer();
    MusterCreatorParty(16);
    dm().BreakCamp(Module::WumbelinIsle, 0);
    // The controller exists before the loading screen has gone, so both are awaited before the
    // position is read.
    ASSERT_TRUE(RunUntil([&] { return Active<CliffSceneController>() && !shell().LoadingScreenShown(); }));
    EXPECT_EQ(ud().currentIndexInPath, 0);
    // Nothing is pressed here, so the scene has to end by itself, and the larger limit leaves room
    // for the whole narration.
    EXPECT_EQ(RunUntilNextModule(60 * 30), Module::ZodidivoZavidi);
    EXPECT_FALSE(logs().Contains("Clip not found"));
}

TEST_F(Transitions, WithSoundEffectsOffAScenePlaysNoNarrationAndEndsAfterTenSeconds) {
    StartWithPlayer();
    // Without sound there is no clip whose end could finish the scene, so it has to fall back on a
    // fixed time.
    ud().sfx = false;
    SetOffOnPath(0, 2);
    ud().currentIndexInPath = 0;
    shell().LoadModule(Module::MapInterstitial);
    ASSERT_TRUE(RunUntil([&] { return Active<MapInterstitialController>(); }));
    auto* t = Active<MapInterstitialController>();
    ASSERT_TRUE(RunUntil([&] { return t->postStartCalled(); }));
    ASSERT_TRUE(RunUntil([&] { return t->AllowClickToSkip(); }));  // the narration routine's first wait is over
    // Presses are allowed from the end of the opening wait, so the wait is taken off again to find
    // when the routine began.
    const double started = Time::time - TransitionController::NARRATION_DELAY;
    ASSERT_TRUE(RunUntil([&] { return shell().ModuleIsLoading(); }, 30 * 30));
    // The 10.1 is the opening 0.1 s and then the ten seconds; the tolerance covers the frame in
    // which each wait happens to end.
    EXPECT_NEAR(Time::time - started, 10.1, 0.05);
    EXPECT_FALSE(logs().Contains("Clip not found"));
    EXPECT_EQ(RunUntilNextModule(), Module::RizudEzerArira);
}

TEST_F(Transitions, TheMapTransitionIgnoresPressesBeforeItsNarrationAndAfterTheFirst) {
    StartWithPlayer();
    SetOffOnPath(0, 2);
    ud().currentIndexInPath = 0;
    ASSERT_TRUE(Load(Module::MapInterstitial));
    auto* t = Active<MapInterstitialController>();
    // Loading the transition logs "Loading module" as well, and that line would spoil both checks
    // on the log.
    logs().Clear();
    t->OnClick();
    RunFrames(1);
    EXPECT_FALSE(logs().Contains("Loading module")) << "the first 0.1 s take no press";
    RunSeconds(0.1);
    t->OnClick();
    // The second press comes in the same frame, before the load has got anywhere. Taking it would
    // start a second load.
    t->OnClick();
    RunFrames(1);
    EXPECT_EQ(logs().Count("Loading module"), 1);
    EXPECT_EQ(RunUntilNextModule(), Module::RizudEzerArira);
}

TEST_F(Transitions, AnEmptyPartyStillEnds) {
    StartWithPlayer();
    ud().sfx = false;
    // Path and position are set by hand instead of through SetOffOnPath, so no party is mustered.
    ud().currentPath = 3;
    ud().currentIndexInPath = 2;
    ASSERT_TRUE(Load(Module::RoadToWumbelinville));
    auto* road = Active<RoadController>();
    EXPECT_EQ(road->_destinationGroup->CountFilledSlots(), 0);
    // With nobody to walk in, the scene must not wait for a last creature to arrive, or it would
    // stay on the road for good.
    EXPECT_EQ(RunUntilNextModule(30 * 30), Module::Wumbelinville);
}

// A path whose picture name is empty: no picture, no party, and the position stays before the first
// stop; the scene must not look up a stop there, and the journey then heads for the path's first puzzle.
TEST_F(Transitions, APathWithoutAPictureLeavesThePositionAndGoesOnToTheFirstPuzzle) {
    StartWithPlayer();
    SetOffOnPath(1, 3);
    ASSERT_TRUE(Load(Module::Map));
    // Built by hand on a bare object, so its fields can be changed before its start routines run;
    // in a loaded scene the picture would already be chosen.
    auto* t = GameObject::Create("Bare transition")->AddComponent<MapInterstitialController>();
    // The list is indexed by path. The party is on path 1, so the empty entry is the one it meets.
    t->_interstitialSetNames = {"Path0", "", "Path2", "Path3"};
    ASSERT_TRUE(RunUntil([&] { return shell().ActiveModule() == t && t->postStartCalled(); }));
    // Map stands for no stop, which also keeps the scene from narrating one.
    EXPECT_EQ(t->Next(), Module::Map);
    EXPECT_EQ(t->Set(), nullptr);
    EXPECT_EQ(ud().currentIndexInPath, -1);
    EXPECT_EQ(RunUntilNextModule(), Module::Ferryboat);
    EXPECT_TRUE(logs().Contains("Clip not found: audio/narrator/mapinterstitial//"));
    // The scene left the position at -1; the step to 0 belongs to the journey going on to the
    // ferry afterwards.
    EXPECT_EQ(ud().currentIndexInPath, 0);
}

// ---- The party walking in ----

struct WalkCase {
    const char* name;
    Module scene;
    int path, index;
    double gap;          // between two creatures setting off
    bool behindScenery;  // starts on the Background layer
};

class WalkIn : public TravelTest, public ::testing::WithParamInterface<WalkCase> {};

// Watches the filled slots frame by frame and notes the time whenever the number grows, so the
// gaps are measured from what happens in the scene and not read from its settings.
TEST_P(WalkIn, CreaturesSetOffOneAfterAnotherIntoTheirSlots) {
    const WalkCase& c = GetParam();
    StartWithPlayer();
    ud().sfx = false;
    SetOffOnPath(c.path, 3);
    ud().currentIndexInPath = c.index;
    shell().LoadModule(c.scene);
    std::vector<double> joined;
    DestinationGroup* group = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        // The transition does not exist yet when the load begins, so the group is looked up until
        // it is there and then kept.
        if (!group)
            if (auto* t = Active<TransitionController>()) group = t->_destinationGroup.get();
        if (group && group->CountFilledSlots() > static_cast<int>(joined.size())) {
            joined.push_back(Time::time);
            // Slots fill from the front, so the newest creature is in the last filled one. Its
            // layer is read in the frame it joins, before it has walked out from behind the
            // scenery.
            auto* wc = dynamic_cast<WumbelinController*>(group->GetControllerAtIndex(group->CountFilledSlots() - 1));
            EXPECT_EQ(wc->_body->sortingLayerName, c.behindScenery ? "Background" : "Wumbelin");
        }
        return joined.size() == 3;
    }));
    // The tolerance allows for the times being known only to the nearest frame.
    EXPECT_NEAR(joined[1] - joined[0], c.gap, 0.05);
    EXPECT_NEAR(joined[2] - joined[1], c.gap, 0.05);
    // The last creature has only just set off, so it gets time to reach the point where it changes
    // layers.
    RunSeconds(2);
    for (auto* body : group->GetControllersForAll()) {
        auto* wc = dynamic_cast<WumbelinController*>(body);
        EXPECT_EQ(wc->_body->sortingLayerName, "Wumbelin") << "every creature ends in front of the scenery";
        EXPECT_FALSE(wc->Draggable());
    }
}

// The departure and the road share the long gap and the start behind the scenery. The map
// transition sends its creatures out faster, in front from the beginning.
INSTANTIATE_TEST_SUITE_P(
    Scenes, WalkIn,
    ::testing::Values(WalkCase{"departure", Module::CliffScene, 0, -1, 2.6, true},
                      WalkCase{"map transition", Module::MapInterstitial, 0, 0, 1.05, false},
                      WalkCase{"road", Module::RoadToWumbelinville, 3, 2, 2.6, true}),
    wbn::testing::CaseName());

TEST_F(Transitions, TheRoadSignpostCountsEveryArrivalIntoTheTownsPopulation) {
    StartWithPlayer();
    ud().sfx = false;
    TravelParty settled;
    // Five ids make the population of 5 that the sign starts with; no creature has to stand behind
    // them for the count.
    for (int i = 0; i < 5; ++i) settled.AddToParty(900 + i);
    ud().wumbelinvilleState.AddNewParty(settled);
    SetOffOnPath(3, 3);
    ud().currentIndexInPath = 2;
    ASSERT_TRUE(Load(Module::RoadToWumbelinville));
    auto* road = Active<RoadController>();
    EXPECT_EQ(road->_signpostTitle->text, "Wumbelinville");
    EXPECT_EQ(road->_signpostPopulationPrefix->text, "Population");
    EXPECT_EQ(road->_wumbelinvillePopulationValue->text, "5");
    // Three creatures set off 2.6 s apart, so the last leaves 5.2 s after the first and is counted
    // within the 8 s: 5 settled and 3 arriving make 8.
    RunSeconds(8);
    EXPECT_EQ(road->_wumbelinvillePopulationValue->text, "8");
}

// A background prop asked to play "from frame 0 to its frame count" plays once to its last frame and stays.
TEST_F(Transitions, TheRoadsBirdsFlyOnceAndStopAtTheirLastFrame) {
    StartWithPlayer();
    ud().sfx = false;
    ud().currentPath = 3;
    ud().currentIndexInPath = 2;
    ASSERT_TRUE(Load(Module::RoadToWumbelinville));
    MovieClip* birds = Active<RoadController>()->_birdsAnimation->Clip();
    ASSERT_NE(birds, nullptr);
    int last = 0;
    bool wrapped = false;
    // Runs 30 frames past the clip's length, so a looping clip would have started over within the
    // loop.
    for (int i = 0; i < birds->totalFrames() + 30; ++i) {
        RunFrames(1);
        // A frame number lower than the one before means the clip began again; the flag keeps that
        // even if later frames rise.
        wrapped = wrapped || birds->currentFrame() < last;
        last = birds->currentFrame();
    }
    EXPECT_FALSE(wrapped);
    // Frames count from 1, so the last frame has the same number as totalFrames.
    EXPECT_EQ(birds->currentFrame(), birds->totalFrames());
    EXPECT_FALSE(birds->isPlaying());
}

TEST_F(Transitions, TheDeparturesWavesKeepRolling) {
    StartWithPlayer();
    ud().sfx = false;
    SetOffOnPath(0, 1);
    ASSERT_TRUE(Load(Module::CliffScene));
    MovieClip* waves = Active<CliffSceneController>()->_wavesAnimation->Clip();
    // Ten frames past the end are enough to tell a looping clip from one that plays once and
    // stops.
    RunFrames(waves->totalFrames() + 10);
    EXPECT_TRUE(waves->isPlaying());
}

// ---- The stops drawn in the map transition ----

struct StopsCase {
    const char* name;
    int level;
    bool completed;
    std::vector<Module> visited;
    int indexBefore;
    // Per stop of path 1 (ferry, toads, stone circle, second rest stop): the segment level shown, -1 hidden.
    std::vector<int> shown;
    // Always the stop one place after indexBefore, as the scene moves the position on before the
    // stops are drawn.
    Module pulsing;
};

class InterstitialStops : public TravelTest, public ::testing::WithParamInterface<StopsCase> {};

// Reads back what is on screen: for a stop that is active, the one path image that is active gives
// the level, and a "glow" tween on that image is the pulse.
TEST_P(InterstitialStops, ShowTheStopsReachedAndPulseTheWayToTheNext) {
    const StopsCase& c = GetParam();
    StartWithPlayer();
    SetOffOnPath(1, 2);
    ud().currentIndexInPath = c.indexBefore;
    for (int i = 0; i < c.level; ++i) ud().pathLevels.IncrementLevelForPath(1);
    if (c.completed) ud().pathLevels.SetPathCompleted(1);
    // These visits are recorded at level 0 whatever the path's level, so they say that a stop was
    // reached at some time and not that it was done at the present level.
    for (Module m : c.visited) ud().visitedModules.IncrementModuleVisitCount(m, 0, PuzzleMode::JOURNEY);
    ASSERT_TRUE(Load(Module::MapInterstitial));
    auto* set = Active<MapInterstitialController>()->Set();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->locations.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        InterstitialLocationController* stop = set->locations[i].get();
        // Stays -1 both when the stop itself is off and when it is on with no image showing, so
        // either counts as hidden.
        int level = -1;
        bool pulse = false;
        if (stop->gameObject()->activeSelf())
            for (size_t l = 0; l < stop->_pathImages.size(); ++l)
                if (stop->_pathImages[l]->activeSelf()) {
                    level = static_cast<int>(l);
                    pulse = Tween::Count(stop->_pathImages[l].get(), "glow") > 0;
                }
        EXPECT_EQ(level, c.shown[i]) << ModuleName(stop->CorrespondingModule());
        EXPECT_EQ(pulse, stop->CorrespondingModule() == c.pulsing) << ModuleName(stop->CorrespondingModule());
        // Labels stay hidden in the transition even on the stops that show.
        EXPECT_FALSE(stop->_label->activeSelf());
    }
}

const std::vector<Module> kPath1All = {Module::Ferryboat, Module::Toads, Module::RuvazUzuz, Module::ZizadAdar};

// With path level 2 and a start at index 0 the toads are next: the ferry and the toads show level
// 2, the stone circle beyond shows 2-1 = 1, and the rest stop is hidden although visited.
// Completing the path at that level turns all four to 2. The pulse marks the toads in both cases.
INSTANTIATE_TEST_SUITE_P(
    Path1, InterstitialStops,
    ::testing::Values(
        StopsCase{"setting out at level 1 shows only the way to the ferry", 0, false, {}, -1, {0, -1, -1, -1},
                  Module::Ferryboat},
        StopsCase{"stops already passed keep the path's level", 2, false, {Module::Ferryboat}, 0, {2, 2, -1, -1},
                  Module::Toads},
        StopsCase{"stops beyond the next show the level before until the path is done at its level", 2, false,
                  kPath1All, 0, {2, 2, 1, -1}, Module::Toads},
        StopsCase{"once done at its level the whole path shows at that level", 2, true, kPath1All, 0, {2, 2, 2, 2},
                  Module::Toads},
        StopsCase{"after the last puzzle the way to the rest stop pulses", 1, false, {Module::Ferryboat, Module::Toads,
                  Module::RuvazUzuz}, 2, {1, 1, 1, 1}, Module::ZizadAdar}),
    wbn::testing::CaseName());

}  // namespace
