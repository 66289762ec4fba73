// The shell's services: narration, the log hook, focus and quit, the research panels.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/records/WBNLogData.h"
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

class ServicesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartGame();
        ASSERT_TRUE(dm().AddNewUsername("Ann"));
    }
    UserData& ud() { return *dm().CurrentUserData(); }

    // Loads a module whose scene the test controls (not a stand-in), and waits until it is shown.
    void Enter(Module m) {
        UseSlowModuleFor(m, 0);
        shell().LoadModule(m);
        ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading() && Slow() && Slow()->readyReported &&
                                          !shell().LoadingScreenShown(); },
                             200));
        logs().Clear();
    }
    static std::string RecordOf(WBNLogEventType e) {
        return "Research record: {\"event_id\":\"" + std::to_string(static_cast<int>(e)) + "\"";
    }
    int Recorded(WBNLogEventType e) { return logs().Count(RecordOf(e)); }
};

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
        said += audio->childCount();
        SecondaryAudioController::StopAll(false);
        RunFrames(1);
    }
    EXPECT_NEAR(static_cast<double>(said) / calls, c.share, 0.06);
}

INSTANTIATE_TEST_SUITE_P(Visits, NarratorLose,
                         ::testing::Values(LoseCase{"ThirdVisitAtTheTopLevel", 3, 3, 1.0},
                                           LoseCase{"LaterVisitAtTheTopLevel", 4, 3, 0.0},
                                           LoseCase{"LaterVisitAtTheFirstLevel", 4, 0, 0.75},
                                           LoseCase{"LaterVisitAtTheThirdLevel", 9, 2, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, NarrationLinesAreChosenFromTheirSets) {
    std::set<std::string> lines;
    Transform* audio = SecondaryAudioController::Instance()->transform();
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
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(logs().Contains("Clip not found"));
}

// ---- The log hook, focus and quit ----

TEST_F(ServicesTest, TheLogHookShowsRecordsOnlyWithDeveloperContent) {
    for (bool debug : {true, false}) {
        dm().ShowDebugContent = debug;
        logs().Clear();
        shell().TraceHavenLog(WBNLogEventType::SHOW_ACHIEVEMENTS, {{"count", 2}});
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
    EXPECT_EQ(records[0].rfind(RecordOf(WBNLogEventType::PAUSE_GAME), 0), 0u);
    EXPECT_EQ(records[1].rfind(RecordOf(WBNLogEventType::RESUME_GAME), 0), 0u);
}

TEST_F(ServicesTest, QuittingBetweenTwoModulesSavesAndEndsTheSession) {
    Enter(Module::Toads);
    SlowModule* toads = Slow();
    shell().ActiveModule(nullptr);  // as between the unload of one module and the start of the next
    const int flushes = store().flushCount;
    engine().SendApplicationQuit();
    EXPECT_EQ(store().flushCount, flushes + 1);
    EXPECT_TRUE(toads->quits.empty());
    EXPECT_EQ(Recorded(WBNLogEventType::GAME_SESSION_END), 1);
}

TEST_F(ServicesTest, QuittingInAModuleAsksItToLogItsExit) {
    Enter(Module::Toads);
    engine().SendApplicationQuit();
    EXPECT_EQ(Slow()->quits, std::vector<bool>{true});
}

TEST_F(ServicesTest, TheAutoLoginAndInactivityPanelsFollowTheirHandlers) {
    GameObject* autoLogin = GameObject::Find("AutoLogin");
    ASSERT_EQ(autoLogin, nullptr);  // hidden objects are not found by name
    shell().PauseForTHAutoLogin();
    autoLogin = GameObject::Find("AutoLogin");
    ASSERT_NE(autoLogin, nullptr);
    auto* panel = autoLogin->GetComponent<TraceHavenAutologinPanel>();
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
