// The journey flow of the game-state service, walked headless with a stand-in module loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/content/Achievements.h"
#include "core/content/MapPaths.h"
#include "core/records/TravelParty.h"
#include "core/records/WBNLogData.h"
#include "core/records/Wumbelin.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "platform/object/Resources.h"
#include "platform/store/KeyValueStore.h"
#include "shell/DataManager.h"
#include "shell/ModuleLoader.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// Stands in for the shell: remembers which modules the flow asked for.
class FakeLoader : public ModuleLoader {
public:
    // Kept in the order asked for, repeats included. Tests clear it after their setup so that only
    // the step under test is compared.
    std::vector<Module> requested;
    // Set by hand to act as a load in progress; LoadModule leaves it alone.
    bool loading = false;
    bool ModuleIsLoading() const override { return loading; }
    // No scene starts, so a test must itself make the calls the requested module would make.
    void LoadModule(Module m) override { requested.push_back(m); }
};

// Runs a DataManager on the bare engine, with no shell or HUD, and with Ann as the current player.
// The real map layout is loaded, so the path numbers and module lists in these tests follow that
// asset.
class JourneyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dm_ = GameObject::Create("DataManager")->AddComponent<DataManager>();
        dm_->mapPaths = MapPaths::LoadAsset(MapPaths::RESOURCE_PATH);
        ASSERT_NE(dm_->mapPaths, nullptr);
        dm_->InitializeConstantData();
        // Passed by address: loader_ belongs to the fixture and so outlasts both the test body and
        // TearDown.
        dm_->SetModuleLoader(&loader_);
        ASSERT_TRUE(dm_->AddNewUsername("Ann"));
    }

    // Looks the record up at each call, so it stays right after SetCurrentUser reads the player
    // again. Not to be used once the player is deleted, as CurrentUserData is then null.
    UserData& ud() { return *dm_->CurrentUserData(); }
    const MapPath& Path(int id) { return *dm_->mapPaths->GetPathByID(id); }

    TravelParty& Camp(Module m) { return Camp(m, ud()); }
    // Takes the record as an argument so that a copy read from the store can be checked too. Any
    // other module falls through to the creator's party, so the town must not be asked for here:
    // its creatures are occupants, not a party.
    static TravelParty& Camp(Module m, UserData& user) {
        if (m == Module::ZirovuzArad) return user.zirovuzAradParty;
        if (m == Module::ZizadAdar) return user.zizadAdarParty;
        return user.creatorParty;
    }

    // `count` new registered creatures waiting at the camp.
    void Muster(Module camp, int count) {
        std::vector<Wumbelin> made = Wumbelin::GenerateRandomSet(count);
        if (camp == Module::WumbelinIsle) {
            // The isle's creatures go through the creator's own save, which registers them and
            // puts them in its party in one call.
            dm_->SaveWumbelinsFromCreator(made);
            return;
        }
        std::vector<std::shared_ptr<Wumbelin>> shared;
        for (auto& w : made) shared.push_back(std::make_shared<Wumbelin>(w));
        // Registered before the camp takes them in: a party is a list of ids, and an unregistered
        // creature has only the id -1.
        ud().createdWumbelins.AddNewWumbelins(shared);
        dm_->UpdateTravelPartyFromCamp(camp, shared);
    }

    // One whole path as the scenes walk it: break camp, a transition before each puzzle and the
    // end, `lost[i]` creatures left behind in puzzle i, and the arrival.
    std::vector<WBNLogData> WalkPath(int path, const std::vector<int>& lost) {
        // Puts the position at -1, before the first stop. With three puzzles the calls to
        // GetNextPuzzleOnPath below move it to 0, 1 and 2, and the one after the loop to 3, the
        // path's end.
        dm_->BreakCamp(Path(path).start, path);
        for (size_t i = 0; i < Path(path).puzzles.size(); ++i) {
            dm_->GetNextPuzzleOnPath(true);
            dm_->MapInterstitialDone();
            // On a journey the 16 asked for does not fill up the group; the registered creatures
            // of the party come back, however few.
            auto party = dm_->GetWumbelinsForPuzzle(16, 0);
            std::vector<int> left;
            // The first creatures of the party are the ones left behind. A missing entry counts as
            // 0, so an empty list loses nobody; an entry must not exceed the party's size, or the
            // index runs past its end.
            for (int k = 0; k < (i < lost.size() ? lost[i] : 0); ++k) left.push_back(party[static_cast<size_t>(k)]->id());
            dm_->PuzzleDone(left);
        }
        dm_->GetNextPuzzleOnPath(true);
        dm_->MapInterstitialDone();
        int arrived = 0;
        std::vector<WBNLogData> events;
        // With true the call takes the party in as an arrival, sets arrived and adds the awards
        // and achievements it brought to events.
        dm_->GetWumbelinsForNonPuzzle(Path(path).end, true, arrived, events);
        // The rest stop or the town saves after an arrival, as their start does.
        if (arrived > 0) dm_->SaveCurrentUserData();
        return events;
    }

    DataManager* dm_ = nullptr;
    FakeLoader loader_;
};

