// The inactivity limit the service sets at login: a warning shortly before it
// runs out, and the end of the session when it does. It counts the system's
// UTC time from the last request or the last player input, so it runs on while
// the game's time scale is 0. A limit of 0 or less means no limit.
//
// Player input alone does not reach the service, whose own clock counts only
// requests; so while the player is busy and the service's clock nears the
// limit, the client touches the session once (see KeepSessionAliveForPlayer).
#include <algorithm>

#include "platform/object/Clock.h"
#include "research/client/TraceHaven.h"

namespace wbn::TraceHavenSDK {

namespace {

double Now() { return platform::Clock::Current().UnixTimestamp(); }

}  // namespace

double TraceHaven::InactivityLimit() const { return m_loginData ? m_loginData->inactivity_limit * 60.0 : 0.0; }

double TraceHaven::InactiveSecondsElapsed() const { return Now() - m_lastInteractionTime; }

void TraceHaven::ResetInteractionTimer() {
    m_lastInteractionTime = m_lastRequestTime = Now();
    m_inactivityWarningShown = false;
    m_expiryShown = false;
}

void TraceHaven::RegisterPlayerInput() {
    if (m_inactive || m_stubbedServer || !LoggedIn()) return;
    // Input does not bring an expired session back.
    if (InactivityLimit() > 0 && InactiveSecondsRemaining() <= 0) return;
    m_lastInteractionTime = Now();
    // The warning stays raised: it comes at most once between two requests, however often the child presses.
}

bool TraceHaven::SessionExpired() const {
    return LoggedIn() && !m_stubbedServer && InactivityLimit() > 0 && InactiveSecondsRemaining() <= 0;
}

void TraceHaven::CheckInactivity() {
    if (!LoggedIn() || m_stubbedServer) return;
    if (auto* bridge = EmbeddedAPI(); bridge && bridge->Active()) return;
    const double limit = InactivityLimit();
    if (limit <= 0) return;
    const double now = Now();
    KeepSessionAliveForPlayer(now, limit);
    const double remaining = limit - (now - m_lastInteractionTime);
    if (remaining > m_inactivityWarningSecondsLeft) return;
    if (remaining > 0) {
        if (!m_inactivityWarningShown) {
            m_inactivityWarningShown = true;
            onInactivityWarning.Raise();
        }
        return;
    }
    ShowExpiry();
}

void TraceHaven::ShowExpiry() {
    const std::string text = MessageFor(ErrorCodes::SessionExpired);
    if (!m_expiryShown) LogErrorF("Fatal error: {0} [code {1}]", text, ErrorCodeName(8));
    IErrorPanel* panel = ErrorPanel();
    if (!panel) {
        m_expiryShown = true;
        AbortSession();
        return;
    }
    // Shown again whenever something hid it, for as long as the session lasts.
    if (!m_expiryShown || !panel->IsVisible()) panel->Show(ErrorPanelStyle::Fatal, text);
    m_expiryShown = true;
}

void TraceHaven::KeepSessionAliveForPlayer(double now, double limit) {
    const bool inputSinceRequest = m_lastInteractionTime > m_lastRequestTime;
    if (!inputSinceRequest || m_activeRequest || !m_queue.empty()) return;
    // At the point the warning would have come, and never more often than every half limit.
    const double idle = now - m_lastRequestTime;
    if (idle < std::max(limit - m_inactivityWarningSecondsLeft, limit / 2)) return;
    TouchSession();
}

}  // namespace wbn::TraceHavenSDK
