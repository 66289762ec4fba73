#pragma once
// The rest stops' two rules that depend only on the saved game: how many
// creatures must stand on the ground before a party may leave, and which
// narration greets a party. Both are free of scene objects so that they can be
// checked case by case.
//
// Contracts:
// - The required party is 16, except at the end of the game (every creature
//   the player may have exists and none waits on the home isle): then the
//   creatures left at that rest stop are enough. Never 0 or less.
// - The narration candidates are clip names under "audio/narrator/"; the rest
//   stop picks one uniformly. An empty list means no narration.
#include <string>
#include <vector>

#include "core/records/Module.h"
#include "shell/NarrationTypes.h"

namespace wbn {

class MapPaths;
class UserData;

constexpr int kFullParty = 16;

// `groundCount`: creatures standing on the rest stop's ground now.
int RequiredPartySize(Module restStop, const UserData& user, int groundCount, int maxWumbelins);

// Whether a party has already set out on a path that leaves this rest stop: the first puzzle of
// path 1 or 2 (Zirovuz Arad) or of path 3 (Zizad Adar) was visited in journey mode.
bool PathsOnwardVisited(Module restStop, const UserData& user, const MapPaths& paths);

// `level`: the current path's level 0 to 3; `fullPartyRequired`: the required party is 16.
std::vector<std::string> RestStopNarrationCandidates(Module restStop, NarrationType kind, int level,
                                                     bool fullPartyRequired, bool pathsOnwardVisited);

}  // namespace wbn
