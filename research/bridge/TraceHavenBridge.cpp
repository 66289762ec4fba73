#include "research/bridge/TraceHavenBridge.h"

#include "platform/input/Input.h"
#include "research/bridge/TraceHavenPanelsBuild.h"
#include "research/client/TraceHaven.h"
#include "research/lsl/UIStreamsPanel.h"
#include "research/ui/UIErrorPanel.h"
#include "research/ui/UILoginPanel.h"
#include "research/ui/UILogoutPanel.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;
using namespace TraceHavenSDK;

namespace {

// A handler of the shell, called when the shell is there.
std::function<void()> Shell(void (MainController::*handler)()) {
    return [handler] {
        if (MainController* shell = MainController::Instance()) (shell->*handler)();
    };
}

}  // namespace

void TraceHavenBridge::WaitPair::Start() {
    if (open) return;
    open = true;
    if (show) show();
}

void TraceHavenBridge::WaitPair::End() {
    if (!open) return;
    open = false;
    if (hide) hide();
}

void TraceHavenBridge::Bind(TraceHaven* traceHaven, const TraceHavenPanels& panels) {
    client = traceHaven;
    login_ = {Shell(&MainController::OnTraceHavenLoginStart), Shell(&MainController::OnTraceHavenLoginEnd)};
    verify_ = {Shell(&MainController::OnTraceHavenVerifyStart), Shell(&MainController::OnTraceHavenVerifyEnd)};
    logout_ = {Shell(&MainController::OnTraceHavenLogoutStart), Shell(&MainController::OnTraceHavenLogoutEnd)};
    retry_ = {Shell(&MainController::OnTraceHavenRetryStart), Shell(&MainController::OnTraceHavenRetryEnd)};
    // A listener that outlives the bridge does nothing.
    Ref<TraceHavenBridge> self(this);

    UILoginPanel* login = panels.login;
    login->onLoginStart.AddPersistentListener([self] { if (self) self->login_.Start(); });
    login->onLoginEnd.AddPersistentListener([self] { if (self) self->login_.End(); });
    login->onVerifyStart.AddPersistentListener([self] { if (self) self->verify_.Start(); });
    login->onVerifyEnd.AddPersistentListener([self] { if (self) self->verify_.End(); });
    login->onVerifyFailure.AddPersistentListener([](const std::string& message) {
        if (MainController* shell = MainController::Instance()) shell->OnTraceHavenVerifyFailure(message);
    });
    login->onBeforeShow.AddPersistentListener(Shell(&MainController::OnTraceHavenLoginShow));

    UILogoutPanel* logout = panels.logout;
    logout->onBeforeLogout.AddPersistentListener([self] {
        if (!self) return;
        if (MainController* shell = MainController::Instance()) shell->OnTraceHavenBeforeLogout();
        self->logout_.Start();
    });
    logout->onAfterLogout.AddPersistentListener([self] {
        if (!self) return;
        self->logout_.End();
        if (MainController* shell = MainController::Instance()) shell->OnTraceHavenAfterLogout();
        self->ShowLoginForm();
    });

    UIErrorPanel* error = panels.error;
    error->onRetryStart.AddPersistentListener([self] { if (self) self->retry_.Start(); });
    error->onRetryEnd.AddPersistentListener([self] { if (self) self->retry_.End(); });
    error->onBeforeShow.AddPersistentListener([self] {
        if (!self) return;
        // The error panel needs the player: no logout wait may cover it.
        self->logout_.End();
        if (MainController* shell = MainController::Instance()) shell->OnTraceHavenErrorAppeared();
    });
    error->onAfterHide.AddPersistentListener(Shell(&MainController::OnTraceHavenErrorDisappeared));
    error->m_okButton->onClick.AddPersistentListener([self] { if (self) self->OnErrorOk(); });

    Ref<UIErrorPanel> errorShown(error);
    traceHaven->onInactivityWarning.Add([errorShown] {
        // An error the player must answer first stays uncovered; the warning gives way to it.
        if (errorShown && errorShown->IsVisible()) return;
        if (MainController* shell = MainController::Instance()) shell->OnInactivityWarning();
    });
    traceHaven->onSessionAborted.Add([self] {
        if (!self) return;
        self->logout_.End();
        if (MainController* shell = MainController::Instance()) shell->OnTraceHavenAbort();
        self->ShowLoginForm();
    });

    UIStreamsPanel* streams = panels.streams;
    Ref<UIStreamsPanel> shown(streams);
    panels.devicesButton->onClick.AddPersistentListener([shown] { if (shown) shown->Show(); });
}

void TraceHavenBridge::Start() {
    TraceHaven* c = client.get();
    if (!c || c->Inactive() || loginShown_) return;
    loginShown_ = true;
    c->ShowLoginPanel(true);
}

void TraceHavenBridge::Update() {
    // Playing is activity: a press or a key keeps the research session from timing out.
    if (TraceHaven* c = client.get(); c && (Input::GetMouseButtonDown(0) || Input::anyKeyDown()))
        c->RegisterPlayerInput();
}

void TraceHavenBridge::OnErrorOk() {
    // A fatal error ends what the session can do: it ends here too (and the form comes back).
    if (TraceHaven* c = client.get()) c->AbortSession();
}

void TraceHavenBridge::ShowLoginForm() {
    // The next player logs in with their own name: no remembered login here.
    if (TraceHaven* c = client.get(); c && !c->Inactive()) c->ShowLoginPanel(false);
}

}  // namespace wbn
