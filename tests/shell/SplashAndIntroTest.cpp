// The splash hand-over, the intro's file choice, the intro module and modules opened without the shell.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/records/Language.h"
#include "core/save/UserData.h"
#include "platform/store/Files.h"
#include "platform/ui/EventSystem.h"
#include "shell/IntroController.h"
#include "shell/PlaceholderModuleController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

class SplashTest : public ShellTest {
protected:
    // Game time at which "MainScene" was loaded after the splash started.
    double MainSceneLoadedAfterSplash(bool split, const std::string& dataPath, double limit = 10) {
        // The option is static and outlives the test, so it is set before the splash loads and put
        // back to false below, whether or not the main scene came.
        ShellOptions::splitInstall = split;
        if (!dataPath.empty()) Files::SetDataPath(dataPath);
        MarkIntroPlayed();
        SceneManager::LoadScene(SPLASH_SCENE);
        RunFrames(1);
        const double start = Time::time;
        // The wait ends when the main controller appears or when more than limit seconds of game
        // time have passed, so a splash that never hands over still returns.
        RunUntil([&] { return MainController::Instance() != nullptr || Time::time - start > limit; }, 100000);
        ShellOptions::splitInstall = false;
        // Elapsed time cannot be negative, so -1 marks a main scene that never came.
        return MainController::Instance() ? Time::time - start : -1;
    }
};

TEST_F(SplashTest, MainSceneFollowsThreeSecondsAfterTheSplash) {
    const double after = MainSceneLoadedAfterSplash(false, "");
    EXPECT_NEAR(after, 3.0, 0.1);
}

TEST_F(SplashTest, ASplitInstallWithItsExpansionFileGoesOnAtOnce) {
    // The data path names the .obb file itself here. With it the split install takes the same
    // three seconds as an ordinary one, with no further wait.
    const double after = MainSceneLoadedAfterSplash(true, dataDir() + "/main.obb");
    EXPECT_NEAR(after, 3.0, 0.1);
}

TEST_F(SplashTest, ASplitInstallWithoutItsExpansionFileKeepsWaiting) {
    // The data path is now a plain folder. Ten seconds is over three times the usual wait, so -1
    // shows the splash is held back, not merely slow.
    EXPECT_EQ(MainSceneLoadedAfterSplash(true, dataDir(), 10), -1);
    EXPECT_TRUE(logs().Contains("Waiting for the expansion file"));
}

struct IntroFileCase {
    const char* name;
    // When false, the test adds no user and the row's captions and language are never applied.
    bool player;
    bool captions;
    Language language;
    const char* file;
};

class IntroFile : public ShellTest, public ::testing::WithParamInterface<IntroFileCase> {};

TEST_P(IntroFile, FollowsCaptionsAndLanguage) {
    StartGame();
    if (GetParam().player) {
        ASSERT_TRUE(dm().AddNewUsername("Ann"));
        dm().CurrentUserData()->captions = GetParam().captions;
        dm().CurrentUserData()->language = GetParam().language;
    }
    EXPECT_EQ(MainController::IntroMovieFile(), GetParam().file);
}

// The first two rows ask for Spanish and still expect the plain file: language counts only when
// there is a player and that player has captions on.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntroFile,
    ::testing::Values(IntroFileCase{"NoPlayer", false, true, Language::SPANISH, "WBN_Intro_480.mp4"},
                      IntroFileCase{"CaptionsOff", true, false, Language::SPANISH, "WBN_Intro_480.mp4"},
                      IntroFileCase{"SpanishCaptions", true, true, Language::SPANISH,
                                    "WBN_Intro_480_captions_spanish.mp4"},
                      IntroFileCase{"EnglishCaptions", true, true, Language::ENGLISH,
                                    "WBN_Intro_480_captions_english.mp4"}),
    wbn::testing::CaseName());

