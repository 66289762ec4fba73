#pragma once
// The home town's rules that need no scene objects, apart so they can be checked
// case by case: how the newest party is shared out over the views, how many
// houses a population earns and which ones those are, and how big the fireworks
// of an entry are.
#include <functional>
#include <vector>

#include "journey/town/FireworksAnimationController.h"

namespace wbn::town {

// How many of `n` creatures each of `views` views gets, in view order. Every view but the last
// takes its even share of what is left, floor(left / views left), moved by `drawOffset()` (-1, 0
// or 1, drawn only for a view that gets a share) and kept within 0 and what is left; the last view
// takes the rest. With 16 creatures over 4 views and no offsets, each view gets 4.
std::vector<int> SplitOverViews(int n, int views, const std::function<int()>& drawOffset);

// The number of houses a town earns: floor(occupants x numHouses / maxWumbelins), none before its
// second party. A town past its maximum (the developer fill can pass it), or a maximum of 0 or
// less, has earned every house; `overfull` then says so.
int HousesEarned(int occupants, int parties, int maxWumbelins, int numHouses, bool* overfull = nullptr);

// The houses that show: `count` turns through `awardOrder` from position `start` (any integer;
// taken modulo the order's length), each turn moving the next house id of the view the order names
// from that view's list into the result. A turn whose view has no list, or whose list is spent,
// yields nothing; `shortfall` counts those turns.
std::vector<int> ChooseHouses(int count, int start, const std::vector<int>& awardOrder,
                              std::vector<std::vector<int>> houseIdsByView, int* shortfall = nullptr);

// The fireworks of an entry: BIG in a full town, else MEDIUM when a perfect party (16 or more)
// arrived or a view holds a building not yet seen, else SMALL when anyone arrived, else NONE.
FireworksSize FireworksFor(int arrived, bool unseenBuilding, bool townFull);

}  // namespace wbn::town
