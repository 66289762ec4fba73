#pragma once
// The base of the research client's panels (login, logout, error, device
// streams and their items): showing and hiding with the events a scene binds.
//
// Showing raises onBeforeShow, then either hands the showing to the scene's own
// onShow listeners (an animation, say) or, with none bound, switches the
// panel's object on. Hiding is the mirror: onHide's scene listeners or
// switching off, then onAfterHide. A panel is visible while its object is on.
//
// Panels reach the client through `client` (set by the scene), else through
// the client's single instance when one exists; they never make one.
#include <string>

#include "platform/ui/UiEvent.h"
#include "research/client/Base.h"

namespace wbn::TraceHavenSDK {
class TraceHaven;
}

namespace wbn::TraceHavenSDK::Internal {

class UIBase : public Base {
public:
    platform::UiEvent<> onBeforeShow, onAfterHide, onShow, onHide;
    platform::Ref<TraceHaven> client;

    std::string LogPrefix() const override { return "[THUI Base]"; }
    virtual bool IsVisible() const;
    virtual void ResetSessionData() {}

    void InternalShow();
    void InternalHide();

protected:
    TraceHaven* Client() const;
    // Logs the error once when the scene left a part unlinked; false then.
    bool CheckLinked(bool allLinked, const char* error) const;
};

}  // namespace wbn::TraceHavenSDK::Internal