TEST_F(ShellTest, ALaterIntroShowingLoadsNothing) {
    StartGame();
    shell().PlayIntro();
    // The long wait gives any module load set off by the showing time to reach the log before the
    // loads are counted.
    RunSeconds(35);
    EXPECT_TRUE(logs().Contains("Playing the intro movie WBN_Intro_480.mp4"));
    EXPECT_FALSE(logs().Contains("(first time)"));
    EXPECT_EQ(logs().Count("Loading module"), 1);  // only the start-up's own load
}

TEST_F(ShellTest, AModuleOpenedWithoutTheShellBringsTheShellUp) {
    MarkIntroPlayed();
    SceneManager::LoadScene("Ferryboat");
    ASSERT_TRUE(RunUntil([] { return MainController::Instance() != nullptr; }, 10));
    // A module counts as up only when it is active and loading has finished; the wait before this
    // one makes sure there is a shell to ask.
    ASSERT_TRUE(RunUntil([&] { return shell().ActiveModule() && !shell().ModuleIsLoading(); }, 100));
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::WumbelinIsle);
    // The scene opened directly does not stay beside the shell: it is gone, and the shell has
    // loaded Wumbelin Isle.
    EXPECT_EQ(SceneManager::GetSceneByName("Ferryboat"), nullptr);
}

// The intro played as a module of its own, opened the way a developer start opens any module.
class IntroModuleTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The developer start is static, so the old value is kept for TearDown; otherwise later
        // tests would open the intro too. It is replaced here, before a test body calls StartGame.
        savedStart_ = ShellOptions::developerStart;
        ShellOptions::developerStart = {Module::Intro, 0, 1u};
    }
    void TearDown() override {
        ShellOptions::developerStart = savedStart_;
        ShellTest::TearDown();
    }
    // Gives null when the active module is of another type or there is none, so the tests assert
    // on it before use.
    IntroController* Intro() { return dynamic_cast<IntroController*>(shell().ActiveModule()); }
    bool IsleShown() {
        return RunUntil([&] { return shell().CurrentLoadedModule() == Module::WumbelinIsle && !shell().ModuleIsLoading(); },
                        300);
    }

private:
    DeveloperStart savedStart_;
};

TEST_F(IntroModuleTest, AFirstViewingShowsTheCardForTheMoviesLengthWithoutSkipThenMarksItPlayed) {
    StartGame(false);  // a device that has never played the intro
    ASSERT_NE(Intro(), nullptr) << logs().Dump();
    ASSERT_TRUE(Intro()->_clickToSkip);
    EXPECT_FALSE(Intro()->_clickToSkip->activeSelf());
    EXPECT_TRUE(logs().Contains("Intro module: the card of \"WBN_Intro_480.mp4\" stands in for the movie"));
    // The two waits bracket the end of the movie: at 28 seconds the intro is still up and not
    // marked as played, and from 31 seconds on the isle may take over. Checking the mark on both
    // sides shows that it is set at the end of the viewing, not at its start.
    RunSeconds(28);
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::Intro);
    EXPECT_FALSE(dm().HavePlayedIntro());
    RunSeconds(3);
    ASSERT_TRUE(IsleShown()) << logs().Dump();
    EXPECT_TRUE(dm().HavePlayedIntro());
}

TEST_F(IntroModuleTest, OnceSeenTheSkipControlShowsAndLeavesAtOnce) {
    StartGame(true);
    ASSERT_NE(Intro(), nullptr) << logs().Dump();
    ASSERT_TRUE(Intro()->_clickToSkip);
    // Unlike activeSelf, this also requires every parent to be active, so the control is really
    // showing.
    ASSERT_TRUE(Intro()->_clickToSkip->activeInHierarchy());
    // The click goes to the control through the event system instead of calling the controller, so
    // the control's own wiring is tested as well.
    ASSERT_TRUE(EventSystem::ExecutePointerClick(Intro()->_clickToSkip.get()));
    EXPECT_TRUE(IsleShown()) << logs().Dump();
}

}  // namespace
