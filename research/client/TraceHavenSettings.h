#pragma once
// The research settings: which research service the client talks to (server
// entries with address, game id and version), whether the password is
// remembered, the inactivity warning's lead, the time-outs and the offline
// stub's answers. They live in the data asset "TraceHaven/Settings", so a
// deployment configures them without a new build; nothing of them is compiled
// in. Stub mode is not among them: it is a developer's switch, the
// environment variable WBN_RESEARCH_STUB=1 (tests call SetStubbedServer), so
// no shipped file can turn it on.
//
// The address of the active server entry can come from outside: the
// environment variable WBN_RESEARCH_SERVER, when set, replaces it (the same
// checks then apply: https, or http on this machine only).
//
// Call before the client wakes (in the scene's builder). A missing asset
// leaves the client's defaults, which have no server: the client then
// deactivates at wake-up and says why.
#include <string>

namespace wbn::TraceHavenSDK {

class TraceHaven;

inline constexpr const char* kTraceHavenSettings = "TraceHaven/Settings";
inline constexpr const char* kStubEnvironmentVariable = "WBN_RESEARCH_STUB";
inline constexpr const char* kServerEnvironmentVariable = "WBN_RESEARCH_SERVER";

void LoadTraceHavenSettings(TraceHaven& client, const std::string& resourcePath = kTraceHavenSettings);

}  // namespace wbn::TraceHavenSDK
