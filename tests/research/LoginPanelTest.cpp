// The login panel's flows against the loopback fake: verify with its answers,
// the groups drop-down, login with its answers, cancel, remembered and stub
// logins (tried once only), and the panel under a fatal error.
#include <gtest/gtest.h>

#include "research/PanelsFixture.h"

namespace wbn::testing {
namespace {

using Strings = std::vector<std::string>;

// The panel shows this for an HTTP 500 as well, so it stands for a failed exchange in general and
// not just for a lost connection.
const std::string kUnreachable = "Unable to connect to the Trace Haven server.\nPlease check your internet connection.";

// A test scripts the fake service's answers, starts the panels and presses their buttons.
// TakeEvents gives the start, end, success and failure notices in the order they came. The helpers
// here tell which step is showing and put a remembered login into the client.
class LoginPanelTest : public PanelsTest {
protected:
    // The two steps are told apart by which tab is shown. Both helpers also need the panel itself
    // to be visible, so for a hidden panel neither is true.
    bool VerifyStepShown() const { return login->IsVisible() && Shown(login->m_loginTab) && !Shown(login->m_groupsTab); }
    bool GroupStepShown() const { return login->IsVisible() && !Shown(login->m_loginTab) && Shown(login->m_groupsTab); }
    // The drop-down's texts in their order, which is also the order of the indices that SetValue
    // takes.
    std::vector<std::string> Options() const {
        std::vector<std::string> out;
        for (auto& o : login->m_groupsDropdown->options) out.push_back(o.text);
        return out;
    }
    // Sets the remembered values straight on the client, with no login needed. A group of 0 counts
    // as no group.
    static void Remember(TraceHaven& t, const std::string& user, const std::string& password, int group) {
        t.SetLastUsername(user);
        t.SetLastPassword(password);
        t.SetLastGroup(group);
    }
};

TEST_F(LoginPanelTest, TheVerifyStepShowsAtStartWhenNothingIsRemembered) {
    StartPanels();
    EXPECT_TRUE(VerifyStepShown());
    EXPECT_TRUE(login->m_verifyButton->IsInteractable());
    EXPECT_EQ(login->m_errorText->text, "");
    // With nothing remembered no login is tried, so there is no event and, below, no request to
    // the service.
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(logout->IsVisible());
    EXPECT_FALSE(error->IsVisible());
    EXPECT_EQ(service.Count(), 0);
}

TEST_F(LoginPanelTest, EachVerificationAnswerEndsTheVerifyOnceAndShowsItsStep) {
    // The events are compared as a whole list, so a second end or a missing one fails the case.
    // groupStep tells whether the panel moves on to the groups; otherwise it stays at the verify
    // step with errorText.
    struct Case {
        const char* name;
        Answer answer;
        Strings events;
        bool groupStep;
        std::string errorText;
        Strings options;
    };
    // An empty list of groups and an answer with no list at all must end alike: the password was
    // accepted, but there is nothing to choose, so it counts as a failure with kNoGroups.
    const std::vector<Case> cases = {
        {"two groups", GroupsAnswer(), {"verify start", "verify end", "verify success"}, true, "",
         {"A7 - Class 2", "B1 - Class 5"}},
        {"a wrong password", Answer::Envelope(4), {"verify start", "verify end", "verify failure: Invalid login."},
         false, "Invalid login.", {}},
        {"not registered", Answer::Envelope(5),
         {"verify start", "verify end", "verify failure: Your account is not registered for this game."}, false,
         "Your account is not registered for this game.", {}},
        {"no groups at all", Answer::Ok(R"("groups":[])"),
         {"verify start", "verify end", std::string("verify failure: ") + UILoginPanel::kNoGroups}, false,
         UILoginPanel::kNoGroups, {}},
        {"an answer without groups", Answer::Ok(),
         {"verify start", "verify end", std::string("verify failure: ") + UILoginPanel::kNoGroups}, false,
         UILoginPanel::kNoGroups, {}},
        {"a server error", Answer::Raw(500, "busy"), {"verify start", "verify end", "verify failure: " + kUnreachable},
         false, kUnreachable, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is scripted before the panels start, so it is in place by the time Verify
        // sends its request.
        service.Script("POST", "sessions/prelogin", {c.answer});
        StartPanels();
        Verify("ana", kPassword);
        EXPECT_EQ(TakeEvents(), c.events);
        EXPECT_EQ(GroupStepShown(), c.groupStep);
        // Exactly one of the steps may show; this also fails if the panel has gone away
        // altogether.
        EXPECT_EQ(VerifyStepShown(), !c.groupStep);
        EXPECT_EQ(login->m_errorText->text, c.errorText);
        EXPECT_EQ(Options(), c.options);
        if (!c.groupStep) {
            EXPECT_TRUE(login->m_verifyButton->IsInteractable()) << "the form waits for another try";
            EXPECT_EQ(login->m_usernameField->text(), "ana");
            // size() counts bytes and the stars count characters. The password has one more byte
            // than it has characters, so the expected row of stars is one shorter than its size.
            EXPECT_EQ(login->m_passwordField->displayText(), std::string(std::string(kPassword).size() - 1, '*'))
                << "the typed password comes back masked (one star per character)";
        } else {
            EXPECT_TRUE(login->m_loginButton->IsInteractable());
            EXPECT_TRUE(login->m_cancelButton->IsInteractable());
        }
        // This holds even after a successful verification: the password is stored by the login
        // that follows, not by the check before it.
        EXPECT_FALSE(secrets->Lookup("TH_LastPassword")) << "nothing is remembered before a login succeeds";
    }
}

TEST_F(LoginPanelTest, LoginSendsTheChosenGroupAndEachAnswerEndsTheLoginOnce) {
    // choice is the index in the drop-down, not the group's number: index 0 must send group 4 and
    // index 1 group 5.
    struct Case {
        const char* name;
        int choice;
        Answer answer;
        Strings events;
        bool loggedIn;
        std::string errorText;
    };
    const std::vector<Case> cases = {
        {"the first group", 0, LoginAnswer(), {"login start", "login end", "login success"}, true, ""},
        {"the second group", 1, LoginAnswer(), {"login start", "login end", "login success"}, true, ""},
        {"a wrong password", 0, Answer::Envelope(4), {"login start", "login end", "login failure: Invalid login."}, false,
         "Invalid login."},
        {"not registered", 1, Answer::Envelope(5),
         {"login start", "login end", "login failure: Your account is not registered for this game."}, false,
         "Your account is not registered for this game."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both answers are needed, since the login step is reached through a verification that
        // succeeds.
        service.Script("POST", "sessions/prelogin", {GroupsAnswer()});
        service.Script("POST", "sessions", {c.answer});
        StartPanels();
        Verify("ana", kPassword);
        // The verification has left its own events and request behind; they are cleared so that
        // the checks below see the login alone.
        TakeEvents();
        service.ClearRequests();
        login->m_groupsDropdown->SetValue(c.choice);
        ASSERT_TRUE(Press(login->m_loginButton.get()));
        // The first press has made the panel busy. A second one getting through would send another
        // login and add a second start.
        EXPECT_FALSE(Press(login->m_loginButton.get())) << "a second press while the first waits does nothing";
        // The answer comes from the fake over the loopback connection, so the test runs frames
        // until the panel is done rather than for a fixed number.
        ASSERT_TRUE(RunUntilReal([this] { return !login->Busy(); }));
        EXPECT_EQ(TakeEvents(), c.events);
        ASSERT_EQ(service.Count(), 1);
        EXPECT_EQ(service.Requests()[0].Endpoint(), "sessions");
        const std::string data = service.Requests()[0].Field("data");
        // The number is looked for in the request's data field, which shows that the choice was
        // turned into the group's own number.
        EXPECT_NE(data.find(c.choice == 0 ? "\"group\":4" : "\"group\":5"), std::string::npos) << data;
        EXPECT_EQ(client->LoggedIn(), c.loggedIn);
        EXPECT_EQ(login->m_errorText->text, c.errorText);
        if (c.loggedIn) {
            EXPECT_FALSE(login->IsVisible());
            EXPECT_TRUE(logout->IsVisible());
            EXPECT_EQ(logout->m_nameField->text, "Not ana?");
            EXPECT_EQ(secrets->Lookup("TH_LastPassword"), kPassword) << "remembered once the login succeeded";
        } else {
            EXPECT_TRUE(VerifyStepShown());
            EXPECT_EQ(login->m_usernameField->text(), "ana");
            // Unlike a failed verification, which keeps the typed password in its field, a refused
            // login empties it. The username stays in both cases.
            EXPECT_EQ(login->m_passwordField->text(), "") << "a refused password is not offered again";
            EXPECT_FALSE(secrets->Lookup("TH_LastPassword"));
        }
    }
}

TEST_F(LoginPanelTest, CancelGoesBackToTheVerifyStepWithoutSendingAnything) {
    service.Script("POST", "sessions/prelogin", {GroupsAnswer()});
    StartPanels();
    Verify("ana", kPassword);
    ASSERT_TRUE(GroupStepShown());
    TakeEvents();
    service.ClearRequests();
    // Cancel is a local step back: it forgets the chosen group's step but raises no event, as no
    // login had been started.
    ASSERT_TRUE(Press(login->m_cancelButton.get()));
    EXPECT_TRUE(VerifyStepShown());
    EXPECT_TRUE(login->m_verifyButton->IsInteractable());
    // The frames give a request sent by mistake the time to reach the fake; checking at once could
    // miss it.
    RunFrames(30);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(service.Count(), 0);
}

TEST_F(LoginPanelTest, LoginWithoutAChosenGroupAsksForOneAndSendsNothing) {
    service.Script("POST", "sessions/prelogin", {GroupsAnswer()});
    StartPanels();
    Verify("ana", kPassword);
    // Emptying the list while its step is showing leaves no valid choice, a state the buttons
    // alone would not lead to.
    login->SetGroups({});  // the list went away under the step
    TakeEvents();
    service.ClearRequests();
    // The handler is called directly, so the check for a missing group is tested whatever state
    // the button is in.
    login->OnLoginClick();
    RunFrames(30);
    EXPECT_EQ(login->m_errorText->text, UILoginPanel::kChooseGroup);
    // The refusal comes before "login start", so no end is owed to anyone listening for the pair.
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(service.Count(), 0);
}

TEST_F(LoginPanelTest, AVerifyOrLoginRefusedForAWaitingRequestEndsAtOnceWithItsMessage) {
    StartPanels();
    // A verification in flight that the fake holds, and a login waiting behind it.
    service.Script("POST", "sessions/prelogin", {Answer::Stall()});
    // This request goes out and is held by the fake. It is in flight and does not count as queued,
    // so the queue length of 1 below is the login behind it.
    client->PreLogin("ana", kPassword);
    RunFrames(2);
    client->Login("ana", kPassword, 4);
    ASSERT_EQ(client->QueueLength(), 1);
    login->m_usernameField->SetText("bo");
    // The client refuses the new verification because a request is already waiting. The whole run
    // of events must be there straight after the press, with no frames run in between.
    ASSERT_TRUE(Press(login->m_verifyButton.get()));
    EXPECT_EQ(TakeEvents(), (Strings{"verify start", "verify end", "verify failure: The request queue is not empty"}));
    EXPECT_TRUE(VerifyStepShown());
    EXPECT_EQ(login->m_errorText->text, "The request queue is not empty");
    // The fake still holds the first answer; letting it go keeps the stalled request from
    // outlasting the test.
    service.ReleaseStalls();
}

TEST_F(LoginPanelTest, AFatalAnswerEndsTheStepAndLeavesTheTellingToTheErrorPanel) {
    struct Case {
        const char* name;
        bool atVerify;
        Strings events;
    };
    // Both cases end with a start and an end but neither success nor failure: listeners can close
    // their wait windows, and the message is left to the error panel.
    const std::vector<Case> cases = {
        {"at verify", true, {"verify start", "verify end"}},
        {"at login", false, {"login start", "login end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // When the fatal answer belongs to the login, the verification has to succeed first. The
        // script for "sessions" simply goes unused in the other case.
        service.Script("POST", "sessions/prelogin", {c.atVerify ? Answer::Envelope(6) : GroupsAnswer()});
        service.Script("POST", "sessions", {Answer::Envelope(6)});
        StartPanels();
        Verify("ana", kPassword);
        // For the login case the events of the verification are taken first, so that the
        // comparison below holds the login's own.
        if (!c.atVerify) {
            TakeEvents();
            ASSERT_TRUE(Press(login->m_loginButton.get()));
            ASSERT_TRUE(RunUntilReal([this] { return !login->Busy(); }));
        }
        EXPECT_EQ(TakeEvents(), c.events) << "ended for the wait windows, with no failure message over the error";
        EXPECT_FALSE(login->IsVisible());
        ASSERT_TRUE(error->IsVisible());
        EXPECT_EQ(error->m_errorMessage->text, "An unexpected error has occurred.");
        EXPECT_TRUE(Shown(error->m_okButton->gameObject()));
        // OK ends what is left of the session and brings the form back, without a remembered login.
        service.ClearRequests();
        // No login had succeeded, so there is no session to end at the service and nothing
        // remembered to log in with; the count after 30 frames stays at 0.
        ASSERT_TRUE(Press(error->m_okButton.get()));
        EXPECT_FALSE(error->IsVisible());
        EXPECT_TRUE(VerifyStepShown());
        RunFrames(30);
        EXPECT_EQ(service.Count(), 0);
    }
}

TEST_F(LoginPanelTest, ARememberedLoginHappensAtOnceOnlyWhenAllowed) {
    struct Case {
        const char* name;
        bool allow;
        int group;
        bool automatic;
    };
    // Two things must hold for a login without the form: the caller of Show allows it, and a group
    // is remembered. Each of the last two cases lacks one of them.
    const std::vector<Case> cases = {
        {"allowed, with a group", true, 3, true},
        {"not allowed", false, 3, false},
        {"allowed, without a group", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.Script("POST", "sessions", {LoginAnswer()});
        StartPanels();
        // The panels start with nothing remembered and show the form. It is hidden first so that
        // the Show below is a fresh one that finds the remembered values.
        login->Hide();
        Remember(*client, "ana", kPassword, c.group);
        TakeEvents();
        login->Show(c.allow);
        ASSERT_TRUE(RunUntilReal([this] { return !login->Busy(); }));
        if (c.automatic) {
            EXPECT_EQ(TakeEvents(), (Strings{"login start", "login end", "login success"}));
            EXPECT_FALSE(login->IsVisible()) << "the verify step never showed";
            ASSERT_EQ(service.Count(), 1);
            // Group 3 comes from the remembered values; no verification was sent, so no list of
            // groups was there to choose from.
            EXPECT_NE(service.Requests()[0].Field("data").find("\"group\":3"), std::string::npos);
        } else {
            EXPECT_TRUE(TakeEvents().empty());
            EXPECT_TRUE(VerifyStepShown());
            EXPECT_EQ(login->m_usernameField->text(), "ana");
            // The field itself holds the real password, ready to be sent. The next check looks at
            // the text component, which is what the player sees, and must not find a piece of it
            // there.
            EXPECT_EQ(login->m_passwordField->text(), kPassword);
            EXPECT_EQ(login->m_passwordField->textComponent()->text.find("pa55"), std::string::npos)
                << "the remembered password shows only masked";
            EXPECT_EQ(service.Count(), 0);
        }
    }
}

TEST_F(LoginPanelTest, ARefusedAutomaticLoginIsTriedOnceThenTheFormShowsTheError) {
    // queueBusy decides where the refusal comes from: with it the client turns the login down
    // itself, without it the service answers. Either way the panel must not try again when it
    // comes back to the form.
    struct Case {
        const char* name;
        bool stub;
        bool queueBusy;  // refused at once: a request waits in the queue
        Answer answer;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"remembered, wrong password", false, false, Answer::Envelope(4), "Invalid login."},
        {"remembered, a request waiting", false, true, LoginAnswer(), "The request queue is not empty"},
        {"stub mode, a request waiting", true, true, LoginAnswer(), "The request queue is not empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.Script("POST", "sessions", {c.answer});
        service.Script("POST", "sessions/prelogin", {Answer::Stall()});
        // Stub mode is set while the client is being prepared, before it starts, because the login
        // at start already depends on it.
        StartPanels([&](TraceHaven& t) { t.SetStubbedServer(c.stub); });
        // Stub mode logs in as it starts; out again, to try once more.
        ASSERT_TRUE(RunUntilReal([this] { return !login->Busy() && !client->RequestInFlight(); }));
        // Only a client that did log in at the start needs this. Waiting for the logout to finish
        // leaves neither a session nor a request that could disturb the attempt below.
        if (client->LoggedIn()) {
            client->Logout();
            ASSERT_TRUE(RunUntilReal([this] { return !client->LoggedIn() && !client->RequestInFlight(); }));
        }
        login->Hide();
        // The remembered login is set after the logout, directly before the Show that is to use
        // it.
        Remember(*client, "ana", kPassword, 3);
        TakeEvents();
        service.ClearRequests();
        if (c.queueBusy) {
            // One request in flight (held by the fake, or the stub's until the frame ends) and one waiting.
            client->PreLogin("ana", kPassword);
            client->Login("ana", kPassword, 3);
            ASSERT_EQ(client->QueueLength(), 1);
        }
        // One call is made, and one start with one end must follow. If the failure showed the
        // panel with automatic login still allowed, the events would repeat.
        login->Show(true);
        ASSERT_TRUE(RunUntilReal([this] { return !login->Busy(); }));
        RunFrames(30);
        EXPECT_EQ(TakeEvents(), (Strings{"login start", "login end", "login failure: " + c.message}));
        EXPECT_TRUE(VerifyStepShown()) << "the form, not a second attempt";
        EXPECT_EQ(login->m_errorText->text, c.message);
        int attempts = 0;
        // Just the POST to "sessions" is a login attempt; the held verification goes to another
        // endpoint and is left out.
        for (auto& r : service.Requests()) attempts += r.Endpoint() == "sessions" && r.Verb() == "POST";
        // A login refused for the queue never reaches the service, hence 0. The wrong password has
        // to be judged by the service, hence exactly 1.
        EXPECT_EQ(attempts, c.queueBusy ? 0 : 1);
        service.ReleaseStalls();
    }
}

TEST_F(LoginPanelTest, ShowWhileLoggedInEndsAtOnceAsASuccess) {
    StartPanels();
    LogInThroughPanels();
    TakeEvents();
    service.ClearRequests();
    login->Show(true);
    // The events are read straight after Show with no frames run, so they must be raised within
    // the call. A caller waiting for the pair gets it even though nothing was sent.
    EXPECT_EQ(TakeEvents(), (Strings{"login start", "login end", "login success"}));
    EXPECT_TRUE(logs().Contains("[THUI Login] Already logged in"));
    EXPECT_FALSE(login->IsVisible());
    EXPECT_EQ(service.Count(), 0);
}

TEST_F(LoginPanelTest, ASwitchedOffClientStartsNothing) {
    StartPanels([](TraceHaven& t) { t.m_servers[0].Url = ""; });
    // Checked first, because the silence expected below would prove nothing about a client that is
    // switched on.
    ASSERT_TRUE(client->Inactive());
    login->Show(true);
    EXPECT_FALSE(login->IsVisible());
    // The panel is hidden and its buttons out of reach, so the handlers are called directly; they
    // must check for the inactive client themselves.
    login->OnVerifyClick();
    login->OnLoginClick();
    RunFrames(30);
    EXPECT_TRUE(TakeEvents().empty()) << "no start without its end";
    EXPECT_EQ(service.Count(), 0);
}

TEST_F(LoginPanelTest, AMissingPartIsReportedWhenThePanelWakes) {
    // Each object gets its panel component and nothing else, so the fields for tabs, texts and
    // buttons stay unlinked. Every panel must then log its own error as the scene loads, rather
    // than fail later at the first use of a field.
    LoadScene("Parts", [](platform::Scene&) {
        platform::GameObject::Create("Login")->AddComponent<UILoginPanel>();
        platform::GameObject::Create("Logout")->AddComponent<UILogoutPanel>();
        platform::GameObject::Create("Error")->AddComponent<UIErrorPanel>();
    });
    EXPECT_TRUE(logs().Contains(platform::LogType::Error,
                                "[THUI Login] Tabs, Username, password, groups, errors and all buttons must be linked."));
    EXPECT_TRUE(logs().Contains(platform::LogType::Error, "[THUI Logout] Name field must be linked."));
    EXPECT_TRUE(logs().Contains(
        platform::LogType::Error,
        "[THUI Error] The error message textbox and the retry, abort and OK buttons must be linked."));
}

}  // namespace
}  // namespace wbn::testing
