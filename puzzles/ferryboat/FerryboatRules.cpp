/*
 * Holds the ferry's rules as free functions that share no state: the neighbour check yields
 * location ids, the reason text sorts and joins them, and the ride is chosen apart from both.
 */
#include "puzzles/ferryboat/FerryboatRules.h"

#include <algorithm>

#include "core/records/Wumbelin.h"

namespace wbn::ferryboat {

bool SharesATrait(const Wumbelin& a, const Wumbelin& b) {
    return a.hair() == b.hair() || a.eyes() == b.eyes() || a.nose() == b.nose() || a.feet() == b.feet();
}

std::vector<int> MismatchingNeighbours(const Wumbelin& creature, const std::vector<Neighbour>& neighbours) {
    std::vector<int> mismatches;
    for (const Neighbour& n : neighbours)
        if (n.seated && !SharesATrait(creature, *n.seated)) mismatches.push_back(n.locationId);
    return mismatches;
}

// Taken by value, so sorting leaves the caller's list in its own order; ids 10 and 9 give
// "Mismatch_Grid9_Grid10".
std::string MismatchReason(std::vector<int> locationIds) {
    std::sort(locationIds.begin(), locationIds.end());
    std::string reason = "Mismatch";
    for (int id : locationIds) reason += "_Grid" + std::to_string(id);
    return reason;
}

IncorrectSequenceType ChooseRide(const std::function<int()>& draw, bool waterCanLand, bool fishingCanLand) {
    // DOCK has no landing condition, so a draw of 1 to 6 ends the loop even when both other rides
    // are blocked.
    for (;;) {
        const int r = draw();
        if (r >= 7) {
            if (waterCanLand) return IncorrectSequenceType::WATER;
        } else if (r == 0) {
            if (fishingCanLand) return IncorrectSequenceType::FISHING;
        } else {
            return IncorrectSequenceType::DOCK;
        }
    }
}

}  // namespace wbn::ferryboat
