// The logout panel ("Not {0}?", one logout per press, the form after it) and
// the error panel (its two styles, retry with its delay and its end, abort),
// against the loopback fake.
#include <gtest/gtest.h>

#include "research/PanelsFixture.h"

namespace wbn::testing {
namespace {

using Strings = std::vector<std::string>;

// The fixture builds on the shared panels scene. StartLoggedIn brings a test to a logged-in client
// with the event recorder and the fake's request log emptied, so the later expectations on events
// and on Sent count what the test itself causes. The tests then press buttons through Press and
// let frames run until the client and the panels have reacted.
class LogoutAndErrorPanelTest : public PanelsTest {
protected:
    // The order matters: the login itself records events and sends two POST requests, so both
    // records are emptied after it, not before.
    void StartLoggedIn() {
        StartPanels();
        LogInThroughPanels();
        TakeEvents();
        service.ClearRequests();
    }
    // Each comparison adds 0 or 1. A request counts once the fake has received it, whatever it
    // answered, so a failed DELETE and its retry make 2.
    int Sent(const std::string& verb, const std::string& endpoint) const {
        int n = 0;
        for (auto& r : service.Requests()) n += r.Verb() == verb && r.Endpoint() == endpoint;
        return n;
    }
    // This reads the button's own switch, not whether its panel is showing, so the tests check
    // IsVisible of the panel separately. An unset reference counts as not shown.
    bool ButtonShown(const platform::Ref<platform::Button>& b) const { return b && b->gameObject()->activeSelf(); }
};

TEST_F(LogoutAndErrorPanelTest, APanelShowsItselfUnlessTheScenesOwnListenersDoTheShowing) {
    struct Case {
        const char* name;
        bool sceneListener;  // bound in the scene: it does the showing and hiding
        bool codeListener;   // added by code: it only hears of it
        bool switchedOn;     // after the show
    };
    const std::vector<Case> cases = {
        {"no listener", false, false, true},
        {"a listener added by code", false, true, true},
        {"a listener of the scene", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPanels();
        // The pointer is read after StartPanels, which destroys the panels of the previous case
        // and so also drops the listeners added to them.
        UILogoutPanel* panel = logout;
        std::vector<std::string> heard;
        // The label is captured by value because the parameter is gone by the time the event
        // fires, while the list is shared by reference among all listeners of this case.
        auto hear = [&](const char* what) { return [&heard, what] { heard.push_back(what); }; };
        if (c.sceneListener) {
            panel->onShow.AddPersistentListener(hear("show"));
            panel->onHide.AddPersistentListener(hear("hide"));
        }
        if (c.codeListener) panel->onShow.AddListener(hear("show"));
        panel->onBeforeShow.AddListener(hear("before show"));
        panel->onAfterHide.AddListener(hear("after hide"));
        panel->Show();
        EXPECT_EQ(panel->IsVisible(), c.switchedOn);
        // The panel is switched on by hand so that Hide has something to switch off even where
        // Show left it off. With the scene's listener, which here only records, it then stays on
        // after Hide.
        panel->gameObject()->SetActive(true);
        panel->Hide();
        EXPECT_EQ(panel->IsVisible(), c.sceneListener) << "the scene's listener hides it, or the panel itself";
        const std::vector<std::string> expected =
            c.sceneListener ? std::vector<std::string>{"before show", "show", "hide", "after hide"}
                            : std::vector<std::string>{"before show", "after hide"};
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(LogoutAndErrorPanelTest, TheNameLineFollowsItsFormat) {
    struct Case {
        const char* format;
        std::string shown;
    };
    // {0} is the user and {1} the team. A placeholder with no value, such as {2}, stays in the
    // text as written.
    const std::vector<Case> cases = {
        {"Not {0}?", "Not ana?"},
        {"{0} of the {1}", "ana of the Owls"},
        {"Not {0} ({2})?", "Not ana ({2})?"},
    };
    StartPanels();
    for (const Case& c : cases) {
        logout->m_nameText = c.format;
        logout->SetUsername("ana", "Owls");
        EXPECT_EQ(logout->m_nameField->text, c.shown) << c.format;
    }
}

TEST_F(LogoutAndErrorPanelTest, ALogoutEndsTheSessionOnceAndBringsTheFormBack) {
    StartLoggedIn();
    ASSERT_TRUE(logout->IsVisible());
    ASSERT_TRUE(Press(logout->m_logoutButton.get()));
    // Press returns false when the button is inactive or not interactable, so this shows that the
    // first press has disabled it.
    EXPECT_FALSE(Press(logout->m_logoutButton.get())) << "one logout per press";
    // Calling the handler directly goes round the button's state, so the panel's own guard has to
    // stop a second logout.
    logout->OnLogoutButtonClick();
    // Both conditions are needed: the client's session and the panel's logout step are separate
    // states, and the checks below depend on both having ended.
    ASSERT_TRUE(RunUntilReal([this] { return !client->LoggedIn() && !logout->LoggingOut(); }));
    // The extra frames give an unwanted second logout time to show up before the events and
    // requests are counted.
    RunFrames(20);
    EXPECT_EQ(TakeEvents(), (Strings{"before logout", "after logout"}));
    EXPECT_EQ(Sent("DELETE", "sessions"), 1);
    EXPECT_FALSE(logout->IsVisible());
    EXPECT_TRUE(login->IsVisible() && Shown(login->m_loginTab)) << "the next player logs in";
    EXPECT_EQ(login->m_usernameField->text(), "ana");
    EXPECT_EQ(login->m_passwordField->text(), "") << "the logout forgot the password";
}

TEST_F(LogoutAndErrorPanelTest, AFailedLogoutIsOfferedForRetryAndEndsOnlyWhenItSucceeds) {
    StartLoggedIn();
    // The scripted answers are used in order: the first DELETE gets the 500, the retry gets the
    // success.
    service.Script("DELETE", "sessions", {Answer::Raw(500, "busy"), Answer::Ok()});
    ASSERT_TRUE(Press(logout->m_logoutButton.get()));
    ASSERT_TRUE(RunUntilReal([this] { return error->IsVisible(); }));
    // There is no "after logout" yet, because the session is still open while the failed request
    // waits for the player's choice.
    EXPECT_EQ(TakeEvents(), (Strings{"before logout"}));
    EXPECT_TRUE(client->LoggedIn());
    EXPECT_TRUE(ButtonShown(error->m_retryButton));
    EXPECT_TRUE(ButtonShown(error->m_abortButton));
    EXPECT_FALSE(ButtonShown(error->m_okButton));
    EXPECT_EQ(error->m_errorMessage->text, TraceHaven::ConnectionError);
    ASSERT_TRUE(Press(error->m_retryButton.get()));
    ASSERT_TRUE(RunUntilReal([this] { return !client->LoggedIn(); }));
    RunFrames(5);
    // "before logout" does not come again: the retry sends the failed request once more without
    // starting a new logout in the panel.
    EXPECT_EQ(TakeEvents(), (Strings{"retry start", "retry end", "after logout"}));
    EXPECT_EQ(Sent("DELETE", "sessions"), 2);
    EXPECT_FALSE(error->IsVisible());
}

TEST_F(LogoutAndErrorPanelTest, EachStyleShowsItsOwnButtons) {
    struct Case {
        ErrorPanelStyle style;
        bool retryAbort, ok;
    };
    const std::vector<Case> cases = {{ErrorPanelStyle::Fatal, false, true}, {ErrorPanelStyle::RetryAbort, true, false}};
    StartPanels();
    for (const Case& c : cases) {
        // The style's number is part of the message, so a text left over from the previous case
        // would not match.
        error->Show(c.style, "text " + std::to_string(static_cast<int>(c.style)));
        EXPECT_TRUE(error->IsVisible());
        EXPECT_EQ(ButtonShown(error->m_retryButton), c.retryAbort);
        EXPECT_EQ(ButtonShown(error->m_abortButton), c.retryAbort);
        EXPECT_EQ(ButtonShown(error->m_okButton), c.ok);
        EXPECT_EQ(error->m_errorMessage->text, "text " + std::to_string(static_cast<int>(c.style)));
    }
    error->Hide();
    EXPECT_FALSE(error->IsVisible());
}

TEST_F(LogoutAndErrorPanelTest, ARetryWaitsItsDelayOnRealTimeAndEndsWithTheNextShowOrHide) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;  // the failure, then the retry's answer
        bool shownAgain;
    };
    const std::vector<Case> cases = {
        {"the retry succeeds", {Answer::Raw(500, "busy"), Answer::Ok(R"("data":"x")")}, false},
        {"the retry fails again", {Answer::Raw(500, "busy"), Answer::Raw(500, "still busy")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLoggedIn();
        // The delay is set after StartLoggedIn because that builds a new error panel for each
        // case.
        error->m_retryDelay = 1;
        service.Script("GET", "game_data", c.answers);
        client->GetGameData();
        ASSERT_TRUE(RunUntilReal([this] { return error->IsVisible(); }));
        platform::Time::timeScale = 0;  // a dialog holds the game: the delay still runs
        ASSERT_TRUE(Press(error->m_retryButton.get()));
        EXPECT_FALSE(Press(error->m_retryButton.get())) << "one retry at a time";
        // As with the logout, the direct call skips the disabled button and must not start a
        // second retry.
        error->OnRetryButtonClick();
        RunFrames(15);
        EXPECT_EQ(Sent("GET", "game_data"), 1) << "not before the delay";
        // The count reaches 2 as soon as the fake receives the retry, so the wait also covers its
        // answer, which decides whether the panel shows again.
        ASSERT_TRUE(RunUntilReal([this] { return Sent("GET", "game_data") == 2 && !client->RequestInFlight(); }));
        RunFrames(2);
        // The time scale is a global setting, so it goes back to 1 before the next case starts.
        platform::Time::timeScale = 1;
        // Both cases give the same pair of events: a successful retry ends when the panel hides, a
        // failing one when the panel shows the new error.
        EXPECT_EQ(TakeEvents(), (Strings{"retry start", "retry end"}));
        EXPECT_EQ(error->IsVisible(), c.shownAgain);
        if (c.shownAgain) {
            EXPECT_TRUE(Press(error->m_retryButton.get())) << "usable again for the next try";
        }
    }
}

TEST_F(LogoutAndErrorPanelTest, AbortDuringARetrysDelayCallsTheRetryOffAndEndsTheSession) {
    StartLoggedIn();
    service.Script("GET", "game_data", {Answer::Raw(500, "busy")});
    client->GetGameData();
    ASSERT_TRUE(RunUntilReal([this] { return error->IsVisible(); }));
    ASSERT_TRUE(Press(error->m_retryButton.get()));
    ASSERT_TRUE(Press(error->m_abortButton.get()));
    // The press on abort comes before the delay has passed. These frames give a retry that was
    // still pending the chance to go out, which the request count below would reveal.
    RunFrames(60);
    // The order shows that abort closes the running retry first and ends the session afterwards.
    EXPECT_EQ(TakeEvents(), (Strings{"retry start", "retry end", "session aborted"}));
    EXPECT_EQ(Sent("GET", "game_data"), 1) << "the retry never went out";
    EXPECT_FALSE(client->LoggedIn());
    EXPECT_FALSE(error->IsVisible());
    EXPECT_TRUE(login->IsVisible()) << "the form for the next login";
}

TEST_F(LogoutAndErrorPanelTest, TheExpiryPanelsOkEndsTheSessionAndTheFormComesBack) {
    // The login answer carries a limit of 10 minutes. LogInThroughPanels is not used here because
    // it scripts an answer with the default limit of 0.
    service.Script("POST", "sessions", {LoginAnswer(10)});
    StartPanels();
    service.Script("POST", "sessions/prelogin", {GroupsAnswer()});
    Verify("ana", kPassword);
    ASSERT_TRUE(Press(login->m_loginButton.get()));
    ASSERT_TRUE(RunUntilReal([this] { return client->LoggedIn(); }));
    // 10 minutes are 600 seconds, so 601 is one second past the limit. The clock is a fixed one,
    // so the time moves because the test sets it.
    clock->Set(kStartTime + 601);
    RunFrames(2);
    ASSERT_TRUE(error->IsVisible());
    EXPECT_EQ(error->m_errorMessage->text, "Your session has expired. Please log in again.");
    ASSERT_TRUE(Press(error->m_okButton.get()));
    RunFrames(2);
    EXPECT_FALSE(client->LoggedIn());
    EXPECT_FALSE(error->IsVisible()) << "the expiry is not shown again once the session ended";
    EXPECT_TRUE(login->IsVisible());
}

}  // namespace
}  // namespace wbn::testing
