/*
 * Switches a panel's object on or off unless listeners bound in the scene take that over, and
 * finds the client for the panels built on it.
 */
#include "research/ui/UIBase.h"

#include "research/client/TraceHaven.h"

namespace wbn::TraceHavenSDK::Internal {

bool UIBase::IsVisible() const { return gameObject()->activeSelf(); }

void UIBase::InternalShow() {
    onBeforeShow.Invoke();
    // At a count of zero onShow is not raised at all, so a listener outside that count hears
    // nothing.
    if (onShow.GetPersistentEventCount() > 0) onShow.Invoke();
    else gameObject()->SetActive(true);
}

void UIBase::InternalHide() {
    if (onHide.GetPersistentEventCount() > 0) onHide.Invoke();
    else gameObject()->SetActive(false);
    onAfterHide.Invoke();
}

TraceHaven* UIBase::Client() const {
    if (TraceHaven* c = client.get()) return c;
    return TraceHaven::HasInstance() ? TraceHaven::Instance() : nullptr;
}

bool UIBase::CheckLinked(bool allLinked, const char* error) const {
    if (!allLinked) LogError(error);
    return allLinked;
}

}  // namespace wbn::TraceHavenSDK::Internal
