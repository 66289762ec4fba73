// The game's bridge between the research client and the shell, in the game's
// own main scene: every wait window the shell shows for a login, a
// verification, a logout or a retry is hidden exactly once, whatever the
// service answers; a refused verification shows its message; the inactivity
// warning shows its panel, with its text, and goes when the session expires;
// player input reaches the client's clock; a service's error text of any
// length fits the panels that show it.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "research/PanelsFixture.h"
#include "shell/MainController.h"
#include "shell/MessagePanel.h"
#include "shell/TraceHavenPanels.h"

namespace wbn::testing {
namespace {

// Reaches the shell's panels through MainController::Instance(), so a test has to run StartGame()
// before it uses these helpers. A test scripts the service's answers, presses real buttons, runs
// frames, and then reads what the panels show.
class ShellBridgeTest : public PanelsTest {
protected:
    // The shell's wait windows up now.
    std::vector<std::string> WaitWindows() const {
        // The result is a list and not a flag, so a window shown twice gives two entries and fails
        // against a one-name list. Windows already being destroyed are left out, because they
        // count as hidden even while they still hang under the panel.
        std::vector<std::string> names;
        // With no panel found the list stays empty, the same answer as a panel with no wait
        // windows.
        if (auto* panel = platform::GameObject::Find(MainController::WAIT_PANEL))
            for (auto* child : panel->transform()->children())
                if (child->gameObject()->name.rfind("wait-", 0) == 0 && !child->gameObject()->IsDestroying())
                    names.push_back(child->gameObject()->name);
        return names;
    }
    // A plain pointer that the controller keeps owning; don't delete or store it past the scene.
    MessagePanel* Message() const { return MainController::Instance()->_messagePanel.get(); }
    TraceHavenInactivityPanel* Warning() const { return MainController::Instance()->_inactivity.get(); }
    // The texts shown on an object and its children, in order.
    static std::vector<std::string> TextsOn(platform::GameObject* object) {
        std::vector<std::string> texts;
        // Empty texts are skipped, so the indices a test uses count only texts that have something
        // in them.
        for (auto* t : object->GetComponentsInChildren<platform::Text>(false))
            if (!t->text.empty()) texts.push_back(t->text);
        return texts;
    }
    // Logs in through the panels with a session limit of `minutes`. A failed ASSERT here leaves
    // only this helper, not the test that called it.
    void LogInWithLimit(int minutes) {
        service.Script("POST", "sessions/prelogin", {GroupsAnswer()});
        service.Script("POST", "sessions", {LoginAnswer(minutes)});
        Verify("ana", kPassword);
        ASSERT_TRUE(Press(login->m_loginButton.get()));
        ASSERT_TRUE(RunUntilReal([this] { return client->LoggedIn(); }));
        // Drops the login's own requests, so that later counts start from the logged-in state.
        service.ClearRequests();
    }
    // Runs until the client and the panels are idle, then a few frames for the windows to go.
    void Idle() {
        // All four must be quiet together: a panel can still be busy after the request ends, and a
        // retry is tracked apart from login and logout.
        ASSERT_TRUE(RunUntilReal([this] {
            return !login->Busy() && !logout->LoggingOut() && !error->Retrying() && !client->RequestInFlight();
        }));
        RunFrames(3);
    }
};

// Runs every case through verify, login and logout in one game, checking after each press that
// exactly one window with the right name is up, and after each outcome that none is left.
TEST_F(ShellBridgeTest, EveryWaitWindowTheShellShowsIsHiddenOnceWhateverTheServiceAnswers) {
    // The login and logout answers are scripted even where the case stops earlier; `loggedIn`
    // decides whether the logout step runs at all.
    struct Case {
        const char* name;
        Answer verify, login, logout;
        bool loggedIn;    // after the login step
        bool retryLogout;  // the logout is offered for retry (and retried)
    };
    const std::vector<Case> cases = {
        {"all goes well", GroupsAnswer(), LoginAnswer(), Answer::Ok(), true, false},
        {"a refused verification", Answer::Envelope(4), LoginAnswer(), Answer::Ok(), false, false},
        {"a fatal verification", Answer::Envelope(2), LoginAnswer(), Answer::Ok(), false, false},
        {"a refused login", GroupsAnswer(), Answer::Envelope(4), Answer::Ok(), false, false},
        {"a fatal login", GroupsAnswer(), Answer::Envelope(6), Answer::Ok(), false, false},
        {"a logout that fails first", GroupsAnswer(), LoginAnswer(), Answer::Raw(500, "busy"), true, true},
    };
    // Started once, outside the loop, so a window left behind by one case would still be there to
    // fail the next.
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may end with the error panel or the message panel open. Both are closed here,
        // since the next case needs the login panel visible.
        if (error->IsVisible()) {
            ASSERT_TRUE(Press(error->m_okButton.get()));
        }
        if (Message()->gameObject()->activeSelf()) Message()->OnOkClick();
        // Lets the earlier case finish before new answers are scripted for the same endpoints.
        Idle();
        service.Script("POST", "sessions/prelogin", {c.verify});
        service.Script("POST", "sessions", {c.login});
        // Two answers are queued for the logout. In the last case the first is the 500 and the
        // retry gets the Ok; the other cases need only the first.
        service.Script("DELETE", "sessions", {c.logout, Answer::Ok()});
        ASSERT_TRUE(login->IsVisible());
        login->m_usernameField->SetText("ana");
        login->m_passwordField->SetText(kPassword);
        ASSERT_TRUE(Press(login->m_verifyButton.get()));
        // Read right after the press, before the test waits for the answer, since the window must
        // be up while the request is pending.
        EXPECT_EQ(WaitWindows(), std::vector<std::string>{"wait-verify"}) << "the shell shows its window";
        ASSERT_TRUE(RunUntilReal([this] { return !login->Busy(); }));
        // The groups tab is up only after a verification that went through, so the refused and the
        // fatal verification skip the login press and go straight to the check that no window is
        // left.
        if (Shown(login->m_groupsTab)) {
            ASSERT_TRUE(Press(login->m_loginButton.get()));
            EXPECT_EQ(WaitWindows(), std::vector<std::string>{"wait-login"});
        }
        Idle();
        EXPECT_TRUE(WaitWindows().empty()) << "after the login";
        ASSERT_EQ(client->LoggedIn(), c.loggedIn);
        // Without a session there is nothing to log out of; whatever panel is open is closed at
        // the top of the next round.
        if (!c.loggedIn) continue;
        ASSERT_TRUE(Press(logout->m_logoutButton.get()));
        EXPECT_EQ(WaitWindows(), std::vector<std::string>{"wait-logout"});
        // Either outcome ends the wait. After the 500 the client is still logged in, so waiting
        // for the logout alone would never finish in that case.
        ASSERT_TRUE(RunUntilReal([this] { return !client->LoggedIn() || error->IsVisible(); }));
        RunFrames(3);
        if (c.retryLogout) {
            // The failed logout must take its window down before the retry is offered; the retry
            // then opens one under its own name, and that one has to go too.
            EXPECT_TRUE(WaitWindows().empty()) << "no window over the retry panel";
            ASSERT_TRUE(error->IsVisible());
            ASSERT_TRUE(Press(error->m_retryButton.get()));
            EXPECT_EQ(WaitWindows(), std::vector<std::string>{"wait-retry"});
            Idle();
        }
        EXPECT_TRUE(WaitWindows().empty()) << "after the logout";
        EXPECT_FALSE(client->LoggedIn());
    }
}

// Compares the exact title and text, so a change to either wording in the shell or the client
// shows up here.
TEST_F(ShellBridgeTest, ARefusedVerificationShowsItsMessageInTheShellsPanel) {
    StartGame();
    service.Script("POST", "sessions/prelogin", {Answer::Envelope(4)});
    Verify("ana", "wrong");
    RunFrames(2);
    ASSERT_TRUE(Message()->gameObject()->activeSelf());
    EXPECT_EQ(Message()->m_title->text, "ERROR");
    EXPECT_EQ(Message()->m_message->text, "Invalid login.");
}

// Plays the same ten-minute session twice in one game, first idle and then with one key press. The
// second round must show no warning and send exactly one session touch.
TEST_F(ShellBridgeTest, TheInactivityWarningShowsItsPanelUnlessThePlayersInputKeptTheSessionAlive) {
    for (bool played : {false, true}) {
        SCOPED_TRACE(played ? "a key pressed on the way" : "nothing pressed");
        if (played) {
            // The second round reuses the running game, so the first session is ended and the
            // clock put back to give both rounds the same times.
            client->AbortSession();
            clock->Set(kStartTime);
        } else {
            StartGame();
        }
        service.Script("POST", "sessions/prelogin", {GroupsAnswer()});
        service.Script("POST", "sessions", {LoginAnswer(10)});
        Verify("ana", kPassword);
        ASSERT_TRUE(Press(login->m_loginButton.get()));
        ASSERT_TRUE(RunUntilReal([this] { return client->LoggedIn(); }));
        service.ClearRequests();
        auto* warning = MainController::Instance()->_inactivity.get();
        ASSERT_TRUE(warning);
        // Closes a warning left from the first round; otherwise the second could fail on a panel
        // it never caused.
        warning->Hide();
        if (played) {
            // The key comes 300 seconds in. At 545 seconds the player has then been idle for 245
            // of the 600 allowed, against all 545 in the first round, where 55 are left.
            clock->Set(kStartTime + 300);
            platform::Input::InjectKeyDown(platform::KeyCode::Space);
            // A frame has to pass while the key is down, or the client would have no chance to see
            // it.
            RunFrames(1);
            platform::Input::InjectKeyUp(platform::KeyCode::Space);
        }
        clock->Set(kStartTime + 545);
        RunFrames(2);
        EXPECT_EQ(warning->gameObject()->activeSelf(), !played);
        // The touch may still be on its way; counting before it is done could miss it.
        ASSERT_TRUE(RunUntilReal([this] { return !client->RequestInFlight(); }));
        int touches = 0;
        // Each match adds one. The touch is recognised by its PATCH verb, though it travels as a
        // POST with a `_method` field.
        for (auto& r : service.Requests()) touches += r.Verb() == "PATCH" && r.Endpoint() == "sessions";
        EXPECT_EQ(touches, played ? 1 : 0) << "the service hears of the player through a session touch";
    }
}

// Follows one ten-minute session through the warning at 545 seconds, the expiry at 600, and the
// return to the login panel.
TEST_F(ShellBridgeTest, TheWarningSaysWhatIsComingAndGivesWayToTheExpiry) {
    StartGame();
    LogInWithLimit(10);
    ASSERT_TRUE(Warning());
    clock->Set(kStartTime + 545);
    RunFrames(2);
    ASSERT_TRUE(Warning()->gameObject()->activeSelf());
    const auto texts = TextsOn(Warning()->gameObject());
    // Guards the two indexed reads below, which would run past the end if the panel held only its
    // button's text.
    ASSERT_GE(texts.size(), 2u) << "more than its OK";
    EXPECT_EQ(texts[0], "Are you still there?");
    EXPECT_EQ(texts[1], "Your research session will end soon. Press OK to keep playing.");
    // Ten minutes are 600 seconds, so this is the moment the session ends.
    clock->Set(kStartTime + 600);
    RunFrames(2);
    ASSERT_TRUE(error->IsVisible());
    EXPECT_EQ(error->m_errorMessage->text, "Your session has expired. Please log in again.");
    EXPECT_FALSE(Warning()->gameObject()->activeSelf()) << "nothing sits over the expiry";
    ASSERT_TRUE(Press(error->m_okButton.get()));
    RunFrames(2);
    EXPECT_FALSE(client->LoggedIn());
    EXPECT_TRUE(login->IsVisible());
    // Checked again after the OK, so that closing the error doesn't bring the warning back.
    EXPECT_FALSE(Warning()->gameObject()->activeSelf());
}

// Brings up a fatal error first, then moves the clock to the time at which an idle session would
// otherwise get its warning.
TEST_F(ShellBridgeTest, TheWarningDoesNotCoverAnErrorThePlayerMustAnswerFirst) {
    StartGame();
    LogInWithLimit(10);
    service.Script("PATCH", "sessions", {Answer::Envelope(7)});  // no session: fatal
    client->TouchSession();
    ASSERT_TRUE(RunUntilReal([this] { return error->IsVisible(); }));
    clock->Set(kStartTime + 545);
    RunFrames(2);
    EXPECT_FALSE(Warning()->gameObject()->activeSelf());
    EXPECT_TRUE(error->IsVisible());
}

TEST_F(ShellBridgeTest, AServicesErrorTextOfTwoMegabytesIsCutToFitItsPanelsAndTheLog) {
    StartGame();
    // The phrase is 43 bytes long, so the loop stops at 2,097,153 bytes, one past two megabytes.
    std::string huge;
    while (huge.size() < (2u << 20)) huge += "The service is busy, please wait a little. ";
    service.Script("POST", "sessions/prelogin", {Answer::Envelope(12, huge)});
    // Cleared so that the length check below covers only lines written from here on.
    logs().Clear();
    Verify("ana", kPassword);
    RunFrames(2);
    ASSERT_TRUE(Message()->gameObject()->activeSelf());
    // The same text appears in two places, the login panel and the shell's message panel, and each
    // must fit its own rectangle.
    for (platform::Text* shown : {login->m_errorText.get(), Message()->m_message.get()}) {
        ASSERT_TRUE(shown);
        EXPECT_LT(shown->text.size(), 200u);
        EXPECT_EQ(shown->text.rfind("The service is busy", 0), 0u) << shown->text;
        auto* rect = shown->GetComponent<platform::RectTransform>();
        ASSERT_TRUE(rect);
        // A short string can still wrap onto too many lines, so the laid-out height is compared
        // with the rectangle as well.
        EXPECT_LE(shown->preferredHeight(), rect->rect().height) << shown->text;
    }
    int mentions = 0;
    for (auto& line : logs().lines()) {
        EXPECT_LT(line.text.size(), 1000u) << line.text.substr(0, 200);
        mentions += line.text.find("The service is busy") != std::string::npos;
    }
    // Without this the length check would also pass if the error were never logged.
    EXPECT_GE(mentions, 1);
}

}  // namespace
}  // namespace wbn::testing