using M = Module;

// One row of the journey table. The path is walked `runs` times with a new party each time; the
// counts add up over all runs, while the modules are those of the last run alone.
struct Walk {
    const char* name;
    int path;
    int partySize;
    std::vector<int> lost;  // left behind per puzzle
    int runs;
    std::vector<Module> modules;  // asked for during the last run, in order
    int atEnd;                    // creatures at the path's end after the last run
    int backAtStart;              // creatures back in the start camp's party
    // Perfect runs at the current level; it starts again from 0 when the level goes up.
    int perfectCount;
    int level;
    // One for each path and level, however many perfect runs follow at that level.
    int awards;
    int achievements;
};

// Eight requests for three puzzles: four transitions, the puzzles and the end. This path opens
// with the cliff scene where the others have a map transition.
const std::vector<Module> kPath0 = {M::CliffScene,     M::ZodidivoZavidi, M::MapInterstitial, M::RizudEzerArira,
                                    M::MapInterstitial, M::DovavOzav,     M::MapInterstitial, M::ZirovuzArad};
const std::vector<Module> kPath1 = {M::MapInterstitial, M::Ferryboat,  M::MapInterstitial, M::Toads,
                                    M::MapInterstitial, M::RuvazUzuz,  M::MapInterstitial, M::ZizadAdar};
// The last transition is the road to the town in place of the map transition.
const std::vector<Module> kPath3 = {M::MapInterstitial,   M::ZerurAved,         M::MapInterstitial,
                                    M::VivireDirodiz,     M::MapInterstitial,   M::ZozuzidivureRedid,
                                    M::RoadToWumbelinville, M::Wumbelinville};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class JourneyWalks : public JourneyTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(JourneyWalks, PartiesMoveFromCampAlongThePathAndLossesGoHome) {
    const Walk& w = GetParam();
    const Module start = Path(w.path).start, end = Path(w.path).end;
    for (int run = 0; run < w.runs; ++run) {
        // Each run needs a new party, as the one before has moved to the path's end. Creatures
        // lost earlier would still be at the start camp and leave with it.
        Muster(start, w.partySize);
        loader_.requested.clear();
        WalkPath(w.path, w.lost);
    }
    EXPECT_EQ(loader_.requested, w.modules);
    // The town counts occupants and has no camp party, so Camp would give the wrong list for it.
    const int atEnd = end == Module::Wumbelinville ? ud().wumbelinvilleState.CountOccupants() : Camp(end).CountParty();
    EXPECT_EQ(atEnd, w.atEnd);
    EXPECT_EQ(Camp(start).CountParty(), w.backAtStart);
    EXPECT_TRUE(ud().currentParty.IDs().empty());
    // A raised level is accepted in place of the completed flag, since the path then stands at a
    // new level that has yet to be finished.
    EXPECT_TRUE(ud().pathLevels.GetPathCompleted(w.path) || w.level > 0);
    EXPECT_EQ(ud().pathLevels.GetPerfectCount(w.path), w.perfectCount);
    EXPECT_EQ(ud().pathLevels.GetLevelForPath(w.path), w.level);
    EXPECT_EQ(ud().wumbelinvilleState.BuildingAwardCount(), w.awards);
    EXPECT_EQ(ud().earnedAchievements.CountEarnedAchievements(), w.achievements);
    // The position stays at the path's end until the party leaves again.
    EXPECT_EQ(ud().currentIndexInPath, static_cast<int>(Path(w.path).puzzles.size()));
    // Every step was saved: a fresh read of the store holds the same game.
    const std::string before = ud().ToJSON().ToString();
    dm_->SetCurrentUser("Ann", false);
    EXPECT_EQ(ud().ToJSON().ToString(), before);
}

