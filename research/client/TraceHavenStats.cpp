#include "research/client/TraceHavenStats.h"

#include <string>

#include "research/client/TraceHaven.h"

namespace wbn::TraceHavenSDK {

void TraceHavenStats::OnGUI() {
    if (!client) return;
    using platform::GUILayout;
    GUILayout::BeginArea(platform::Rect(10, 40, 300, 30));
    GUILayout::Label("TH Queue Length: " + std::to_string(client->QueueLength()));
    GUILayout::EndArea();
    GUILayout::BeginArea(platform::Rect(10, 70, 300, 30));
    GUILayout::Label("LSL Data Count : " + std::to_string(client->LslDataCount()));
    GUILayout::EndArea();
    // Records that never went out: the service did not keep up, or the session ended first.
    GUILayout::BeginArea(platform::Rect(10, 100, 300, 30));
    GUILayout::Label("LSL Dropped    : " + std::to_string(client->LslDroppedCount()));
    GUILayout::EndArea();
}

}  // namespace wbn::TraceHavenSDK
