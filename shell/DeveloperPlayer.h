#pragma once
// Who the developer starts play as, and how they (and the developer entries
// of the options, and the tests) make new creatures for a saved game.
//
// Every developer start (`--module`, `--rest-stop`, `--town-arrival`) plays as
// the hidden practice-only player, which no player list shows, so no real
// player's saved game is ever touched by one.
#include "core/records/PuzzleMode.h"
#include "core/records/TravelParty.h"

namespace wbn {

class DataManager;
class UserData;

// Makes the practice-only player current in `mode`: from a new saved game when `afresh`, else as
// the last developer start left it (made when missing); saves. Its saved game; none when the
// player cannot be made (the caller says what it gives up).
UserData* UseDeveloperPlayer(DataManager& dm, PuzzleMode mode, bool afresh);

// `n` new Wumbelins registered in the player's record, as one party: each a look the record can
// still make, none alike, each with a name from the game's name table. Fewer (the log says so)
// when the record runs out of looks.
TravelParty NewRegisteredParty(UserData& ud, int n);

}  // namespace wbn