// Traced by hand: losses of 2 and 1 leave 16 - 3 = 13 at the end and 3 at the isle. Fifteen
// arriving without loss is not perfect, as that takes 16. Three perfect runs bring 3 x 16 = 48
// creatures, raise the level to 1 and reset the count, with the single award from the first run;
// the fourth makes 64, a count of 1 and a second award.
INSTANTIATE_TEST_SUITE_P(
    Walks, JourneyWalks,
    ::testing::Values(
        Walk{"IsleToRestStopAllArrive", 0, 16, {0, 0, 0}, 1, kPath0, 16, 0, 1, 0, 1, 0},
        Walk{"IsleToRestStopLossesGoBackToTheIsle", 0, 16, {2, 1, 0}, 1, kPath0, 13, 3, 0, 0, 0, 0},
        Walk{"FifteenArrivingIsNoPerfectRun", 0, 15, {0, 0, 0}, 1, kPath0, 15, 0, 0, 0, 0, 0},
        Walk{"RestStopToRestStopLossesGoBackToZirovuzArad", 1, 16, {0, 3, 0}, 1, kPath1, 13, 3, 0, 0, 0, 0},
        Walk{"RestStopToTownLossesGoBackToZizadAdar", 3, 16, {0, 0, 1}, 1, kPath3, 15, 1, 0, 0, 0, 0},
        Walk{"RestStopToTownPerfect", 3, 16, {0, 0, 0}, 1, kPath3, 16, 0, 1, 0, 1, 0},
        Walk{"ThreePerfectRunsRaiseTheLevel", 0, 16, {0, 0, 0}, 3, kPath0, 48, 0, 0, 1, 1, 1},
        Walk{"AFourthPerfectRunEarnsTheNewLevelsAward", 0, 16, {0, 0, 0}, 4, kPath0, 64, 0, 1, 1, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JourneyTest, APerfectArrivalRecordsItsAwardAndTheLevelUp) {
    std::vector<WBNLogData> events;
    for (int run = 0; run < 3; ++run) {
        Muster(Module::WumbelinIsle, 16);
        // Overwritten by each run, so after the loop it holds what the third run recorded.
        events = WalkPath(0, {});
        if (run == 0) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].eventType, WBNLogEventType::ACHIEVEMENT_WUMBELINVILLE_BUILDING);
            EXPECT_EQ(*events[0].eventData.Get("location"), "175");
        }
    }
    // The third run: no award (this path and level has one), the level-up achievement.
    ASSERT_EQ(events.size(), 1u);
    const WBNLogData& up = events[0];
    EXPECT_EQ(up.eventType, WBNLogEventType::ACHIEVEMENT_NEW_LEVEL_UNLOCKED);
    // Told counting from one: the path's level is 1 after the third perfect run, and the record
    // says 2.
    EXPECT_EQ(*up.eventData.Get("highestLevel"), "2");
    EXPECT_EQ(*up.eventData.Get("instanceID"), "1");
    EXPECT_EQ(*up.eventData.Get("pathName"), "Path_0_Name");
    EXPECT_EQ(*up.eventData.Get("achievementCount"), "2");  // the award and this achievement
    // The row is that of the level just finished, 0, and not of the level it opens.
    EXPECT_EQ(*up.eventData.Get("achievementName"),
              dm_->AchievementData()->GetAchievement("PATH_0_COMPLETE_LEVEL_0")->name_en);
    EXPECT_EQ(*up.eventData.Get("location"), "175");
}

