// The credits panel on the game's clock: its scrolling chain of text boxes, the music's
// fade-out, closing early, and keeping the screen awake only while the credits run.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/object/Time.h"
#include "shell/CreditsController.h"
#include "shell/MusicController.h"
#include "journey/map/MapController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// The credits panel lives in the map module, so SetUp registers the map, starts the game with a
// player and waits until the map has loaded. The tests then open the panel and step the clock,
// watching the text boxes rise, the next page join and the last box leave. What follows depends on
// the music setting: without music the panel closes at once, with music it stays for a fade of two
// seconds. The music source and the keep-awake flag are shared with the rest of the game, so the
// tests also check that each way out releases them.
class CreditsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterJourneyMap();
        StartGame();
        ASSERT_TRUE(dm().AddNewUsername("Ann"));
        shell().LoadModule(Module::Map);
        // ActiveModule may still be another module while the load runs, in which case the cast in
        // Map gives null. Both conditions are needed before the panel can be reached.
        ASSERT_TRUE(RunUntil([this] { return Map() != nullptr && !shell().ModuleIsLoading(); }));
        RunFrames(1);
    }
    MapController* Map() { return dynamic_cast<MapController*>(shell().ActiveModule()); }
    // Needs the map as the active module, since Map gives null for any other and the result is
    // dereferenced unchecked.
    CreditsController& Credits() { return *Map()->_creditsPanel; }
    AudioSource* Music() { return MusicController::Instance()->GetAudioSource(); }
    // Runs until the last box has gone; the frames it took.
    int RunUntilTheLastBoxGoes() {
        int frames = 0;
        // The cap, about eleven minutes at 30 frames a second, makes a stuck scroll end the loop;
        // callers check that the result is below it.
        while (!Credits().activeTextBoxes().empty() && frames < 20000) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(CreditsTest, BoxesStartBelowTheScreenAndRiseAtTheirSpeed) {
    Credits().Show();
    ASSERT_EQ(Credits().activeTextBoxes().size(), 1u);
    const Text* first = Credits().activeTextBoxes().front().get();
    EXPECT_FLOAT_EQ(CreditsController::TopOf(first), CreditsController::NEW_BOX_Y);
    EXPECT_EQ(first->text, Credits().creditsData().front());
    RunSeconds(2);
    // Y grows upwards here: after two seconds the top stands two speeds above the start line, give
    // or take half a unit.
    EXPECT_NEAR(CreditsController::TopOf(first), CreditsController::NEW_BOX_Y + 2 * Credits()._speed, 0.5f);
    EXPECT_TRUE(Screen::keepAwake);
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(CreditsTest, EachNextPageJoinsOnceItsPredecessorHasRisenClearOfTheStartLine) {
    Credits().Show();
    ASSERT_GE(Credits().creditsData().size(), 2u) << "the game's credits have more than one page";
    const Text* first = Credits().activeTextBoxes().front().get();
    while (Credits().activeTextBoxes().size() == 1) {
        // Also the way out if no second page ever comes: the first box would then rise more than
        // 10 past the line and fail the test instead of looping forever.
        ASSERT_LE(CreditsController::LowerEdgeOf(first), CreditsController::NEW_BOX_Y + 10);
        RunFrames(1);
    }
    const Text* second = Credits().activeTextBoxes().back().get();
    EXPECT_EQ(second->text, Credits().creditsData()[1]);
    // Added in the frame the first one's lower edge passed the line, and moved with it.
    EXPECT_GT(CreditsController::LowerEdgeOf(first), CreditsController::NEW_BOX_Y);
    // The new box has already moved for one frame, which is a thirtieth of its speed per second.
    EXPECT_NEAR(CreditsController::TopOf(second), CreditsController::NEW_BOX_Y + Credits()._speed / 30, 0.5f);
}

TEST_F(CreditsTest, WithMusicOffThePanelClosesInTheFrameTheLastBoxLeaves) {
    dm().SetMusic(false);
    Credits().Show();
    const int frames = RunUntilTheLastBoxGoes();
    ASSERT_LT(frames, 20000);
    // No frame runs between the last box leaving and this check, so the panel must close within
    // that same frame.
    EXPECT_FALSE(Credits().IsVisible());
    EXPECT_FALSE(Screen::keepAwake);
}

TEST_F(CreditsTest, WithMusicOnTheMusicFadesForTwoSecondsWhileTheCloseButtonWaits) {
    Credits().Show();
    ASSERT_LT(RunUntilTheLastBoxGoes(), 20000);
    ASSERT_TRUE(Credits().IsVisible());
    EXPECT_FALSE(Credits().canSkip());
    // A press during the fade must be ignored, or the music would be cut off before it has faded.
    Credits().OnCloseButton();
    EXPECT_TRUE(Credits().IsVisible());
    // Ten steps of 0.2 s, from 0.9 down.
    float last = 1;
    int frames = 0;
    while (Credits().IsVisible() && frames < 200) {
        // Equal values are allowed because the volume changes in steps: one step of 0.2 s spans
        // six frames.
        EXPECT_LE(Music()->volume, last);
        last = Music()->volume;
        RunFrames(1);
        ++frames;
    }
    // Ten steps of 0.2 s make 2 s, or 60 frames; two frames of slack cover rounding at the steps.
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_FALSE(Credits().IsVisible());
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_FALSE(Screen::keepAwake);
}

TEST_F(CreditsTest, TheCloseButtonEndsTheCreditsEarlyAndTheyStartAfreshNextTime) {
    Credits().Show();
    RunSeconds(5);
    Credits().OnCloseButton();
    EXPECT_FALSE(Credits().IsVisible());
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_FALSE(Screen::keepAwake);
    Credits().Show();
    ASSERT_EQ(Credits().activeTextBoxes().size(), 1u);
    // Page 0 is already in the first box, so the index points at page 1. A leftover from the first
    // showing would be visible here.
    EXPECT_EQ(Credits().nextDataIndex(), 1);
    EXPECT_FLOAT_EQ(CreditsController::TopOf(Credits().activeTextBoxes().front().get()), CreditsController::NEW_BOX_Y);
}

TEST_F(CreditsTest, LeavingTheMapDuringTheCreditsLetsTheScreenSleep) {
    Credits().Show();
    ASSERT_TRUE(Screen::keepAwake);
    shell().LoadModule(Module::Ferryboat);
    ASSERT_TRUE(RunUntil([this] { return shell().CurrentLoadedModule() == Module::Ferryboat && !shell().ModuleIsLoading(); }));
    // The flag is static and outlives the panel, so it would stay set for the whole game if
    // leaving the module did not clear it.
    EXPECT_FALSE(Screen::keepAwake);
}

}  // namespace
