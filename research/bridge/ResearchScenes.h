#pragma once
// Puts the research client into the game: the main scene gets the client (with
// the research settings, "TraceHaven/Settings"), its panels, the device
// streams, the hosting-page receiver and the bridge to the shell, all under
// one object "TraceHaven" kept across scene loads. Call after the shell's
// scenes are registered (it builds on the shell's main scene).
//
// The research service's address may come from outside the settings: the
// environment variable WBN_RESEARCH_SERVER (the game's --research-server
// sets it) replaces the address of the active server entry.
#include "platform/object/Engine.h"

namespace wbn {

namespace TraceHavenSDK {
class TraceHaven;
}

// Builds the research objects into the scene being built; returns the client.
TraceHavenSDK::TraceHaven* BuildTraceHavenObjects();
void RegisterResearchScenes(platform::SceneRegistry& scenes, platform::TemplateRegistry& templates);

}  // namespace wbn
