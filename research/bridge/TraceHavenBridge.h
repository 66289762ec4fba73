#pragma once
// The game's bridge to the research client: it connects the client's and its
// panels' events to the shell's handlers (wait windows, the error message, the
// inactivity warning, which never covers the error panel), passes the player's
// presses and keys on to the client's inactivity clock, shows the login panel
// once the client is awake, and gives the error panel's OK its meaning: the
// session ends. Whenever a session ends (a logout, an abort, that OK), the
// login form comes back for the next player.
//
// The shell's wait windows come in pairs: each one it is asked to show is
// hidden exactly once. A logout that does not succeed ends its wait window too
// (when the error panel takes over, or the session is aborted), so no window
// is left over the panel that needs the player.
#include <functional>

#include "platform/object/Object.h"

namespace wbn::TraceHavenSDK {
class TraceHaven;
}

namespace wbn {

struct TraceHavenPanels;

class TraceHavenBridge : public platform::Component {
public:
    platform::Ref<TraceHavenSDK::TraceHaven> client;

    // Wires everything once, in the scene's builder.
    void Bind(TraceHavenSDK::TraceHaven* traceHaven, const TraceHavenPanels& panels);

    void Start() override;
    void Update() override;

    // The error panel's OK.
    void OnErrorOk();

    // A wait window of the shell, shown at most once until it is hidden again.
    struct WaitPair {
        std::function<void()> show, hide;
        bool open = false;
        void Start();
        void End();
    };

private:
    void ShowLoginForm();

    WaitPair login_, verify_, logout_, retry_;
    bool loginShown_ = false;
};

}  // namespace wbn
