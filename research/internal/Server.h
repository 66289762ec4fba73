#pragma once
// One entry of the research service's configuration: the address the client
// talks to and who the game is there.
#include <string>

namespace wbn::TraceHavenSDK::Internal {

struct Server {
    std::string Name;     // shown in the start-up log line
    std::string Url;      // base address of the service
    int GameId = 0;       // the game's id at the service
    std::string GameVersion;
};

}  // namespace wbn::TraceHavenSDK::Internal