TEST_F(JourneyTest, BreakingCampStampsTheCohortAndLeavesTheCampEmpty) {
    Muster(Module::WumbelinIsle, 4);
    // Copied first, because breaking camp empties the creator's party.
    const std::vector<int> ids = ud().creatorParty.IDs();
    dm_->BreakCamp(Module::WumbelinIsle, 0);
    EXPECT_EQ(ud().currentParty.IDs(), ids);
    EXPECT_TRUE(ud().creatorParty.IDs().empty());
    EXPECT_EQ(ud().currentPath, 0);
    EXPECT_EQ(ud().currentIndexInPath, -1);
    for (int id : ids) {
        EXPECT_EQ(dm_->GetWumbelinByID(id)->Cohort_Module(), Module::WumbelinIsle);
        EXPECT_EQ(dm_->GetWumbelinByID(id)->Cohort_Number(), 1);
    }
    EXPECT_EQ(ud().cohortCounts.GetWumbelinCount(Module::WumbelinIsle, false), 4);
}

TEST_F(JourneyTest, TheCreatorsSharedRecordsAreTheOnesRegisteredSoTheCohortReachesThem) {
    const std::shared_ptr<Wumbelin> waiting = std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(3));
    // Registered ahead of the save, so the list below mixes a known creature with two new ones and
    // puts it in the middle, where a change of order would show.
    const int waitingId = ud().createdWumbelins.AddNewWumbelin(waiting);
    std::vector<std::shared_ptr<Wumbelin>> onScreen{std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(10)), waiting,
                                                    std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(20))};
    const std::vector<int> ids = dm_->SaveWumbelinsFromCreator(onScreen);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[1], waitingId);  // a registered one keeps its id
    EXPECT_EQ(ud().creatorParty.IDs(), ids);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(onScreen[i]->id(), ids[i]);
        // Compares pointers: the registry must hold the very object on screen. With a copy, the
        // cohort stamped by BreakCamp would not reach the creatures checked below.
        EXPECT_EQ(ud().createdWumbelins.GetSharedWumbelinByID(ids[i]), onScreen[i]);
    }
    dm_->BreakCamp(Module::WumbelinIsle, 0);
    for (const auto& w : onScreen) EXPECT_EQ(w->Cohort_Number(), 1);
}

TEST_F(JourneyTest, BreakingCampWithAPartyStillTravellingSendsItHomeFirst) {
    // A party left on path 1 (from Zirovuz Arad), then a new one leaves the isle.
    Muster(Module::ZirovuzArad, 5);
    dm_->BreakCamp(Module::ZirovuzArad, 1);
    const std::vector<int> stranded = ud().currentParty.IDs();
    Muster(Module::WumbelinIsle, 3);
    dm_->BreakCamp(Module::WumbelinIsle, 0);
    EXPECT_EQ(ud().currentParty.CountParty(), 3);
    // They return to the camp they set out from, not to the isle the new party is leaving, and the
    // two parties are not merged: 3 travel on, not 8.
    EXPECT_EQ(ud().zirovuzAradParty.IDs(), stranded);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "still travelling"));
}

TEST_F(JourneyTest, SwitchingToPracticeSendsATravellingPartyHome) {
    Muster(Module::ZizadAdar, 4);
    dm_->BreakCamp(Module::ZizadAdar, 3);
    dm_->CurrentPuzzleMode(PuzzleMode::PRACTICE);
    EXPECT_TRUE(ud().currentParty.IDs().empty());
    EXPECT_EQ(ud().zizadAdarParty.CountParty(), 4);
}

