// Pictures of the research panels as the game draws them, at 1024 x 768, for
// looking at: the login panel's two steps, a refused login (also with a
// service's text far too long to show whole), the error panel's
// two styles, the device-streams panel with its items (and on a machine
// without the library), and, in the game, the shell's inactivity warning and
// the expiry that takes its place.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "research/PanelsFixture.h"
#include "shell/MainController.h"
#include "shell/TraceHavenPanels.h"
#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace wbn::testing {
namespace {

// The fixture turns a state of the panels into a picture file. The tests drive the panels through
// real presses and scripted answers, and call Picture at each state worth looking at. In a build
// without SDL the steps and their assertions still run, but no file is written.
class PanelScreenshotsTest : public PanelsTest {
protected:
    // A directory set by the build collects the pictures in one place; otherwise they go to the
    // test's own data directory.
    std::string Folder() const {
#ifdef WBN_SCREENSHOT_DIR
        return WBN_SCREENSHOT_DIR;
#else
        return dataDir();
#endif
    }
    void Picture(const std::string& file) {
        // Frames run first so that what the test has just changed is taken into the drawn frame.
        RunFrames(2);
#ifdef WBN_HAVE_SDL
        std::filesystem::create_directories(Folder());
        std::string error;
        // A picture that cannot be written is reported with its error text, but the test goes on
        // to the remaining ones.
        EXPECT_TRUE(platform::sdl::WriteScreenshot(platform::Drawing::BuildFrame(), 1024, 768, Folder() + "/" + file,
                                                   &error))
            << error;
#else
        (void)file;
#endif
    }
};

TEST_F(PanelScreenshotsTest, EveryPanelIsDrawnAtTheSizeOfASmallScreen) {
    devices->AddStream("Muse headband", "EEG", "muse-7f21", 4, platform::ChannelFormat::Float32);
    devices->AddStream("Eye tracker", "Gaze", "tobii-0042", 2, platform::ChannelFormat::Double64);
    StartPanels();
    // The camera is created after StartPanels, since that loads a new scene. Its colour fills the
    // background behind the panels.
    auto* cam = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    cam->backgroundColor = {0.62f, 0.85f, 0.96f, 1};

    login->m_usernameField->SetText("ana");
    login->m_passwordField->SetText(kPassword);
    Picture("login-verify.png");

    service.Script("POST", "sessions/prelogin", {Answer::Envelope(4)});
    Verify("ana", "wrong");
    Picture("login-error.png");
    // The loop below adds a sentence of 43 characters until the text reaches 2 MiB: 48,771 copies
    // make 2,097,153 bytes, one more than 2,097,152.
    std::string flood;
    while (flood.size() < (2u << 20)) flood += "The service is busy, please wait a little. ";
    service.Script("POST", "sessions/prelogin", {Answer::Envelope(12, flood)});
    Verify("ana", "wrong");
    Picture("login-error-long.png");

    service.Script("POST", "sessions/prelogin", {GroupsAnswer()});
    Verify("ana", kPassword);
    Picture("login-groups.png");
    // The open list gets a picture of its own and is closed again before the login button is
    // pressed.
    login->m_groupsDropdown->Show();
    Picture("login-groups-open.png");
    login->m_groupsDropdown->Hide();

    service.Script("POST", "sessions", {LoginAnswer()});
    ASSERT_TRUE(Press(login->m_loginButton.get()));
    ASSERT_TRUE(RunUntilReal([this] { return client->LoggedIn(); }));
    Picture("logged-in.png");
    streamsPanel->Show();
    ASSERT_FALSE(streamsPanel->Items().empty());
    ASSERT_TRUE(Press(streamsPanel->Items()[1]->m_button.get()));
    // The list is refilled by a direct call, so the picture shows it as built after the press.
    streamsPanel->FillList();
    Picture("streams.png");
    streamsPanel->Hide();

    error->Show(ErrorPanelStyle::RetryAbort, TraceHaven::ConnectionError);
    Picture("error-retry.png");
    // The second Show comes while the first style is still on the screen, so this picture also
    // shows one style replacing the other.
    error->Show(ErrorPanelStyle::Fatal, "Your session has expired. Please log in again.");
    Picture("error-fatal.png");
}

TEST_F(PanelScreenshotsTest, TheDevicesPanelSaysSoOnAMachineWithoutTheLibrary) {
    // The library is marked as absent before the panels are built, so they find it that way from
    // the start.
    devices->available = false;
    StartPanels();
    auto* cam = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    cam->backgroundColor = {0.62f, 0.85f, 0.96f, 1};
    LogInThroughPanels();
    streamsPanel->Show();
    Picture("streams-unavailable.png");
}

TEST_F(PanelScreenshotsTest, TheInactivityWarningAndTheExpiryInFrontOfItAreDrawnInTheGame) {
    StartGame();
    service.Script("POST", "sessions/prelogin", {GroupsAnswer()});
    service.Script("POST", "sessions", {LoginAnswer(10)});
    Verify("ana", kPassword);
    ASSERT_TRUE(Press(login->m_loginButton.get()));
    ASSERT_TRUE(RunUntilReal([this] { return client->LoggedIn(); }));
    // The limit of 10 minutes is 600 seconds, so at 545 there are 55 seconds left and the warning
    // is due, but not yet the expiry.
    clock->Set(kStartTime + 545);
    RunFrames(2);
    // The warning belongs to the shell's main controller, which is why this test needs StartGame
    // and not StartPanels.
    auto* warning = MainController::Instance()->_inactivity.get();
    ASSERT_TRUE(warning && warning->gameObject()->activeSelf());
    Picture("inactivity-warning.png");
    // Exactly 600 seconds already counts as expired; no further second is needed.
    clock->Set(kStartTime + 600);
    RunFrames(2);
    ASSERT_TRUE(error->IsVisible());
    Picture("session-expired.png");
}

}  // namespace
}  // namespace wbn::testing
