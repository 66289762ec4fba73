#include "journey/reststop/RestStopVisit.h"

#include <memory>
#include <vector>

#include "core/content/MapPaths.h"
#include "core/records/CreatedWumbelins.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

namespace {

std::vector<int> MakeCreatures(DataManager& dm, int count) {
    UserData& user = *dm.CurrentUserData();
    std::vector<Wumbelin> made =
        CreatedWumbelins::GenerateRandomSet(count, {}, &user.createdWumbelins, dm.names.get());
    return user.createdWumbelins.AddNewWumbelins(made);
}

}  // namespace

bool PrepareRestStopVisit(DataManager& dm, const RestStopVisit& visit) {
    if (visit.camp != Module::ZirovuzArad && visit.camp != Module::ZizadAdar) {
        Log::Error(ModuleName(visit.camp) + " is no rest stop");
        return false;
    }
    const std::string name = DataManager::DEFAULT_USER_NAME;
    if (!dm.AddNewUsername(name)) dm.SetCurrentUser(name, false);
    if (!dm.CurrentUserData()) return false;
    if (dm.CurrentPuzzleMode() != PuzzleMode::JOURNEY) dm.CurrentPuzzleMode(PuzzleMode::JOURNEY);
    UserData& user = *dm.CurrentUserData();
    if (user.currentParty.CountParty() > 0) dm.SendCurrentPartyBack();

    TravelParty& camp = visit.camp == Module::ZirovuzArad ? user.zirovuzAradParty : user.zizadAdarParty;
    for (int id : MakeCreatures(dm, visit.waiting)) camp.AddToParty(id);
    if (visit.arriving > 0) {
        const auto paths = dm.mapPaths ? dm.mapPaths->GetPathsEndingAtModule(visit.camp) : std::vector<const MapPaths::MapPath*>{};
        if (paths.empty()) {
            Log::Error("The journey layout has no path to " + ModuleName(visit.camp));
            return false;
        }
        for (int id : MakeCreatures(dm, visit.arriving)) user.currentParty.AddToParty(id);
        user.currentPath = paths.front()->id;
        user.currentIndexInPath = static_cast<int>(paths.front()->puzzles.size());
    } else {
        user.currentPath = -1;
        user.currentIndexInPath = -1;
    }
    Log::Info("Developer visit to " + ModuleName(visit.camp) + ": " + std::to_string(visit.arriving) +
              " arriving, " + std::to_string(camp.CountParty()) + " in the camp");
    dm.SaveCurrentUserData();
    return true;
}

}  // namespace wbn