TEST_F(JourneyTest, AFinishedPuzzleIsIgnoredWhileAModuleLoads) {
    Muster(Module::WumbelinIsle, 4);
    dm_->BreakCamp(Module::WumbelinIsle, 0);
    dm_->GetNextPuzzleOnPath(true);
    loader_.requested.clear();
    // Switched on only after the setup steps, which have to run as normal.
    loader_.loading = true;
    // The lost id is a real member of the party, so the unchanged count of 4 shows that the whole
    // call was dropped and not just the module request.
    dm_->PuzzleDone({ud().currentParty.IDs()[0]});
    EXPECT_TRUE(loader_.requested.empty());
    EXPECT_EQ(ud().currentParty.CountParty(), 4);
}

TEST_F(JourneyTest, PracticePuzzlesGoBackToTheMapAndSaveNothing) {
    dm_->CurrentPuzzleMode(PuzzleMode::PRACTICE);
    const UserData before = ud();
    // Read after the switch to practice, so that only writes made by PuzzleDone are counted.
    const int flushes = store().flushCount;
    dm_->PuzzleDone({1, 2});
    EXPECT_EQ(loader_.requested, std::vector<Module>{Module::Map});
    EXPECT_EQ(store().flushCount, flushes);
    EXPECT_TRUE(ud() == before);
}

TEST_F(JourneyTest, ALostIdThatIsNotInThePartyIsNotCopiedIntoTheCamp) {
    Muster(Module::WumbelinIsle, 3);
    dm_->BreakCamp(Module::WumbelinIsle, 0);
    dm_->GetNextPuzzleOnPath(true);
    dm_->PuzzleDone({999});
    EXPECT_FALSE(ud().creatorParty.Contains(999));
    EXPECT_EQ(ud().currentParty.CountParty(), 3);
}

TEST_F(JourneyTest, PastThePathsEndTheEndComesAgain) {
    Muster(Module::WumbelinIsle, 2);
    dm_->BreakCamp(Module::WumbelinIsle, 0);
    // Three calls take the position through the puzzles at 0, 1 and 2. The fourth reaches the end
    // at 3, and the fifth stays there instead of running past it.
    for (int i = 0; i < 3; ++i) dm_->GetNextPuzzleOnPath(true);
    EXPECT_EQ(dm_->GetNextPuzzleOnPath(true), Module::ZirovuzArad);
    EXPECT_EQ(dm_->GetNextPuzzleOnPath(true), Module::ZirovuzArad);
    EXPECT_EQ(ud().currentIndexInPath, 3);
}

TEST_F(JourneyTest, ATransitionEndingBeforeTheFirstStopHeadsForTheFirstPuzzle) {
    // A map transition without a picture leaves the position where breaking camp put it.
    Muster(Module::ZirovuzArad, 2);
    dm_->BreakCamp(Module::ZirovuzArad, 1);
    loader_.requested.clear();
    dm_->MapInterstitialDone();
    EXPECT_EQ(loader_.requested, std::vector<Module>{Module::Ferryboat});
    // MapInterstitialDone itself moved the position from -1 to 0; after an ordinary transition
    // that step has already been made.
    EXPECT_EQ(ud().currentIndexInPath, 0);
}

TEST_F(JourneyTest, AnUnknownPathSendsThePlayerToTheMap) {
    ud().currentPath = 9;
    EXPECT_EQ(dm_->GetNextPuzzleOnPath(true), Module::Map);
    EXPECT_TRUE(logs().Contains(LogType::Error, "no path 9"));
}

// A transition opened with no path chosen (the developer's start) goes to the map as an unknown
// path does, with a warning: only a path the layout lacks is an error.
TEST_F(JourneyTest, NoPathChosenSendsThePlayerToTheMapWithAWarning) {
    ud().currentPath = -1;
    loader_.requested.clear();
    dm_->MapInterstitialDone();
    EXPECT_EQ(loader_.requested, std::vector<Module>{Module::Map});
    EXPECT_TRUE(logs().Contains(LogType::Warning, "no path has been chosen"));
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0);
}

