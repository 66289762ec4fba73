#pragma once
// The research client's logout panel: who is logged in ("Not {0}?", with {0}
// the user name and {1} the team's name) and a logout button. The client
// shows it after a login and hides it with the rest of its panels.
//
// The button raises onBeforeLogout, waits m_logoutDelay seconds of real time
// and logs out; onAfterLogout follows only a logout that succeeded. Presses
// while a logout is under way are ignored; a panel hidden during the delay
// calls its logout off.
#include <string>

#include "platform/object/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "research/client/PanelSeams.h"
#include "research/ui/UIBase.h"

namespace wbn::TraceHavenSDK {

class UILogoutPanel : public Internal::UIBase, public ILogoutPanel {
public:
    platform::UiEvent<> onBeforeLogout, onAfterLogout;
    platform::Ref<platform::Text> m_nameField;
    platform::Ref<platform::Button> m_logoutButton;  // made unusable while a logout is under way
    std::string m_nameText = "Not {0}?";
    float m_logoutDelay = 0.5f;

    std::string LogPrefix() const override { return "[THUI Logout] "; }
    void Awake() override;
    void OnDisable() override;

    void SetUsername(const std::string& username, const std::string& teamName) override;
    void Show() override { InternalShow(); }
    void Hide() override { InternalHide(); }
    void ResetSessionData() override {}

    void OnLogoutButtonClick();
    void OnLogoutSuccess();

    bool LoggingOut() const { return m_delayRunning || m_requestSent; }

private:
    platform::Routine LogoutAfterDelay();
    void Settled();

    bool m_delayRunning = false;
    bool m_requestSent = false;
    platform::RoutineHandle delay_;
};

}  // namespace wbn::TraceHavenSDK
