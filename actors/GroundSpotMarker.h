#pragma once
// A marked spot on a scene's ground where a creature can be placed: the slot
// index it stands for in its slot group and the location code research log
// records report for a creature there. Seats and tiles of the puzzles derive
// from it.
#include <string>

#include "platform/object/Object.h"

namespace wbn {

class GroundSpotMarker : public platform::Component {
public:
    int index = 0;
    int traceHavenLocationID = 0;

    // "GroundSpotMarker index:" and the index.
    virtual std::string ToString() const { return "GroundSpotMarker index:" + std::to_string(index); }
};

}  // namespace wbn
