/*
 * Builds a practice game in which a party stands at the end of a road into the town, with the town
 * either empty or filled to leave just enough room for it. The player must be made first, because
 * the fill and the arriving party both register creatures in that player's data. All of it is
 * compiled only without NDEBUG.
 */
#include "journey/town/DeveloperTown.h"

#include <vector>

#include "core/content/MapPaths.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/DeveloperPlayer.h"

namespace wbn {

using namespace platform;

#ifndef NDEBUG

namespace {

void FillTown(UserData& ud, int townPath, int room) {
    WumbelinvilleState& town = ud.wumbelinvilleState;
    // Parties of at most 16: a room of 40 gives 16, 16 and 8, and a room of 0 or less gives none.
    for (; room > 0; room -= 16) town.AddNewParty(NewRegisteredParty(ud, room < 16 ? room : 16));
    // Every award but the one the arriving party earns: the town path at its last level.
    for (int path = 0; path < PathLevels::NUM_PATHS; ++path)
        for (int level = 0; level <= PathLevels::MAX_LEVEL; ++level)
            if (path != townPath || level != PathLevels::MAX_LEVEL) town.AwardEarned(path, level, &ud);
    // Building numbers count from 1, so the loop includes the count itself.
    for (int b = 1; b <= town.BuildingAwardCount(); ++b) town.GetAwardForBuilding(b)->has_been_seen = true;
    while (ud.pathLevels.GetLevelForPath(townPath) != PathLevels::MAX_LEVEL) ud.pathLevels.CheatIncrementPathLevel(townPath);
}

}  // namespace

bool PrepareDeveloperTown(DataManager& dm, const DeveloperTown& start) {
    const std::vector<const MapPath*> roads =
        dm.mapPaths ? dm.mapPaths->GetPathsEndingAtModule(Module::Wumbelinville) : std::vector<const MapPath*>{};
    if (roads.empty()) {
        Log::Error("The journey layout has no path into the town; the town start is left out");
        return false;
    }
    // Afresh: the town fills up to its maximum from empty.
    UserData* player = UseDeveloperPlayer(dm, PuzzleMode::JOURNEY, true);
    if (!player) {
        Log::Error("The practice player could not be made; the town start is left out");
        return false;
    }
    UserData& ud = *player;
    const MapPath& road = *roads.front();
    // 0 becomes 1 and 20 becomes 16; the fill below leaves exactly this clamped number of places
    // free.
    const int arriving = start.arriving < 1 ? 1 : (start.arriving > 16 ? 16 : start.arriving);
    if (start.full) FillTown(ud, road.id, dm.MAX_WUMBELINS - arriving);
    ud.currentParty = NewRegisteredParty(ud, arriving);
    ud.currentPath = road.id;
    ud.currentIndexInPath = static_cast<int>(road.puzzles.size());
    Log::Info("Starting in the town with " + std::to_string(arriving) + " Wumbelins arriving" +
              (start.full ? " to fill it" : ""));
    return true;
}

#endif

}  // namespace wbn
