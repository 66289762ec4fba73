#pragma once
// What the client needs of its panels and of the device streams, as small
// interfaces: the panels (error, login, logout) and the device-stream
// component implement them on their own scene components, and the client
// holds each through a PanelRef, which reads as none once the component is
// gone. Every one of them is optional: the client works without it.
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "research/internal/ResponseRecords.h"

namespace wbn::TraceHavenSDK {

enum class ErrorPanelStyle { RetryAbort = 0, Fatal = 1 };

class IErrorPanel {
public:
    virtual ~IErrorPanel() = default;
    // Fatal: only the OK button; RetryAbort: Retry and Abort. Ends a pending retry first.
    virtual void Show(ErrorPanelStyle style, const std::string& message) = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual void ResetSessionData() = 0;
};

class ILoginPanel {
public:
    virtual ~ILoginPanel() = default;
    virtual void Show(bool allowRememberedLogin) = 0;
    virtual void Hide() = 0;
    // The groups of the last verification, in the drop-down's order.
    virtual void SetGroups(const std::vector<Internal::Group>& groups) = 0;
    virtual void ResetSessionData() = 0;
};

class ILogoutPanel {
public:
    virtual ~ILogoutPanel() = default;
    virtual void SetUsername(const std::string& username, const std::string& teamName) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ResetSessionData() = 0;
};

class IDeviceStreams {
public:
    virtual ~IDeviceStreams() = default;
    virtual void BeginSession() = 0;  // after a successful login
    virtual void EndSession() = 0;    // with the session data
    virtual void HideUI() = 0;        // with the rest of the in-game UI
};

// A weak handle to a component that implements interface I.
template <typename I>
class PanelRef {
public:
    PanelRef() = default;
    template <typename C>
    PanelRef(C* component) : component_(component) {}

    I* get() const { return dynamic_cast<I*>(component_.get()); }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    platform::Component* component() const { return component_.get(); }

private:
    platform::Ref<platform::Component> component_;
};

}  // namespace wbn::TraceHavenSDK
