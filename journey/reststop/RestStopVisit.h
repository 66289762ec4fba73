#pragma once
// A developer's way into a rest stop without playing the journey there: the
// developer player's saved game (shell/DeveloperPlayer.h) is set up as if a
// party had just reached the end of a path ending at the camp (with `arriving`
// new creatures, joining `waiting` new ones already in the camp), or, with no
// arrivals, as if the camp were opened from the map. The scenario scripts and the tests use it;
// the game offers it only in debug builds.
#include "core/records/Module.h"

namespace wbn {

class DataManager;

struct RestStopVisit {
    Module camp = Module::ZirovuzArad;
    int arriving = 0;
    int waiting = 0;
};

// Makes the developer player current in journey mode, as the last visit left it, and sets up the
// visit; false, with the reason in the log, when it cannot. A party still travelling goes
// back to its start camp first, as the map sends it. Saves.
bool PrepareRestStopVisit(DataManager& dm, const RestStopVisit& visit);

}  // namespace wbn
