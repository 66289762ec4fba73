#pragma once
// A developer's way straight into the home town with a party arriving, so that the
// town's arrival, its award building, its houses and its banner can be played and
// looked at without walking a whole journey. Debug builds only: a release build
// has no such start (StartDeveloperTown then refuses).
#include "core/records/TravelParty.h"

namespace wbn {

class UserData;

// `n` new Wumbelins registered in the player's record, as one party (also for the town's tests and
// benchmark, which fill towns the same way).
TravelParty NewRegisteredParty(UserData& ud, int n);

struct DeveloperTown {
    int arriving = 16;  // Wumbelins on the road into town, 1 to 16
    // The town already holds parties up to the maximum less the arrivals, with fifteen awards
    // seen, so the arrival fills it and earns the sixteenth.
    bool full = false;
};

// With developer content: makes the practice-only player afresh (so no real player's saved game
// is touched) in journey mode, puts the party on the road past the town path's last puzzle,
// prepares the full town when asked, and loads the town. False, and nothing changed, otherwise.
bool StartDeveloperTown(const DeveloperTown& start);

}  // namespace wbn
