// The inactivity limit the service sets at login, on the fixed UTC clock: the
// warning, the expiry, what restarts the clock (requests and player input) and
// a limit of 0 or less meaning none.
#include <gtest/gtest.h>

#include "research/ResearchFixture.h"
#include "research/client/LogData.h"

namespace wbn::testing {
namespace {

// FatalShows() compares with this text exactly, so a fatal error with another message is not
// counted as an expiry.
const std::string kExpired = "Your session has expired. Please log in again.";

// StartLoggedIn hooks the counters to the client's events and logs in with a limit in minutes,
// then At moves the clock and runs one frame in which the client can react. Warnings and aborts
// are counted by the handlers, expiries by what the error panel was shown.
class InactivityTest : public ResearchTest {
protected:
    int warnings = 0;
    int aborted = 0;

    // The counters are not reset here, so a test that starts more than once must zero them itself.
    void StartLoggedIn(int limitMinutes, ClientParts parts = {}) {
        Start({}, parts);
        client->onInactivityWarning.Add([this] { ++warnings; });
        client->onSessionAborted.Add([this] { ++aborted; });
        LogIn(limitMinutes);
    }
    // Sets the clock to `seconds` after the login was sent and runs a frame.
    void At(double seconds) {
        // The time is absolute, not a step from the last call: At(540 + 539) means 1079 seconds
        // after the login, or 539 after something done at 540.
        clock->Set(kStartTime + seconds);
        RunFrames(1);
    }
    // Counts every showing so far, not whether the panel is up now; without an error panel the
    // result is 0.
    int FatalShows() const {
        int n = 0;
        if (errorPanel)
            for (auto& s : errorPanel->shown) n += s.style == ErrorPanelStyle::Fatal && s.message == kExpired;
        return n;
    }
};

TEST_F(InactivityTest, WithoutInputTheWarningComesOnceAMinuteBeforeTheLimitAndThenTheExpiry) {
    StartLoggedIn(10);
    // Ten minutes are 600 seconds, so the warning is due at 540, when 60 remain. The checks at 539
    // and 599 pin down both edges.
    EXPECT_DOUBLE_EQ(client->InactivityLimit(), 600);
    At(539);
    EXPECT_EQ(warnings, 0);
    At(540);
    EXPECT_EQ(warnings, 1);
    EXPECT_DOUBLE_EQ(client->InactiveSecondsRemaining(), 60);
    At(570);
    At(599);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(FatalShows(), 0);
    At(600);
    EXPECT_EQ(FatalShows(), 1);
    EXPECT_TRUE(logs().Contains(platform::LogType::Error, "[Trace Haven] Fatal error: " + kExpired + " [code SessionExpired]"));
    At(601);
    At(700);
    EXPECT_EQ(FatalShows(), 1) << "not shown anew while it is up";
    // While the panel is up the expiry is not shown again; once hidden, the next frame shows it a
    // second time.
    errorPanel->Hide();
    At(701);
    EXPECT_EQ(FatalShows(), 2) << "shown again for as long as the session lasts";
    EXPECT_EQ(service.Count(), 0) << "without player input nothing keeps the session alive";
}

TEST_F(InactivityTest, ARequestAfterTheWarningArmsItAgain) {
    StartLoggedIn(10);
    At(540);
    ASSERT_EQ(warnings, 1);
    // The request goes out at 540 and starts a new span of 600 seconds, which moves the next
    // warning to 1080. Without it the one warning already given would be the last.
    client->TouchSession();
    ASSERT_TRUE(Settle());
    At(540 + 539);
    EXPECT_EQ(warnings, 1);
    At(540 + 540);
    EXPECT_EQ(warnings, 2);
}

TEST_F(InactivityTest, PlayerInputRestartsTheClockAndKeepsTheServicesSessionAlive) {
    StartLoggedIn(10);
    At(300);
    // From here the client's clock and the service's differ: the client counts from the input at
    // 300, while the service has heard nothing since the login at 0.
    client->RegisterPlayerInput();
    At(539);
    EXPECT_EQ(service.Count(), 0);
    At(540);  // the service would warn now: the client touches the session for the playing child
    EXPECT_EQ(warnings, 0);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(service.Count(), 1);
    EXPECT_EQ(service.Requests()[0].Verb(), "PATCH");
    At(540 + 539);
    EXPECT_EQ(warnings, 0);
    // The PATCH at 540 began a new span and no input came after it, so at 1080 the client warns
    // instead of touching the session again.
    At(540 + 540);
    EXPECT_EQ(warnings, 1) << "once the child stops, the warning comes as usual";
    At(540 + 600);
    EXPECT_EQ(FatalShows(), 1);
    EXPECT_EQ(service.Count(), 1);
}

TEST_F(InactivityTest, PressesDoNotBringTheWarningAgainUntilARequestHasGoneOut) {
    // A limit of one minute: the whole span lies inside the warning's lead.
    StartLoggedIn(1);
    // With 60 seconds in all, every frame here is within the last minute, even straight after a
    // press. Were the warning armed again by input, it would come once a second.
    for (int s = 1; s <= 25; ++s) {
        At(s);
        client->RegisterPlayerInput();
    }
    EXPECT_EQ(warnings, 1) << "once between two requests, however often the child presses";
    EXPECT_EQ(service.Count(), 0);
    At(31);  // the session is touched for the playing child: a request, so the warning may come again
    ASSERT_TRUE(Settle());
    ASSERT_EQ(service.Count(), 1);
    // These presses follow the request at 31 by 19 seconds at most; they bring the second warning
    // but no further request.
    for (int s = 32; s <= 50; ++s) {
        At(s);
        client->RegisterPlayerInput();
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(service.Count(), 1);
}

TEST_F(InactivityTest, InputAloneRestartsTheClientsClock) {
    StartLoggedIn(10);
    At(500);
    client->RegisterPlayerInput();
    EXPECT_DOUBLE_EQ(client->InactiveSecondsRemaining(), 600);
    // This is 1039 seconds after the login. Counted from the login alone, the session would have
    // run out at 600.
    At(500 + 539);
    EXPECT_EQ(warnings, 0);
}

TEST_F(InactivityTest, InputDoesNotBringAnExpiredSessionBack) {
    StartLoggedIn(10);
    At(600);
    ASSERT_EQ(FatalShows(), 1);
    client->RegisterPlayerInput();
    // A press must not restart a clock that has already run out, or the remaining time would jump
    // back to 600.
    EXPECT_LE(client->InactiveSecondsRemaining(), 0);
}

TEST_F(InactivityTest, AnExpiredSessionSendsNoDeviceRecordThatWouldRestartItsClock) {
    StartLoggedIn(10);
    TraceHavenSDK::DeviceLogData record;
    record.Set("Device", "N,T,S");
    At(590);
    client->LogLSLData(record);
    ASSERT_TRUE(RunUntilReal([&] { return service.Count() == 1; })) << "a live session sends it";
    // The record sent at 590 was a request and restarted the clock, so the expiry falls at 1190
    // and not at 600.
    At(590 + 600);
    ASSERT_TRUE(client->SessionExpired());
    // The record is taken in and stays with the client, as the LslDataCount of 1 shows, but no
    // request leaves for it.
    client->LogLSLData(record);
    RunFrames(30);
    EXPECT_EQ(service.Count(), 1);
    EXPECT_TRUE(client->SessionExpired()) << "the expiry stands";
    EXPECT_EQ(client->LslDataCount(), 1);
}

TEST_F(InactivityTest, ALimitOfZeroOrLessIsNoLimit) {
    for (int limit : {0, -5}) {
        SCOPED_TRACE(limit);
        warnings = aborted = 0;
        StartLoggedIn(limit);
        At(1);
        // Ten million seconds are more than 115 days, far past any limit that 0 or -5 could be
        // mistaken for.
        At(1e7);
        EXPECT_EQ(warnings, 0);
        EXPECT_EQ(FatalShows(), 0);
        EXPECT_EQ(aborted, 0);
        EXPECT_TRUE(client->LoggedIn());
    }
}

TEST_F(InactivityTest, WithoutAnErrorPanelTheExpiryAbortsTheSession) {
    // The first part, switched off here, is the error panel. With no panel to show the expiry, the
    // client ends the session itself at 120 seconds.
    StartLoggedIn(2, ClientParts{false, true, true, true});
    At(120);
    EXPECT_EQ(aborted, 1);
    EXPECT_FALSE(client->LoggedIn());
    At(500);
    EXPECT_EQ(aborted, 1);
}

TEST_F(InactivityTest, TheClockRunsWhileTheGameIsPaused) {
    StartLoggedIn(10);
    // Only the game's time scale stops; the clock that At sets moves on. The scale is shared
    // state, so it goes back to 1 before the check and cannot stay at 0 after a failure.
    platform::Time::timeScale = 0;
    At(540);
    platform::Time::timeScale = 1;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace wbn::testing
