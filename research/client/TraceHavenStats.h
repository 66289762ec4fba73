#pragma once
// The developer overlay of the research client: how many requests wait in the
// queue, how many device records were submitted and how many of them were
// dropped unsent. Made by the client at wake-up
// only when its m_showStats is set.
#include "platform/ui/ImGui.h"

namespace wbn::TraceHavenSDK {

class TraceHaven;

class TraceHavenStats : public platform::GuiBehaviour {
public:
    TraceHaven* client = nullptr;  // the client whose child this is; it outlives the overlay
    void OnGUI() override;
};

}  // namespace wbn::TraceHavenSDK
