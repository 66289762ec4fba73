#pragma once
// The research client's login panel, in two steps: verify (user name,
// password, Verify) and group (a drop-down of the groups the verification
// found, "unique_id - name", with Login and Cancel).
//
// Show(true) logs in at once with remembered credentials (or in stub mode);
// otherwise it shows the verify step with the remembered user name and, when
// passwords are remembered, the password in its masked field.
//
// What the scene may rely on: every onVerifyStart is followed by exactly one
// onVerifyEnd, and every onLoginStart by exactly one onLoginEnd, whatever the
// answer (a fatal error and a refused request included); nothing starts while
// the client is switched off. A failed automatic login is tried only once: the
// verify step then shows with the error. Under a fatal error the panel stays
// hidden and leaves the telling to the error panel; the scene's OK brings the
// form back. A verification that finds no group shows an error, not Login.
#include <string>
#include <vector>

#include "platform/object/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "research/client/PanelSeams.h"
#include "research/ui/UIBase.h"

namespace wbn::TraceHavenSDK {

class UILoginPanel : public Internal::UIBase, public ILoginPanel {
public:
    static constexpr const char* kNoGroups = "This account has no group to play in. Please ask your researcher.";
    static constexpr const char* kChooseGroup = "Please choose a group.";
    static constexpr const char* kSwitchedOff = "The research client is switched off.";

    platform::UiEvent<> onVerifyStart, onVerifyEnd, onVerifySuccess;
    platform::UiEvent<const std::string&> onVerifyFailure;
    platform::UiEvent<> onLoginStart, onLoginEnd, onLoginSuccess;
    platform::UiEvent<const std::string&> onLoginFailure;

    platform::Ref<platform::GameObject> m_loginTab, m_groupsTab;
    platform::Ref<platform::InputField> m_usernameField, m_passwordField;
    platform::Ref<platform::Dropdown> m_groupsDropdown;
    platform::Ref<platform::Button> m_verifyButton, m_loginButton, m_cancelButton;
    platform::Ref<platform::Text> m_errorText;
    float m_loginDelay = 0.5f;

    std::string LogPrefix() const override { return "[THUI Login] "; }
    void Awake() override;
    void OnDisable() override;

    void Show(bool allowRememberedLogin) override;
    void Hide() override { InternalHide(); }
    void SetGroups(const std::vector<Internal::Group>& groups) override;
    void ResetSessionData() override;

    void SetUsername(const std::string& text);
    void SetPassword(const std::string& text);
    void SetErrorMessage(const std::string& text);

    void OnVerifyClick();
    void OnLoginClick();
    void OnCancelClick();

    // The steps the panel hands the client as handlers.
    void OnVerifySuccess();
    void OnVerifyFailure(const std::string& message);
    void OnLoginSuccess();
    void OnLoginFailure(const std::string& message);

    platform::InputField* UsernameField() const { return m_usernameField.get(); }
    platform::InputField* PasswordField() const { return m_passwordField.get(); }
    platform::Text* ErrorText() const { return m_errorText.get(); }
    const std::vector<Internal::Group>& Groups() const { return m_groups; }
    bool Busy() const { return m_verifying || m_loggingIn; }

private:
    void ShowForm();
    void ShowVerifyStep();
    bool FatalErrorShown() const;
    bool StartLogin();
    void EndLogin();
    void EndVerify();
    void SendLogin(const std::string& username, const std::string& password, int group);
    platform::Routine LoginAfterDelay();

    std::vector<Internal::Group> m_groups;
    bool m_verifying = false;
    bool m_loggingIn = false;
    bool m_delayRunning = false;
    bool m_automaticLogin = false;  // the login under way used the remembered credentials
    platform::RoutineHandle delay_;
};

}  // namespace wbn::TraceHavenSDK
