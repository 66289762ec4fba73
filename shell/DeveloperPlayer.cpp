/*
 * Puts the practice-only player in place for a developer start, and registers random creatures as
 * a party.
 */
#include "shell/DeveloperPlayer.h"

#include <vector>

#include "core/records/CreatedWumbelins.h"
#include "core/save/SavedGameContext.h"
#include "core/save/UserData.h"
#include "shell/DataManager.h"

namespace wbn {

UserData* UseDeveloperPlayer(DataManager& dm, PuzzleMode mode, bool afresh) {
    const std::string name = DataManager::PRACTICE_ONLY_USERNAME;
    if (afresh) dm.DeleteUserData(name);
    if (!dm.AddNewUsername(name)) dm.SetCurrentUser(name, false);
    // SetCurrentUser returns nothing, so success is read from the state; setting the mode below
    // needs a current saved game.
    if (dm.CurrentUserName() != name || !dm.CurrentUserData()) return nullptr;
    dm.CurrentPuzzleMode(mode);
    return dm.CurrentUserData();
}

TravelParty NewRegisteredParty(UserData& ud, int n) {
    std::vector<Wumbelin> made =
        CreatedWumbelins::GenerateRandomSet(n, {}, &ud.createdWumbelins, SavedGameContext::NameTable());
    TravelParty party;
    // A party holds ids, which exist only once the creatures are registered.
    for (int id : ud.createdWumbelins.AddNewWumbelins(made)) party.AddToParty(id);
    return party;
}

}  // namespace wbn
