/*
 * Turns the developer player's saved game into that of a rest stop about to be opened. The waiting
 * creatures go straight into the camp's own party, while the arriving ones become the travelling
 * party, placed past the last puzzle of a path that ends at the camp. The save comes last, after
 * every check has passed.
 */
#include "journey/reststop/RestStopVisit.h"

#include <vector>

#include "core/content/MapPaths.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/DeveloperPlayer.h"

namespace wbn {

using namespace platform;

bool PrepareRestStopVisit(DataManager& dm, const RestStopVisit& visit) {
    if (visit.camp != Module::ZirovuzArad && visit.camp != Module::ZizadAdar) {
        Log::Error(ModuleName(visit.camp) + " is no rest stop");
        return false;
    }
    // The camp as the last visit left it, so that a visit without arrivals is a return.
    UserData* player = UseDeveloperPlayer(dm, PuzzleMode::JOURNEY, false);
    if (!player) {
        Log::Error("The practice player could not be made; the rest stop visit is left out");
        return false;
    }
    UserData& user = *player;
    // A party still on the road is sent back first, so that its creatures do not mix with the
    // arrivals added below.
    if (user.currentParty.CountParty() > 0) dm.SendCurrentPartyBack();

    TravelParty& camp = visit.camp == Module::ZirovuzArad ? user.zirovuzAradParty : user.zizadAdarParty;
    const TravelParty waiting = NewRegisteredParty(user, visit.waiting);
    for (int id : waiting.IDs()) camp.AddToParty(id);
    if (visit.arriving > 0) {
        const auto paths = dm.mapPaths ? dm.mapPaths->GetPathsEndingAtModule(visit.camp) : std::vector<const MapPaths::MapPath*>{};
        if (paths.empty()) {
            Log::Error("The journey layout has no path to " + ModuleName(visit.camp));
            return false;
        }
        const TravelParty arriving = NewRegisteredParty(user, visit.arriving);
        for (int id : arriving.IDs()) user.currentParty.AddToParty(id);
        user.currentPath = paths.front()->id;
        // One past the last puzzle's index: on a path with 3 puzzles, numbered 0 to 2, this is 3,
        // so no puzzle is left before the camp.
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
