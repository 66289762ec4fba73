/*
 * Runs a logout from button press to answer. m_delayRunning covers the wait and m_requestSent the
 * client's work; together they make LoggingOut() refuse further presses, and Settled frees the
 * button however the attempt ends.
 */
#include "research/ui/UILogoutPanel.h"

#include "research/client/TraceHaven.h"

namespace wbn::TraceHavenSDK {

using namespace platform;

void UILogoutPanel::Awake() { CheckLinked(static_cast<bool>(m_nameField), "Name field must be linked."); }

void UILogoutPanel::OnDisable() {
    if (!m_delayRunning) return;
    m_delayRunning = false;
    StopCoroutine(delay_);
    Settled();
}

void UILogoutPanel::SetUsername(const std::string& username, const std::string& teamName) {
    // With the default text, user "Ana" and team "Red" give "Not Ana?"; the team shows only if the
    // text contains {1}.
    if (m_nameField) m_nameField->text = Format(m_nameText, {username, teamName});
}

void UILogoutPanel::OnLogoutButtonClick() {
    if (LoggingOut()) return;
    onBeforeLogout.Invoke();
    if (m_logoutButton) m_logoutButton->SetInteractable(false);
    m_delayRunning = true;
    delay_ = StartCoroutine(LogoutAfterDelay());
}

Routine UILogoutPanel::LogoutAfterDelay() {
    co_await RealSeconds(m_logoutDelay);
    m_delayRunning = false;
    TraceHaven* c = Client();
    if (!c || !c->LoggedIn()) {
        // Nobody left to log out (the session ended meanwhile).
        Settled();
        co_return;
    }
    // Set before the call: an answer given at once clears it in Settled, whereas setting it
    // afterwards would block later presses.
    m_requestSent = true;
    Ref<UILogoutPanel> self(this);
    c->Logout(
        [self](const std::string&) {
            if (self) self->OnLogoutSuccess();
        },
        [self](const std::string&) {
            if (self) self->Settled();
        });
}

void UILogoutPanel::OnLogoutSuccess() {
    Settled();
    Log("Logged out");
    onAfterLogout.Invoke();
}

void UILogoutPanel::Settled() {
    m_requestSent = false;
    if (m_logoutButton) m_logoutButton->SetInteractable(true);
}

}  // namespace wbn::TraceHavenSDK
