#pragma once
// The look of the research client's panels in the game: the login panel (its
// verify and group steps), the logout panel, the error panel and the device
// streams panel, drawn in the game's interface colours with Andika text of at
// least 40 units and buttons a child's finger can hit. Rectangles are frame
// units (2048 x 1536, origin lower left). Each builder makes its panel
// switched off, with its parts linked and its buttons bound to the panel's
// own operations; what the scene adds (the OK of the error panel, the devices
// button of the logout panel) is left to the scene.
#include <string>

#include "platform/object/Engine.h"
#include "platform/object/Object.h"

namespace wbn::platform {
class Button;
}

namespace wbn::TraceHavenSDK {
class UIErrorPanel;
class UILoginPanel;
class UILogoutPanel;
class UIStreamsPanel;
}  // namespace wbn::TraceHavenSDK

namespace wbn {

// The template of one device-stream item, under the streams panel's list.
inline constexpr const char* kStreamItemTemplate = "TraceHaven/StreamItem";

struct TraceHavenPanels {
    TraceHavenSDK::UILoginPanel* login = nullptr;
    TraceHavenSDK::UILogoutPanel* logout = nullptr;
    TraceHavenSDK::UIErrorPanel* error = nullptr;
    TraceHavenSDK::UIStreamsPanel* streams = nullptr;
    platform::Button* devicesButton = nullptr;  // on the logout panel: opens the streams panel
    platform::Button* closeStreamsButton = nullptr;
};

// Under `parent`: a canvas for the logout panel below the game's own panels, and one above them
// for the login, streams and error panels (the error panel on top).
TraceHavenPanels BuildTraceHavenPanels(platform::Transform* parent);
void RegisterTraceHavenTemplates(platform::TemplateRegistry& templates);

}  // namespace wbn
