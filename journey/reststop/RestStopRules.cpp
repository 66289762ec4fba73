/*
 * Works out, from the saved game and its arguments alone, how many creatures a party needs,
 * whether a way onward was taken, and which clips may greet the player. Nothing is stored between
 * calls. The first two answers feed the third: GetNarrationPath passes on whether the required
 * size is kFullParty and whether a path was visited, and both can change the list.
 */
#include "journey/reststop/RestStopRules.h"

#include <algorithm>

#include "core/content/MapPaths.h"
#include "core/save/UserData.h"

namespace wbn {

int RequiredPartySize(Module restStop, const UserData& user, int groundCount, int maxWumbelins) {
    int required = kFullParty;
    // The sum covers the three parties, both cubby walls and Wumbelinville. The ground count is
    // left out of it and matters only for the required size below.
    const int total = user.creatorParty.CountParty() + user.zirovuzAradParty.CountParty() +
                      user.zizadAdarParty.CountParty() + user.zirovuzAradCubbies.CountWumbelins() +
                      user.zizadAdarCubbies.CountWumbelins() + user.wumbelinvilleState.CountOccupants();
    const bool endGame = total == maxWumbelins && user.creatorParty.CountParty() == 0;
    if (endGame) {
        if (restStop == Module::ZirovuzArad) {
            // With 5 on the ground and 6 in the cubbies, 11 are enough; 12 and 9 make 21, which is
            // capped at 16.
            required = std::min(kFullParty, groundCount + user.zirovuzAradCubbies.CountWumbelins());
        } else if (restStop == Module::ZizadAdar) {
            // Creatures still at the first rest stop may yet come this way.
            const bool firstStopHoldsAny =
                user.zirovuzAradParty.CountParty() > 0 || user.zirovuzAradCubbies.CountWumbelins() > 0;
            if (!firstStopHoldsAny)
                required = std::min(kFullParty, groundCount + user.zizadAdarCubbies.CountWumbelins());
        }
    }
    // An empty ground and empty cubbies add up to 0, which would let a party of nobody meet the
    // requirement; it becomes 16 instead.
    return required <= 0 ? kFullParty : required;
}

namespace {
// An unknown path id or a path without puzzles counts as not visited; the emptiness test must come
// before front().
bool FirstPuzzleVisited(const UserData& user, const MapPaths& paths, int pathId) {
    const MapPaths::MapPath* path = paths.GetPathByID(pathId);
    return path && !path->puzzles.empty() && user.visitedModules.GetModuleVisitedInJourneyMode(path->puzzles.front());
}
}  // namespace

bool PathsOnwardVisited(Module restStop, const UserData& user, const MapPaths& paths) {
    if (restStop == Module::ZirovuzArad)
        return FirstPuzzleVisited(user, paths, 1) || FirstPuzzleVisited(user, paths, 2);
    return FirstPuzzleVisited(user, paths, 3);
}

std::vector<std::string> RestStopNarrationCandidates(Module restStop, NarrationType kind, int level,
                                                     bool fullPartyRequired, bool pathsOnwardVisited) {
    // A second-level greeting that speaks of the paths onward waits until one was taken.
    if (kind == NarrationType::LEVEL2_FIRST && !pathsOnwardVisited) kind = NarrationType::LEVEL1;
    if (restStop == Module::ZirovuzArad) {
        // A smaller required party overrides both kind and level here. Zizad Adar has no such case
        // and ignores the flag.
        if (!fullPartyRequired) return {"NARrockOP2L1a", "NARrockOP3L1", "NARrockOP4L1b"};
        switch (kind) {
            case NarrationType::GENERIC:
                if (level == 0) return {"NARrockOP1L1", "NARrockOP2L1a", "NARrockOP3L1", "NARrockOP4L1b"};
                // From level 1 on, the two L2 clips join the four that level 0 can draw.
                return {"NARrockOP1L1", "NARrockOP2L1a", "NARrockOP3L1", "NARrockOP4L1b", "NARrockOP1L2",
                        "NARrockOP2L2"};
            case NarrationType::LEVEL1: return {"NARrockOP1L1"};
            case NarrationType::LEVEL2_FIRST: return {"NARrockOP1L2"};
            case NarrationType::LEVEL2_SECOND: return {"NARrockOP2L2"};
            default: return {};
        }
    }
    if (restStop == Module::ZizadAdar) {
        switch (kind) {
            case NarrationType::GENERIC:
                if (level == 0) return {"NARtreeOP2L1", "NARtreeOP3L1", "NARtreeOP1L1"};
                return {"NARtreeOP2L1", "NARtreeOP3L1", "NARtreeOP1L1", "NARtreeOP1L2"};
            case NarrationType::LEVEL1: return {"NARtreeOP1L1"};
            case NarrationType::LEVEL2_FIRST:
            case NarrationType::LEVEL2_SECOND: return {"NARtreeOP1L2"};
            default: return {};
        }
    }
    // Any other module gets an empty list, which GetNarrationPath turns into no narration.
    return {};
}

}  // namespace wbn
