#pragma once
// The ferry's rules, apart from the scene: who may sit where, how a rejection
// reads in the research log, and which ride a rejected creature takes back to
// the dock.
//
// - A creature may sit down only if every creature already seated on a
//   neighbouring seat shares at least one trait with it (the same hair, eyes,
//   nose or feet). Empty neighbour seats do not count.
// - The reason of a rejection is "Mismatch" and, for each mismatching
//   neighbour's location id in ascending numeric order, "_Grid" and the id.
// - The ride: draws of 0 to 9; 7 to 9 give WATER unless both of its landing
//   slots are taken, 0 gives FISHING unless both of its landing slots are
//   taken, 1 to 6 give DOCK; a draw whose ride cannot land is drawn again.
#include <functional>
#include <string>
#include <vector>

namespace wbn {

class Wumbelin;

namespace ferryboat {

enum class IncorrectSequenceType { WATER = 0, DOCK = 1, FISHING = 2 };

// One neighbour of the seat a creature was dropped on, in the seat's list order.
struct Neighbour {
    const Wumbelin* seated = nullptr;  // none for an empty seat
    int locationId = 0;
};

bool SharesATrait(const Wumbelin& a, const Wumbelin& b);
// The location ids of the seated neighbours that share no trait with the creature, in list order.
std::vector<int> MismatchingNeighbours(const Wumbelin& creature, const std::vector<Neighbour>& neighbours);
std::string MismatchReason(std::vector<int> locationIds);
// `draw` gives integers 0 to 9.
IncorrectSequenceType ChooseRide(const std::function<int()>& draw, bool waterCanLand, bool fishingCanLand);

}  // namespace ferryboat
}  // namespace wbn
