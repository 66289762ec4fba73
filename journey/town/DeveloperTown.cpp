#include "journey/town/DeveloperTown.h"

#include <memory>
#include <vector>

#include "core/content/MapPaths.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

TravelParty NewRegisteredParty(UserData& ud, int n) {
    std::vector<std::shared_ptr<Wumbelin>> made;
    for (auto& w : Wumbelin::GenerateRandomSet(n)) made.push_back(std::make_shared<Wumbelin>(w));
    TravelParty party;
    for (int id : ud.createdWumbelins.AddNewWumbelins(made)) party.AddToParty(id);
    return party;
}

#ifndef NDEBUG

namespace {

void FillTown(UserData& ud, int townPath, int room) {
    WumbelinvilleState& town = ud.wumbelinvilleState;
    for (; room > 0; room -= 16) town.AddNewParty(NewRegisteredParty(ud, room < 16 ? room : 16));
    // Every award but the one the arriving party earns: the town path at its last level.
    for (int path = 0; path < PathLevels::NUM_PATHS; ++path)
        for (int level = 0; level <= PathLevels::MAX_LEVEL; ++level)
            if (path != townPath || level != PathLevels::MAX_LEVEL) town.AwardEarned(path, level, &ud);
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
    dm.DeleteUserData(DataManager::PRACTICE_ONLY_USERNAME);
    if (!dm.AddNewUsername(DataManager::PRACTICE_ONLY_USERNAME) || !dm.CurrentUserData()) {
        Log::Error("The practice player could not be made; the town start is left out");
        return false;
    }
    dm.CurrentPuzzleMode(PuzzleMode::JOURNEY);
    UserData& ud = *dm.CurrentUserData();
    const MapPath& road = *roads.front();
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
