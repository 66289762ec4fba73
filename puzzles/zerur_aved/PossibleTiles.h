#pragma once
// The tiles of Zeru'r Aved's floor on which one creature belongs: the puzzle
// gives every creature view one, holding the whole run of tiles of the
// creature's group (tile indices, ascending).
#include <algorithm>
#include <vector>

#include "platform/object/Object.h"

namespace wbn {

class PossibleTiles : public platform::Component {
public:
    std::vector<int> tiles;

    bool Holds(int tile) const { return std::find(tiles.begin(), tiles.end(), tile) != tiles.end(); }
};

}  // namespace wbn
