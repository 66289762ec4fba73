// The shell's services: the map, help and skip buttons, narration, the log hook, focus and quit, wait windows.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/content/Hints.h"
#include "core/records/WBNLogData.h"
#include "core/records/Wumbelin.h"
#include "core/save/UserData.h"
#include "platform/ui/EventSystem.h"
#include "shell/DialogBoxController.h"
#include "shell/SecondaryAudioController.h"
#include "shell/TraceHavenPanels.h"

#include <set>

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;
using wbn::testing::SlowModule;

namespace {

// Drives the running shell through its HUD and controller handlers and checks what they leave
// behind: the player's data, the store's flush count, the recorded research events, the boxes on
// screen and the time scale. The base fixture starts the game with one player, whose journey a
// test sets up before it enters a module. Entering puts a SlowModule on screen, whose list of
// logged exits can be read, and then empties the log, so that later record counts cover just what
// the test triggers. Derived fixtures run one test body over a table of cases.
class ServicesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartGame();
        ASSERT_TRUE(dm().AddNewUsername("Ann"));
    }
    UserData& ud() { return *dm().CurrentUserData(); }

    // `n` registered creatures travelling on `path`, at its puzzle `index`.
    std::vector<int> Travelling(int path, int index, int n) {
        std::vector<Wumbelin> made = Wumbelin::GenerateRandomSet(n);
        std::vector<int> ids = ud().createdWumbelins.AddNewWumbelins(made);
        for (int id : ids) ud().currentParty.AddToParty(id);
        ud().currentPath = path;
        ud().currentIndexInPath = index;
        return ids;
    }
    // Loads a module whose scene the test controls (not a stand-in), and waits until it is shown.
    void Enter(Module m) {
        // The lookup entry has to be in place before the load, which finds the module's scene
        // through it.
        UseSlowModuleFor(m, 0);
        shell().LoadModule(m);
        // Slow() is null until the active module is a SlowModule, so the order of these checks
        // keeps readyReported from being read through a null pointer.
        ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading() && Slow() && Slow()->readyReported &&
                                          !shell().LoadingScreenShown(); },
                             200));
        logs().Clear();
    }
    // Returns at once when no load is running, so the handler under test must have begun its load
    // by the time it returns.
    void WaitForLoads() {
        ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading() && !shell().LoadingScreenShown(); }, 200));
    }
    // Ends with the quote that closes the id, so that a shorter id cannot match the start of a
    // longer one, as 30 would match 301.
    static std::string RecordOf(WBNLogEventType e) {
        return "Research record: {\"event_id\":\"" + std::to_string(static_cast<int>(e)) + "\"";
    }
    int Recorded(WBNLogEventType e) { return logs().Count(RecordOf(e)); }
    DialogBoxController* Dialog() { return hud()._dialogBox.get(); }
    void Press(Button* b) { ASSERT_TRUE(EventSystem::ExecutePointerClick(b->gameObject())); }
};

// ---- The map button ----

