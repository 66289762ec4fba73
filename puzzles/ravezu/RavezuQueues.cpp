/*
 * Repairs the two branch queues in a fixed order, first to equal length, then to at least two
 * slots, then the number level 1 may take off, because each step counts the slots that the one
 * before has left.
 */
#include "puzzles/ravezu/RavezuQueues.h"

#include <algorithm>
#include <string>

#include "actors/DestinationGroup.h"
#include "platform/object/Log.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kMinimumSlots = 2;

void TrimTo(DestinationGroup& group, int count) {
    while (group.CountAllSlots() > count) group.RemoveSlot(group.CountAllSlots() - 1);
}

void GrowTo(DestinationGroup& group, int count) {
    // Growing copies the last slot, and an empty group has none to copy, so it stays empty.
    if (group._slots.empty()) return;
    while (group.CountAllSlots() < count) group._slots.push_back(group._slots.back());
}

}  // namespace

int CheckBranchQueues(DestinationGroup& wumbelins, DestinationGroup& ravezu, int slotsToRemove) {
    const int w = wumbelins.CountAllSlots(), r = ravezu.CountAllSlots();
    if (w != r) {
        Log::Error("The branch queues differ: " + std::to_string(w) + " slots for the Wumbelins, " + std::to_string(r) +
                   " for the ravezu; both keep " + std::to_string(std::min(w, r)));
        TrimTo(wumbelins, std::min(w, r));
        TrimTo(ravezu, std::min(w, r));
    }
    const int count = wumbelins.CountAllSlots();
    if (count < kMinimumSlots) {
        Log::Error("The branch queues have " + std::to_string(count) +
                   " slot; a second one is added on the last spot, or pairs would leave uncounted");
        GrowTo(wumbelins, kMinimumSlots);
        GrowTo(ravezu, kMinimumSlots);
    }
    // With 5 slots up to 3 may go, so a request for 4 gives 3; with 2 slots none may go.
    const int allowed = std::max(0, wumbelins.CountAllSlots() - kMinimumSlots);
    if (slotsToRemove > allowed) {
        Log::Error("Level 1 would leave the branch queues fewer than two slots; it takes off " +
                   std::to_string(allowed) + " in place of " + std::to_string(slotsToRemove));
        return allowed;
    }
    // A negative request counts as 0.
    return std::max(0, slotsToRemove);
}

}  // namespace wbn
