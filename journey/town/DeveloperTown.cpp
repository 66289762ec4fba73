#include "journey/town/DeveloperTown.h"

#include <memory>
#include <vector>

#include "core/save/UserData.h"
#include "platform/object/Log.h"

#ifndef NDEBUG
#include "core/content/MapPaths.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"
#endif

namespace wbn {

using namespace platform;

TravelParty NewRegisteredParty(UserData& ud, int n) {
    std::vector<std::shared_ptr<Wumbelin>> made;
    for (auto& w : Wumbelin::GenerateRandomSet(n)) made.push_back(std::make_shared<Wumbelin>(w));
    TravelParty party;
    for (int id : ud.createdWumbelins.AddNewWumbelins(made)) party.AddToParty(id);
    return party;
}

#ifdef NDEBUG

bool StartDeveloperTown(const DeveloperTown&) {
    Log::Warning("A start in the town is for debug builds only; the game starts as usual");
    return false;
}

#else

namespace {

void FillTown(UserData& ud, int townPath, int room) {
    WumbelinvilleState& town = ud.wumbelinvilleState;
    while (room > 0) {
        const int n = room < 16 ? room : 16;
        town.AddNewParty(NewRegisteredParty(ud, n));
        room -= n;
    }
    // Every award but the one the arriving party earns: the town path at its last level.
    for (int path = 0; path < PathLevels::NUM_PATHS; ++path)
        for (int level = 0; level <= PathLevels::MAX_LEVEL; ++level)
            if (path != townPath || level != PathLevels::MAX_LEVEL) town.AwardEarned(path, level, &ud);
    for (int b = 1; b <= town.BuildingAwardCount(); ++b) town.GetAwardForBuilding(b)->has_been_seen = true;
    while (ud.pathLevels.GetLevelForPath(townPath) != PathLevels::MAX_LEVEL) ud.pathLevels.CheatIncrementPathLevel(townPath);
}

}  // namespace

bool StartDeveloperTown(const DeveloperTown& start) {
    DataManager* dm = DataManager::Instance();
    MainController* shell = MainController::Instance();
    if (!dm || !shell || !dm->ShowDebugContent || !dm->mapPaths) {
        Log::Warning("A start in the town needs developer content; the game starts as usual");
        return false;
    }
    const std::vector<const MapPath*> roads = dm->mapPaths->GetPathsEndingAtModule(Module::Wumbelinville);
    if (roads.empty()) {
        Log::Error("The journey layout has no path into the town; the game starts as usual");
        return false;
    }
    dm->DeleteUserData(DataManager::PRACTICE_ONLY_USERNAME);
    if (!dm->AddNewUsername(DataManager::PRACTICE_ONLY_USERNAME)) return false;
    dm->CurrentPuzzleMode(PuzzleMode::JOURNEY);
    UserData& ud = *dm->CurrentUserData();
    const MapPath& road = *roads.front();
    const int arriving = start.arriving < 1 ? 1 : (start.arriving > 16 ? 16 : start.arriving);
    if (start.full) FillTown(ud, road.id, dm->MAX_WUMBELINS - arriving);
    ud.currentParty = NewRegisteredParty(ud, arriving);
    ud.currentPath = road.id;
    ud.currentIndexInPath = static_cast<int>(road.puzzles.size());
    Log::Info("Starting in the town with " + std::to_string(arriving) + " Wumbelins arriving" +
              (start.full ? " to fill it" : ""));
    shell->LoadModule(Module::Wumbelinville);
    return true;
}

#endif

}  // namespace wbn