TEST_F(JourneyTest, APuzzleGetsOnlyRegisteredCreaturesOfTheParty) {
    Muster(Module::WumbelinIsle, 3);
    dm_->BreakCamp(Module::WumbelinIsle, 0);
    // Put straight into the party without being registered. Such an id is skipped with a warning,
    // so puzzles get no null creature.
    ud().currentParty.AddToParty(4242);
    auto party = dm_->GetWumbelinsForPuzzle(16, 0);
    EXPECT_EQ(party.size(), 3u);
    for (auto& w : party) ASSERT_NE(w, nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "4242"));
}

struct PracticeSetCase {
    const char* name;
    int count;
    // How many creatures at the front of the set look the same; 0 asks for a set without any
    // look-alikes.
    int identical;
};

void PrintTo(const PracticeSetCase& c, std::ostream* os) { *os << c.name; }

class PracticeSets : public JourneyTest, public ::testing::WithParamInterface<PracticeSetCase> {};

TEST_P(PracticeSets, PracticeGivesAFreshUnregisteredSetEachTime) {
    const PracticeSetCase& c = GetParam();
    dm_->CurrentPuzzleMode(PuzzleMode::PRACTICE);
    auto set = dm_->GetWumbelinsForPuzzle(c.count, c.identical);
    ASSERT_EQ(static_cast<int>(set.size()), c.count);
    int same = 0;
    for (auto& w : set) {
        EXPECT_EQ(w->id(), -1);
        // Counts set[0] itself too, so a set without look-alikes gives 1, not 0.
        if (Wumbelin::CheckAppearanceEquality(*w, *set[0])) ++same;
    }
    for (int i = 0; i < c.identical; ++i)
        EXPECT_TRUE(Wumbelin::CheckAppearanceEquality(*set[static_cast<size_t>(i)], *set[0])) << i;
    // The random ones that follow may happen to look like the identical ones; a fully random set never repeats.
    if (c.identical == 0)
        EXPECT_EQ(same, 1);
    else
        EXPECT_GE(same, c.identical);
    EXPECT_EQ(ud().createdWumbelins.CountWumbelins(), 0);
}