struct AnswerCase {
    const char* name;
    int button;
    bool leaves;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class MapQuestion : public ServicesTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MapQuestion, InAJourneyPuzzleTheMapButtonAsksFirst) {
    const std::vector<int> party = Travelling(0, 1, 5);
    Enter(Module::RizudEzerArira);
    SlowModule* puzzle = Slow();
    hud().OnMap();
    ASSERT_TRUE(Dialog()->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(Dialog()->_messageText->text, dm().GetGameStringUpper("Map_Confirmation"));
    EXPECT_EQ(Recorded(WBNLogEventType::SELECT_MAP), 1);
    EXPECT_EQ(Recorded(WBNLogEventType::ABANDON_JOURNEY_DIALOG), 1);

    Press(Dialog()->_buttons[static_cast<size_t>(GetParam().button)].get());
    // Read before the load is waited for, because the module goes with its scene. The single false
    // means it was asked once to log an exit that is not an application quit; staying leaves the
    // list empty.
    EXPECT_EQ(puzzle->quits, GetParam().leaves ? std::vector<bool>{false} : std::vector<bool>{});
    EXPECT_FALSE(Dialog()->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(Recorded(WBNLogEventType::RESUME_GAME), 1);
    WaitForLoads();
    if (GetParam().leaves) {
        EXPECT_EQ(shell().CurrentLoadedModule(), Module::Map);
        // Leaving moves the party home in the same order and sets path and index to -1, the state
        // of no journey.
        EXPECT_TRUE(ud().currentParty.IDs().empty());
        EXPECT_EQ(ud().creatorParty.IDs(), party);
        EXPECT_EQ(ud().currentPath, -1);
        EXPECT_EQ(ud().currentIndexInPath, -1);
        // Saved: the player read back from the store has the party home.
        dm().SetCurrentUser("Ann", false);
        EXPECT_EQ(ud().creatorParty.IDs(), party);
    } else {
        EXPECT_EQ(shell().CurrentLoadedModule(), Module::RizudEzerArira);
        EXPECT_EQ(ud().currentParty.IDs(), party);
        EXPECT_EQ(ud().currentPath, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MapQuestion,
                         ::testing::Values(AnswerCase{"KeepPlaying", 0, false}, AnswerCase{"GoToTheMap", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    Module module;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class MapFromACamp : public ServicesTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MapFromACamp, AtARestStopOrTheTownTheMapButtonLeavesWithoutAsking) {
    ud().currentPath = 1;
    ud().currentIndexInPath = 3;
    Enter(GetParam().module);
    // Taken after Enter, so that saves made while loading do not count towards the flush expected
    // from the button.
    const int flushes = store().flushCount;
    hud().OnMap();
    EXPECT_FALSE(Dialog()->gameObject()->activeSelf());
    EXPECT_EQ(ud().currentPath, -1);
    EXPECT_EQ(ud().currentIndexInPath, -1);
    EXPECT_GT(store().flushCount, flushes);
    WaitForLoads();
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::Map);
}

INSTANTIATE_TEST_SUITE_P(Camps, MapFromACamp,
                         ::testing::Values(PlaceCase{"ZirovuzArad", Module::ZirovuzArad},
                                           PlaceCase{"ZizadAdar", Module::ZizadAdar},
                                           PlaceCase{"Wumbelinville", Module::Wumbelinville}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, InPracticeTheMapButtonOnlyLoadsTheMap) {
    dm().CurrentPuzzleMode(PuzzleMode::PRACTICE);
    // A path that leaving a journey would reset to -1; finding 2 at the end shows that practice
    // leaves the journey's fields alone.
    ud().currentPath = 2;
    Enter(Module::Toads);
    hud().OnMap();
    EXPECT_FALSE(Dialog()->gameObject()->activeSelf());
    EXPECT_EQ(Slow()->quits, std::vector<bool>{false});
    WaitForLoads();
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::Map);
    EXPECT_EQ(ud().currentPath, 2);
}

TEST_F(ServicesTest, InTheCreatorTheMapButtonSendsATravellingPartyHome) {
    // A game that ended during the departure: the party still travels at index -1.
    const std::vector<int> party = Travelling(0, -1, 4);
    // Enter puts a SlowModule under the isle's module id, which the shell treats as the real
    // creator; with the placeholder scene of the next test the same id makes the button ask.
    Enter(Module::WumbelinIsle);
    hud().OnMap();
    EXPECT_FALSE(Dialog()->gameObject()->activeSelf());
    EXPECT_TRUE(shell().ModuleIsLoading());  // the map load has begun
    // Checked while the map is still loading: the party moves home within OnMap itself, not when
    // the new scene starts.
    EXPECT_EQ(ud().creatorParty.IDs(), party);
    EXPECT_TRUE(ud().currentParty.IDs().empty());
    WaitForLoads();
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::Map);
}

TEST_F(ServicesTest, OnAModuleThatIsOnlyAStandInTheMapButtonAsks) {
    // The home isle of this build is a stand-in, not the creator.
    ASSERT_EQ(shell().CurrentLoadedModule(), Module::WumbelinIsle);
    hud().OnMap();
    EXPECT_TRUE(Dialog()->gameObject()->activeSelf());
    shell().OnMapConfirmation(0);
}

// ---- The help button ----

struct HelpCase {
    const char* name;
    Module module;
    int pathLevel;
    // Level whose help pages are expected: a rest stop uses 0 although its path is at 2, a puzzle
    // uses its path's level.
    int pagesLevel;
    bool levelLine;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class HelpButton : public ServicesTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpButton, HelpShowsTheModulesPagesAtItsLevelWithTimeStopped) {
    const HelpCase& c = GetParam();
    ud().currentPath = 1;
    for (int i = 0; i < c.pathLevel; ++i) ud().pathLevels.IncrementLevelForPath(1);
    Enter(c.module);
    const auto pages = dm().hints->GetHint(c.module, c.pagesLevel, Language::ENGLISH);
    ASSERT_FALSE(pages.empty());
    hud().OnHelp();
    HelpBoxController* help = hud()._helpBox.get();
    ASSERT_TRUE(hud().IsHelpVisible());
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(help->_helpData, pages);
    EXPECT_EQ(help->_messageText->text, pages[0]);
    EXPECT_EQ(help->_headerText->text, dm().GetGameString(dm().GetSceneNameForModule(c.module)));
    EXPECT_EQ(help->_levelText->text, c.levelLine ? dm().GetGameStringUpper("Level_" + std::to_string(c.pathLevel)) : "");
    // The data field is JSON held as a string inside the record's JSON, hence the escaped quotes.
    // Pages are numbered from 1 in the record but from 0 in the help box.
    EXPECT_TRUE(logs().Contains(RecordOf(WBNLogEventType::SELECT_HELP) + ",\"level_time\":\"0\",\"level\":null,\"data\":\"{\\\"page\\\":\\\"1\\\"}\""));
    Press(help->_buttons[0].get());
    EXPECT_FALSE(hud().IsHelpVisible());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(Recorded(WBNLogEventType::RESUME_GAME), 1);
}

INSTANTIATE_TEST_SUITE_P(Modules, HelpButton,
                         ::testing::Values(HelpCase{"RestStopAtLevelZeroWithoutALevelLine", Module::ZirovuzArad, 2, 0,
                                                    false},
                                           HelpCase{"PuzzleAtItsPathsLevelWithTheLevelLine", Module::Ferryboat, 2, 2,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, HelpReopensAtThePageLastTurnedTo) {
    Enter(Module::Ferryboat);
    hud().OnHelp();
    HelpBoxController* help = hud()._helpBox.get();
    Press(help->_nextButton.get());
    EXPECT_TRUE(logs().Contains("PAGE CHANGED EVENT 2"));
    EXPECT_TRUE(logs().Contains("{\\\"page\\\":\\\"2\\\"}"));
    // Index 1 is the second page, which the log counts as 2. It is kept in the player's data, so
    // it outlives the closing of the box.
    EXPECT_EQ(ud().lastViewedHints.GetLastHintIndex(Module::Ferryboat, 0), 1);
    shell().OnHelpDismiss(0);
    logs().Clear();
    hud().OnHelp();
    EXPECT_EQ(help->_currentPageIndex, 1);
    EXPECT_TRUE(logs().Contains("{\\\"page\\\":\\\"2\\\"}"));
    shell().OnHelpDismiss(0);
}

// Help and the dialog share one time scale, so hiding a dialog that is not open must not restart
// the game behind an open help box.
TEST_F(ServicesTest, ADialogOverHelpLeavesTimeStoppedUntilHelpCloses) {
    Enter(Module::Ferryboat);
    hud().OnHelp();
    hud().HideDialog();  // no dialog is open: help's stop stands
    EXPECT_EQ(Time::timeScale, 0);
    shell().OnHelpDismiss(0);
    EXPECT_EQ(Time::timeScale, 1);
}

// ---- The skip button ----

TEST_F(ServicesTest, SkipEndsAJourneyPuzzleAsIfEveryoneGotThrough) {
    const std::vector<int> party = Travelling(1, 0, 3);
    Enter(Module::Ferryboat);
    hud().OnSkip();
    // The number departing is the whole party, 3 of 3, so skipping loses nobody and the same ids
    // travel on.
    EXPECT_TRUE(logs().Contains("\\\"reason\\\":\\\"SUCCESSFULLY_MOVED_ALL\\\", \\\"numWumbelinsDeparting\\\":\\\"3\\\""));
    WaitForLoads();
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::MapInterstitial);
    EXPECT_EQ(ud().currentParty.IDs(), party);
}

struct SkipCase {
    const char* name;
    Module module;
    bool debugContent;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SkipRefused : public ServicesTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipRefused, SkipDoesNothingOutsideAPuzzleOrWithoutDeveloperContent) {
    // A party is under way in every case, so the refusal comes from the kind of module or the
    // switch and not from an empty party.
    Travelling(1, 0, 3);
    Enter(GetParam().module);
    dm().ShowDebugContent = GetParam().debugContent;
    hud().OnSkip();
    RunFrames(3);
    EXPECT_FALSE(shell().ModuleIsLoading());
    EXPECT_EQ(shell().CurrentLoadedModule(), GetParam().module);
}

INSTANTIATE_TEST_SUITE_P(Places, SkipRefused,
                         ::testing::Values(SkipCase{"Creator", Module::WumbelinIsle, true},
                                           SkipCase{"RestStop", Module::ZizadAdar, true},
                                           SkipCase{"PuzzleWithoutDeveloperContent", Module::Ferryboat, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Narration ----

struct LoseCase {
    const char* name;
    int visits;
    int level;
    double share;  // of calls that say a lose line
};

void PrintTo(const LoseCase& c, std::ostream* os) { *os << c.name; }

class NarratorLose : public ServicesTest, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(NarratorLose, TheLoseLineComesOnEarlyVisitsAndLessOftenAtHigherLevels) {
    const LoseCase& c = GetParam();
    dm().CurrentPuzzleMode(PuzzleMode::PRACTICE);
    dm().CurrentPuzzleLevel(c.level);
    auto& visits = ud().visitedModules;
    visits = VisitedModules();
    for (int i = 0; i < c.visits; ++i) visits.IncrementModuleVisitCount(Module::Toads, c.level, PuzzleMode::PRACTICE);
    Transform* audio = SecondaryAudioController::Instance()->transform();
    const int calls = 400;
    int said = 0;
    for (int i = 0; i < calls; ++i) {
        shell().PlayNarratorLose(Module::Toads);
        // A line that plays is a child of the audio object, so the count is how many were said in
        // this round. Stopping and running a frame empties it again before the next round.
        said += audio->childCount();
        SecondaryAudioController::StopAll(false);
        RunFrames(1);
    }
    // With 400 calls a share of 0.75 has a standard deviation of about 0.022, so the margin of
    // 0.06 lets through roughly 276 to 324 lines while still telling the four shares apart.
    EXPECT_NEAR(static_cast<double>(said) / calls, c.share, 0.06);
}

// The third visit says the line each time even at level 3. For the later visits the shares fit 1 -
// (level + 1) / 4: 0.75 at level 0, 0.25 at level 2 and 0 at level 3.
INSTANTIATE_TEST_SUITE_P(Visits, NarratorLose,
                         ::testing::Values(LoseCase{"ThirdVisitAtTheTopLevel", 3, 3, 1.0},
                                           LoseCase{"LaterVisitAtTheTopLevel", 4, 3, 0.0},
                                           LoseCase{"LaterVisitAtTheFirstLevel", 4, 0, 0.75},
                                           LoseCase{"LaterVisitAtTheThirdLevel", 9, 2, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, NarrationLinesAreChosenFromTheirSets) {
    std::set<std::string> lines;
    Transform* audio = SecondaryAudioController::Instance()->transform();
    // Enough rounds to meet each line: with nine picked evenly, the chance that one is still
    // missing after 200 rounds is far below one in a million.
    for (int i = 0; i < 200; ++i) {
        shell().PlayNarratorSucceed();
        shell().PlayNarratorLose();
        for (Transform* t : audio->children()) lines.insert(t->gameObject()->name);
        shell().StopNarration();
        RunFrames(1);
    }
    std::set<std::string> expected;
    for (int n = 1; n <= 9; ++n) expected.insert("NARsuccess" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) expected.insert("NARlost" + std::to_string(n));
    // Set equality works both ways: a line outside the two sets fails, and so does one that is not
    // heard in any round.
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(logs().Contains("Clip not found"));
}

// ---- The log hook, focus and quit ----

TEST_F(ServicesTest, TheLogHookShowsRecordsOnlyWithDeveloperContent) {
    for (bool debug : {true, false}) {
        dm().ShowDebugContent = debug;
        // Without this the record from the first pass would still be found in the second, where
        // none is expected.
        logs().Clear();
        shell().TraceHavenLog(WBNLogEventType::SHOW_ACHIEVEMENTS, {{"count", 2}});
        // The number 2 arrives as the string "2", and the text stops at the timestamp because its
        // value changes from run to run.
        EXPECT_EQ(logs().Contains("Research record: {\"event_id\":\"301\",\"level_time\":\"0\",\"level\":null,"
                                  "\"data\":\"{\\\"count\\\":\\\"2\\\"}\",\"timestamp\":\""),
                  debug)
            << debug;
    }
}

TEST_F(ServicesTest, FocusLostAndRegainedSavesOnceAndRecordsPauseThenResume) {
    const int flushes = store().flushCount;
    logs().Clear();
    engine().SendApplicationFocus(false);
    RunFrames(1);
    engine().SendApplicationFocus(true);
    RunFrames(2);
    EXPECT_EQ(store().flushCount, flushes + 1);
    std::vector<std::string> records;
    for (const auto& l : logs().lines())
        if (l.text.rfind("Research record: ", 0) == 0) records.push_back(l.text);
    ASSERT_EQ(records.size(), 2u);
    // rfind from position 0 tests for a prefix: it returns 0 on a match and npos otherwise. The
    // rest of the record holds a timestamp and is left out.
    EXPECT_EQ(records[0].rfind(RecordOf(WBNLogEventType::PAUSE_GAME), 0), 0u);
    EXPECT_EQ(records[1].rfind(RecordOf(WBNLogEventType::RESUME_GAME), 0), 0u);
}

TEST_F(ServicesTest, QuittingBetweenTwoModulesSavesAndEndsTheSession) {
    Enter(Module::Toads);
    SlowModule* toads = Slow();
    shell().ActiveModule(nullptr);  // as between the unload of one module and the start of the next
    const int flushes = store().flushCount;
    engine().SendApplicationQuit();
    // With no module to ask, the shell itself saves and records the end of the session.
    EXPECT_EQ(store().flushCount, flushes + 1);
    EXPECT_TRUE(toads->quits.empty());
    EXPECT_EQ(Recorded(WBNLogEventType::GAME_SESSION_END), 1);
}

TEST_F(ServicesTest, QuittingInAModuleAsksItToLogItsExit) {
    Enter(Module::Toads);
    engine().SendApplicationQuit();
    // True marks an application quit; leaving by the map button passes false.
    EXPECT_EQ(Slow()->quits, std::vector<bool>{true});
}

TEST_F(ServicesTest, EveryHandlerCopesWithTheCurrentPlayerDeleted) {
    Travelling(0, 1, 3);
    Enter(Module::RizudEzerArira);
    dm().DeleteUserData("Ann");
    // From here ud() must not be used, since it dereferences this null pointer.
    ASSERT_EQ(dm().CurrentUserData(), nullptr);
    hud().OnHelp();
    shell().OnHelpDismiss(0);
    hud().OnSkip();
    engine().SendApplicationFocus(false);
    engine().SendApplicationPause(true);
    hud().OnMap();
    ASSERT_TRUE(Dialog()->gameObject()->activeSelf());
    Press(Dialog()->_buttons[1].get());
    WaitForLoads();
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::Map);
    EXPECT_EQ(dm().CurrentUserData(), nullptr);
    // Several of these handlers save, and none may write the deleted player back under the old
    // key.
    EXPECT_FALSE(store().HasKey("user_Ann"));
}

// ---- Research-client handlers ----

class WaitWindowTest : public ServicesTest {
protected:
    std::vector<GameObject*> Windows(const std::string& name) {
        std::vector<GameObject*> out;
        GameObject* panel = GameObject::Find(MainController::WAIT_PANEL);
        if (!panel) return out;
        // Destruction is deferred, so a window closed in this frame is still a child. Leaving out
        // those being destroyed makes a close visible at once.
        for (Transform* t : panel->transform()->children())
            if (t->gameObject()->name == name && !t->gameObject()->IsDestroying()) out.push_back(t->gameObject());
        return out;
    }
};

struct WaitCase {
    const char* name;
    // Pointers to member functions, so one test body serves four pairs of handlers. The calls need
    // the outer parentheses because a function call binds tighter than .*
    void (MainController::*start)();
    void (MainController::*end)();
    const char* window;
    const char* text;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitWindows : public WaitWindowTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitWindows, EachStartOpensItsWaitWindowAndItsEndClosesIt) {
    const WaitCase& c = GetParam();
    (shell().*c.start)();
    auto windows = Windows(c.window);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text, c.text);
    (shell().*c.end)();
    RunFrames(1);
    EXPECT_TRUE(Windows(c.window).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Events, WaitWindows,
    ::testing::Values(WaitCase{"Login", &MainController::OnTraceHavenLoginStart, &MainController::OnTraceHavenLoginEnd,
                               "wait-login", "Please wait..."},
                      WaitCase{"Logout", &MainController::OnTraceHavenLogoutStart,
                               &MainController::OnTraceHavenLogoutEnd, "wait-logout", "Logging out..."},
                      WaitCase{"Retry", &MainController::OnTraceHavenRetryStart, &MainController::OnTraceHavenRetryEnd,
                               "wait-retry", "Trying again..."},
                      WaitCase{"Verify", &MainController::OnTraceHavenVerifyStart,
                               &MainController::OnTraceHavenVerifyEnd, "wait-verify", "Logging in..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitWindowTest, TheSpinnerTurnsOnRealTimeWhileGameTimeStandsStill) {
    shell().OnTraceHavenLoginStart();
    Transform* icon = Windows("wait-login")[0]->transform()->Find("Spinning Icon");
    ASSERT_NE(icon, nullptr);
    RunFrames(1);  // the spinner starts a frame later
    Time::timeScale = 0;
    const float before = icon->localRotation;
    RunFrames(30);  // one second of real time
    // Thirty frames make one second, 9 degrees each at 270 degrees a second, so the margin of 10
    // forgives about one frame. The negative sign is the turning direction.
    EXPECT_NEAR(icon->localRotation - before, -270.0f, 10.0f);
    Time::timeScale = 1;
}

// Windows are not shared by name: each start adds one and each end takes one away, passing over a
// window that is already being destroyed.
TEST_F(WaitWindowTest, TwoWindowsOfOneNameNeedTwoEndsAndAMissingOneIsNothing) {
    shell().OnTraceHavenRetryStart();
    shell().OnTraceHavenRetryStart();
    EXPECT_EQ(Windows("wait-retry").size(), 2u);
    shell().OnTraceHavenRetryEnd();
    shell().OnTraceHavenRetryEnd();  // in the same frame: each takes one
    EXPECT_TRUE(Windows("wait-retry").empty());
    shell().OnTraceHavenRetryEnd();
    RunFrames(1);
    EXPECT_FALSE(logs().Contains(LogType::Error, "wait"));
}

TEST_F(ServicesTest, TheAutoLoginAndInactivityPanelsFollowTheirHandlers) {
    GameObject* autoLogin = GameObject::Find("AutoLogin");
    ASSERT_EQ(autoLogin, nullptr);  // hidden objects are not found by name
    shell().PauseForTHAutoLogin();
    autoLogin = GameObject::Find("AutoLogin");
    ASSERT_NE(autoLogin, nullptr);
    auto* panel = autoLogin->GetComponent<TraceHavenAutologinPanel>();
    // The box stays hidden until an error is shown, so the panel's object being active does not
    // mean that there is a message.
    EXPECT_FALSE(panel->_messageBox->activeSelf());
    shell().ShowTHAutoLoginError();
    EXPECT_TRUE(panel->_messageBox->activeSelf());
    EXPECT_EQ(panel->_messageText->text, "Connection problem");
    shell().UnpauseForTHAutoLogin();
    EXPECT_FALSE(autoLogin->activeSelf());
    shell().OnInactivityWarning();
    EXPECT_NE(GameObject::Find("Inactivity"), nullptr);
}

}  // namespace
