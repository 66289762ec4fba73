#pragma once
// A seat's marker on the ferry: its seat number (index), the number research
// records give the seat (traceHavenLocationID) and the seat numbers that are
// its neighbours. The lists need not be symmetric: a creature sitting down
// is judged against the neighbours of the seat it sits on only.
#include <vector>

#include "actors/GroundSpotMarker.h"

namespace wbn {

class BoatSpotMarker : public GroundSpotMarker {
public:
    std::vector<int> adjacentIndices;

    std::string ToString() const override { return "BoatSpotMarker index:" + std::to_string(index); }
};

}  // namespace wbn