INSTANTIATE_TEST_SUITE_P(Practice, PracticeSets,
                         ::testing::Values(PracticeSetCase{"AllDifferent", 16, 0}, PracticeSetCase{"FourAlikeThenRandom", 16, 4},
                                           PracticeSetCase{"AllAlike", 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JourneyTest, GoingBackToTheLastCampNeverCountsAsAnArrival) {
    // Without a HUD to ask, the party goes back at once.
    Muster(Module::ZirovuzArad, 16);
    dm_->BreakCamp(Module::ZirovuzArad, 1);
    // The party is now on its way to the first puzzle, so going back has a real journey to undo.
    dm_->GetNextPuzzleOnPath(true);
    loader_.requested.clear();
    dm_->ReturnToLastCamp();
    EXPECT_EQ(loader_.requested, std::vector<Module>{Module::ZirovuzArad});
    EXPECT_EQ(ud().zirovuzAradParty.CountParty(), 16);
    // The rest stop then starts: nobody arrives, nothing is counted or awarded.
    int arrived = -1;
    std::vector<WBNLogData> events;
    // This camp is also where path 0 ends and a full party of 16 stands in it, so a careless check
    // could take the return for a perfect arrival.
    auto here = dm_->GetWumbelinsForNonPuzzle(Module::ZirovuzArad, true, arrived, events);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(here.size(), 16u);
    EXPECT_FALSE(ud().pathLevels.GetPathCompleted(1));
    EXPECT_EQ(ud().wumbelinvilleState.BuildingAwardCount(), 0);
}

TEST_F(JourneyTest, TheCreatorsCallChangesNothing) {
    Muster(Module::WumbelinIsle, 5);
    const UserData before = ud();
    int arrived = -1;
    std::vector<WBNLogData> events;
    // With false the call only reads: the five waiting creatures come back and the record stays
    // equal to the copy made before.
    auto here = dm_->GetWumbelinsForNonPuzzle(Module::WumbelinIsle, false, arrived, events);
    EXPECT_EQ(here.size(), 5u);
    EXPECT_EQ(arrived, 0);
    EXPECT_TRUE(ud() == before);
}

struct StartupCase {
    const char* name;
    PuzzleMode mode;
    int creatures;
    int path, index, travelling;
    Module expected;
    // True when the start is expected to reset a chosen path to -1; a row whose path is -1 from
    // the outset leaves it false.
    bool positionCleared;
};

void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class StartupModule : public JourneyTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupModule, AResumedPlayerStartsWhereTheirPartyIs) {
    const StartupCase& c = GetParam();
    if (c.creatures) Muster(Module::WumbelinIsle, c.creatures);
    // The state is written directly instead of through BreakCamp, so a row can combine any
    // position with any number of travellers. The creatures also stay listed in the creator's
    // party.
    for (int i = 0; i < c.travelling; ++i) ud().currentParty.AddToParty(ud().creatorParty.IDs()[static_cast<size_t>(i)]);
    ud().currentPuzzleMode = c.mode;
    ud().currentPath = c.path;
    ud().currentIndexInPath = c.index;
    EXPECT_EQ(dm_->GetStartupModuleForCurrentUser(), c.expected);
    EXPECT_EQ(ud().currentPath == -1, c.positionCleared || c.path == -1);
}

// On path 0, index 1 is the second puzzle, RizudEzerArira, and index 3 the end, ZirovuzArad.
// Practice goes to the map and keeps the position; a journey with nobody travelling goes there too
// but clears it.
INSTANTIATE_TEST_SUITE_P(
    Resume, StartupModule,
    ::testing::Values(StartupCase{"Practice", PuzzleMode::PRACTICE, 3, 0, 1, 3, Module::Map, false},
                      StartupCase{"NoCreaturesYet", PuzzleMode::JOURNEY, 0, -1, -1, 0, Module::WumbelinIsle, false},
                      StartupCase{"NoPath", PuzzleMode::JOURNEY, 3, -1, -1, 0, Module::Map, false},
                      StartupCase{"OnTheWayToTheSecondPuzzle", PuzzleMode::JOURNEY, 3, 0, 1, 3, Module::RizudEzerArira,
                                  false},
                      StartupCase{"AtThePathsEnd", PuzzleMode::JOURNEY, 3, 0, 3, 3, Module::ZirovuzArad, false},
                      StartupCase{"NobodyTravelling", PuzzleMode::JOURNEY, 3, 0, 1, 0, Module::Map, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The game ended after a party broke camp but before its transition moved it on: the party waits at
// the camp it left (saved), and that camp takes nobody in as an arrival later.
struct SetOutCase {
    const char* name;
    Module camp;
    int path;
};

class ResumedBeforeTheFirstStop : public JourneyTest, public ::testing::WithParamInterface<SetOutCase> {};

TEST_P(ResumedBeforeTheFirstStop, ThePartyWaitsAtItsCampAgainAndIsNoArrivalThere) {
    const SetOutCase& c = GetParam();
    Muster(c.camp, 16);
    dm_->BreakCamp(c.camp, c.path);
    ASSERT_EQ(ud().currentParty.CountParty(), 16);
    const std::vector<int> party = ud().currentParty.IDs();
    EXPECT_EQ(dm_->GetStartupModuleForCurrentUser(), Module::Map);
    EXPECT_TRUE(ud().currentParty.IDs().empty());
    EXPECT_EQ(Camp(c.camp).IDs(), party);
    EXPECT_EQ(ud().currentPath, -1);
    EXPECT_EQ(ud().currentIndexInPath, -1);
    UserData stored;
    // Read straight from the store into a separate record, so it shows what was saved and not what
    // the data manager holds in memory.
    ASSERT_EQ(SaveStore::ReadRecord(KeyValueStore::Current(), SaveStore::UserKey("Ann"), "the test's read", stored),
              SaveStore::ReadOutcome::Read);
    EXPECT_TRUE(stored.currentParty.IDs().empty()) << "saved at once";
    EXPECT_EQ(Camp(c.camp, stored).IDs(), party);
    // The map then opens the camp: the party is there, and no run of the path is counted.
    int arrived = -1;
    std::vector<WBNLogData> events;
    EXPECT_EQ(dm_->GetWumbelinsForNonPuzzle(c.camp, true, arrived, events).size(), 16u);
    EXPECT_EQ(arrived, 0);
    // All 16 are standing in the camp, enough for a perfect run, so the cleared position is what
    // keeps them from being counted.
    EXPECT_FALSE(ud().pathLevels.GetPathCompleted(c.path));
    EXPECT_EQ(ud().wumbelinvilleState.BuildingAwardCount(), 0);
}

// Each camp must be the start of its path, because the party is sent back to where that path
// begins.
INSTANTIATE_TEST_SUITE_P(Camps, ResumedBeforeTheFirstStop,
                         ::testing::Values(SetOutCase{"FromTheIsle", Module::WumbelinIsle, 0},
                                           SetOutCase{"FromZirovuzArad", Module::ZirovuzArad, 1},
                                           SetOutCase{"FromZizadAdar", Module::ZizadAdar, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JourneyTest, WithoutAPlayerTheFlowWarnsAndGoesToTheMap) {
    // From here on there is no current record, so the test works through dm_ and must not call
    // ud().
    dm_->DeleteUserData("Ann");
    ASSERT_EQ(dm_->CurrentUserData(), nullptr);
    dm_->BreakCamp(Module::WumbelinIsle, 0);
    dm_->SendCurrentPartyBack();
    dm_->PuzzleDone({1});
    dm_->MapInterstitialDone();
    int arrived = -1;
    std::vector<WBNLogData> events;
    EXPECT_TRUE(dm_->GetWumbelinsForNonPuzzle(Module::ZirovuzArad, true, arrived, events).empty());
    EXPECT_EQ(arrived, 0);
    // The whole sequence asks for just two modules, both the map; the other calls give up without
    // a request.
    EXPECT_EQ(loader_.requested, (std::vector<Module>{Module::Map, Module::Map}));
    EXPECT_TRUE(logs().Contains(LogType::Warning, "no player is chosen"));
}

// An achievement table without the level-up rows.
class JourneyWithoutAchievementRows : public JourneyTest {
protected:
    void SetUp() override {
        oldRoot_ = Resources::Root();
        const std::filesystem::path main = std::filesystem::path(assets_.path()) / "Main";
        std::filesystem::create_directories(main);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // SetUp reads it.
        std::ofstream(main / "Achievements.json") << R"({"achievements": []})";
        // The new root replaces the old one entirely, so the map layout has to be there too, or
        // the base SetUp fails on it.
        std::filesystem::copy_file(std::filesystem::path(oldRoot_) / "Main/MapPaths.json", main / "MapPaths.json");
        // Has to come before JourneyTest::SetUp, which loads the layout and the constant data from
        // the current root.
        Resources::SetRoot(assets_.path());
        JourneyTest::SetUp();
    }
    void TearDown() override {
        JourneyTest::TearDown();
        // The root is global, so later tests would look for their assets in this test's directory
        // if it were not put back.
        Resources::SetRoot(oldRoot_);
    }
    wbn::testing::TempDir assets_;
    std::string oldRoot_;
};

TEST_F(JourneyWithoutAchievementRows, AnEarnedAchievementWithoutARowIsKeptButNotShown) {
    std::vector<WBNLogData> events;
    for (int run = 0; run < 3; ++run) {
        Muster(Module::WumbelinIsle, 16);
        events = WalkPath(0, {});
    }
    // The third run earns the level-up achievement but records no event for want of a row, and the
    // building award belonged to the first run.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ud().earnedAchievements.IsAchievementEarned("PATH_0_COMPLETE_LEVEL_0"));
    EXPECT_EQ(ud().pathLevels.GetLevelForPath(0), 1);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "PATH_0_COMPLETE_LEVEL_0 is not in the achievement table"));
}

}  // namespace
