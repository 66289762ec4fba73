#pragma once
// Where a chosen player's journey goes on: the resume rule of the journey flow on a saved game,
// apart from the service, so that what a start will do can be told from a saved game alone (the
// kill run of bench/ predicts a restart with it).
//
// Contracts:
// - Practice mode goes to the map; a player without creatures to the home isle; a party on its
//   way to a stop goes on at that stop (a puzzle, or the path's end); with nobody travelling the
//   position is cleared and the map opens.
// - A party that set out but never reached a stop (the game ended during its first transition,
//   before it moved the party on) goes back to the camp it left and the position is cleared:
//   otherwise it would wait outside every party, and the camp would later greet it as an arrival
//   from a path it never walked. `partySentBack` says so; the caller saves.
#include "core/records/Module.h"

namespace wbn {

class MapPaths;
class UserData;

struct JourneyResume {
    Module module = Module::Map;
    bool partySentBack = false;
};

// Applies the rule to the saved game (the position and parties change as said above).
JourneyResume ResumeJourney(UserData& ud, const MapPaths* paths);

}  // namespace wbn
