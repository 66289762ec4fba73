/*
 * Takes a user from typed or remembered credentials to a logged-in session, through the client's
 * PreLogin and Login calls. Verify and Login clicks are refused while Busy() is true, and the
 * client's answers come back to the success and failure steps, which clear the flags and raise the
 * closing events. Typed logins wait in LoginAfterDelay before SendLogin; automatic ones go to
 * SendLogin directly. The client must pass its groups to SetGroups before it reports a successful
 * verification, as the group step is built from them.
 */
#include "research/ui/UILoginPanel.h"

#include "research/client/TraceHaven.h"

namespace wbn::TraceHavenSDK {

using namespace platform;

namespace {

void Usable(Selectable* widget, bool on) {
    if (widget) widget->SetInteractable(on);
}

void SetOn(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void UILoginPanel::Awake() {
    CheckLinked(m_loginTab && m_groupsTab && m_usernameField && m_passwordField && m_groupsDropdown && m_verifyButton &&
                    m_loginButton && m_cancelButton && m_errorText,
                "Tabs, Username, password, groups, errors and all buttons must be linked.");
    // The password, typed or remembered, is only ever shown masked.
    if (m_passwordField) m_passwordField->contentType = InputField::ContentType::Password;
    SetErrorMessage("");
    if (m_groupsDropdown) m_groupsDropdown->ClearOptions();
}

// Only the delay is cut short here. Once LoginAfterDelay has cleared m_delayRunning, hiding the
// panel leaves m_loggingIn set until the client's answer reaches EndLogin.
void UILoginPanel::OnDisable() {
    // Hidden while a login waits for its delay: that login is called off, and ends here.
    if (!m_delayRunning) return;
    m_delayRunning = false;
    StopCoroutine(delay_);
    EndLogin();
}

// ---- Showing ----

void UILoginPanel::Show(bool allowRememberedLogin) {
    TraceHaven* c = Client();
    if (!c || c->Inactive()) {
        LogWarning("The research client is switched off: there is nothing to log in to");
        return;
    }
    if (Busy()) {
        Log("A login is already under way");
        return;
    }
    if (c->LoggedIn()) {
        // OnLoginSuccess raises onLoginEnd only while m_loggingIn is set, so the login is opened
        // here to keep the two events paired.
        StartLogin();
        Log("Already logged in");
        OnLoginSuccess();
        return;
    }
    // All three parts are needed; a last group of 0 or less counts as nothing remembered.
    const bool remembered = allowRememberedLogin && !c->LastUsername().empty() && !c->LastPassword().empty() &&
                            c->LastGroup() > 0;
    // Stub mode goes on to the automatic login even when allowRememberedLogin is false or the
    // stored values are empty.
    if (!remembered && !c->StubbedServer()) {
        ShowForm();
        return;
    }
    if (c->StubbedServer()) Log("Performing stubbed login");
    else LogF("Found stored credentials: {0}", UserNameForLog(c->LastUsername()));
    StartLogin();
    m_automaticLogin = true;
    // Hidden first: a login the client refuses answers at once, and the form must then stay up.
    Hide();
    SendLogin(c->LastUsername(), c->LastPassword(), c->LastGroup());
}

// Both fields are refilled from the client, so text typed before a failed attempt gives way to
// what the client remembers, or to nothing without a client.
void UILoginPanel::ShowForm() {
    TraceHaven* c = Client();
    SetUsername(c ? c->LastUsername() : "");
    SetPassword(c ? c->LastPassword() : "");
    ShowVerifyStep();
    InternalShow();
}

// Serves ShowForm and Cancel alike. Verify is made usable again because OnVerifyClick switched it
// off; the groups and the typed text stay as they are.
void UILoginPanel::ShowVerifyStep() {
    SetOn(m_loginTab, true);
    SetOn(m_groupsTab, false);
    Usable(m_verifyButton.get(), true);
}

void UILoginPanel::SetGroups(const std::vector<Internal::Group>& groups) {
    // Kept even without a drop-down, since OnVerifySuccess tests this list. Options are added in
    // the same order, so drop-down value 1 stands for m_groups[1].
    m_groups = groups;
    if (!m_groupsDropdown) return;
    m_groupsDropdown->ClearOptions();
    std::vector<std::string> options;
    for (const auto& g : groups) options.push_back(g.unique_id + " - " + g.name);
    m_groupsDropdown->AddOptions(options);
    m_groupsDropdown->RefreshShownValue();
}

void UILoginPanel::ResetSessionData() { SetErrorMessage(""); }

void UILoginPanel::SetUsername(const std::string& text) {
    if (m_usernameField) m_usernameField->SetText(text);
}

void UILoginPanel::SetPassword(const std::string& text) {
    if (m_passwordField) m_passwordField->SetText(text);
}

void UILoginPanel::SetErrorMessage(const std::string& text) {
    if (m_errorText) m_errorText->text = text;
}

bool UILoginPanel::FatalErrorShown() const {
    TraceHaven* c = Client();
    // Without a client or an error panel the answer is false, and the failure steps go on to show
    // the form.
    IErrorPanel* panel = c ? c->ErrorPanel() : nullptr;
    return panel && panel->IsVisible();
}

// ---- Verify ----

void UILoginPanel::OnVerifyClick() {
    if (Busy()) return;
    TraceHaven* c = Client();
    if (!c || c->Inactive()) {
        SetErrorMessage(kSwitchedOff);
        return;
    }
    // Set before the event and the request, so Busy() already holds for a listener, and an answer
    // given at once finds a verification to end.
    m_verifying = true;
    onVerifyStart.Invoke();
    Usable(m_verifyButton.get(), false);
    if (m_usernameField) m_usernameField->DeactivateInputField();
    if (m_passwordField) m_passwordField->DeactivateInputField();
    // The answer may come after the panel is gone, so each handler tests self before calling into
    // it.
    Ref<UILoginPanel> self(this);
    c->PreLogin(
        m_usernameField ? m_usernameField->text() : "", m_passwordField ? m_passwordField->text() : "",
        [self](const std::string&) {
            if (self) self->OnVerifySuccess();
        },
        [self](const std::string& message) {
            if (self) self->OnVerifyFailure(message);
        });
}

void UILoginPanel::EndVerify() {
    if (!m_verifying) return;
    m_verifying = false;
    onVerifyEnd.Invoke();
}

void UILoginPanel::OnVerifySuccess() {
    if (m_groups.empty()) {
        // Nothing to log in to: the group step would offer Login with no group behind it.
        LogError(kNoGroups);
        OnVerifyFailure(kNoGroups);
        return;
    }
    // Ended before the success event, so its listeners find the verification closed and may start
    // a login.
    EndVerify();
    onVerifySuccess.Invoke();
    LogF("Verified: {0} groups to choose from", m_groups.size());
    SetErrorMessage("");
    InternalShow();
    SetOn(m_loginTab, false);
    SetOn(m_groupsTab, true);
    Usable(m_groupsDropdown.get(), true);
    Usable(m_loginButton.get(), true);
    Usable(m_cancelButton.get(), true);
}

void UILoginPanel::OnVerifyFailure(const std::string& message) {
    EndVerify();
    // Written before the fatal check, so the message is already in place when the form comes back
    // later.
    SetErrorMessage(message);
    // Under a fatal error only the error panel speaks; its OK brings the form back.
    if (FatalErrorShown()) return;
    ShowForm();
    onVerifyFailure.Invoke(message);
}

// ---- Login ----

void UILoginPanel::OnLoginClick() {
    if (Busy()) return;
    TraceHaven* c = Client();
    if (!c || c->Inactive()) {
        SetErrorMessage(kSwitchedOff);
        return;
    }
    // The -1 lets one range test cover a missing drop-down as well as an empty list: with 3 groups
    // only 0 to 2 pass.
    const int index = m_groupsDropdown ? m_groupsDropdown->value() : -1;
    if (index < 0 || index >= static_cast<int>(m_groups.size())) {
        SetErrorMessage(kChooseGroup);
        return;
    }
    StartLogin();
    m_automaticLogin = false;
    Usable(m_loginButton.get(), false);
    Usable(m_cancelButton.get(), false);
    m_delayRunning = true;
    delay_ = StartCoroutine(LoginAfterDelay());
}

Routine UILoginPanel::LoginAfterDelay() {
    co_await RealSeconds(m_loginDelay);
    // Cleared before sending: a success hides the panel, and with the flag still set OnDisable
    // would treat this login as one still waiting and call it off.
    m_delayRunning = false;
    // Read and tested again because the choice or the groups may have changed during the delay. A
    // bad index now goes through OnLoginFailure, since the login has started and needs its
    // onLoginEnd.
    const int index = m_groupsDropdown ? m_groupsDropdown->value() : -1;
    if (index < 0 || index >= static_cast<int>(m_groups.size())) {
        OnLoginFailure(kChooseGroup);
        co_return;
    }
    const Internal::Group& group = m_groups[static_cast<std::size_t>(index)];
    // The group's texts are the service's.
    if (TraceHaven* c = Client())
        LogF("Logging in to group {0} - {1}", c->ForLog(group.unique_id), c->ForLog(group.name));
    SendLogin(m_usernameField ? m_usernameField->text() : "", m_passwordField ? m_passwordField->text() : "",
              group.id);
}

// Callers must have called StartLogin first, or the answer would find no login to end.
void UILoginPanel::SendLogin(const std::string& username, const std::string& password, int group) {
    TraceHaven* c = Client();
    if (!c) {
        OnLoginFailure(kSwitchedOff);
        return;
    }
    Ref<UILoginPanel> self(this);
    c->Login(
        username, password, group,
        [self](const std::string&) {
            if (self) self->OnLoginSuccess();
        },
        [self](const std::string& message) {
            if (self) self->OnLoginFailure(message);
        });
}

bool UILoginPanel::StartLogin() {
    if (m_loggingIn) return false;
    m_loggingIn = true;
    onLoginStart.Invoke();
    return true;
}

void UILoginPanel::EndLogin() {
    if (!m_loggingIn) return;
    // Cleared before the event, so a listener sees the panel idle, and a second call raises
    // nothing.
    m_loggingIn = false;
    onLoginEnd.Invoke();
}

void UILoginPanel::OnLoginSuccess() {
    m_automaticLogin = false;
    // Hidden before EndLogin, so Busy() still holds during the hide events and onLoginEnd finds
    // the hiding already begun.
    Hide();
    EndLogin();
    Log("Logged in");
    onLoginSuccess.Invoke();
}

void UILoginPanel::OnLoginFailure(const std::string& message) {
    EndLogin();
    // One automatic attempt only: after any failure the form shows, with the error, and waits.
    if (m_automaticLogin) LogWarning("The remembered login did not succeed; the form shows instead");
    m_automaticLogin = false;
    SetErrorMessage(message);
    // Under a fatal error onLoginFailure is not raised either; onLoginEnd has already gone out
    // above.
    if (FatalErrorShown()) return;
    ShowForm();
    onLoginFailure.Invoke(message);
}

void UILoginPanel::OnCancelClick() { ShowVerifyStep(); }

}  // namespace wbn::TraceHavenSDK
