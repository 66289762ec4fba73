/*
 * Works out, from plain numbers and lists, who stands in which view, which houses show and how big
 * the fireworks are. Nothing is kept between calls and the random offset comes from the caller, so
 * the same inputs and offsets give the same result.
 */
#include "journey/town/TownRules.h"

#include <algorithm>

namespace wbn::town {

std::vector<int> SplitOverViews(int n, int views, const std::function<int()>& drawOffset) {
    std::vector<int> counts(static_cast<size_t>(std::max(views, 0)), 0);
    for (int i = 0; i < views && n > 0; ++i) {
        int k = n;
        // With 16 creatures, 4 views and offsets 1, -1 and 0, the shares are 5, 2, 4 and the
        // remaining 5. Small parties need the lower bound: 1 creature over 4 views with offset -1
        // would give -1, which becomes 0.
        if (i < views - 1) k = std::max(0, std::min(n, n / (views - i) + drawOffset()));
        counts[static_cast<size_t>(i)] = k;
        n -= k;
    }
    return counts;
}

int HousesEarned(int occupants, int parties, int maxWumbelins, int numHouses, bool* overfull) {
    if (overfull) *overfull = false;
    if (parties < 2 || occupants <= 0 || numHouses <= 0) return 0;
    if (maxWumbelins <= 0 || occupants > maxWumbelins) {
        if (overfull) *overfull = true;
        return numHouses;
    }
    // Whole numbers: a full town earns exactly every house, with no rounding on the way.
    const long long h = static_cast<long long>(occupants) * numHouses / maxWumbelins;
    // With 100 occupants of 400 and 30 houses, 3000 / 400 gives 7.
    return static_cast<int>(std::min<long long>(h, numHouses));
}

std::vector<int> ChooseHouses(int count, int start, const std::vector<int>& awardOrder,
                              std::vector<std::vector<int>> houseIdsByView, int* shortfall) {
    std::vector<int> chosen;
    if (shortfall) *shortfall = 0;
    const int length = static_cast<int>(awardOrder.size());
    if (length == 0) return chosen;
    // The remainder keeps the sign of start, so with length 4 a start of -1 gives -1, and adding
    // the length makes it 3.
    int index = ((start % length) + length) % length;
    for (int turn = 0; turn < count; ++turn) {
        const int view = awardOrder[static_cast<size_t>(index)];
        // Advanced before the test, so a turn whose view has nothing left still uses up its place
        // in the order.
        index = (index + 1) % length;
        if (view < 0 || view >= static_cast<int>(houseIdsByView.size()) ||
            houseIdsByView[static_cast<size_t>(view)].empty()) {
            if (shortfall) ++*shortfall;
            continue;
        }
        auto& list = houseIdsByView[static_cast<size_t>(view)];
        chosen.push_back(list.front());
        list.erase(list.begin());
    }
    return chosen;
}

FireworksSize FireworksFor(int arrived, bool unseenBuilding, bool townFull) {
    if (townFull) return FireworksSize::BIG;
    if (arrived >= 16 || unseenBuilding) return FireworksSize::MEDIUM;
    if (arrived > 0) return FireworksSize::SMALL;
    return FireworksSize::NONE;
}

}  // namespace wbn::town
