#pragma once
// The rules the pond's preparation relies on in a grid collection. The grid
// authoring tool checks them before it saves a collection or takes one from
// the grid file, and the game before it plays a developer's grid file, so that
// the tool never writes a file the game refuses.
//
// A collection keeps them when each of its three lists (lily, flower, colour)
// holds a grid, every grid holds 144 values from 0 (any kind) to its feature's
// kind count, and every grid, which may become the crabs' grid at levels 2 and
// 3, holds 144 crab flags with at least as many entries as its feature has
// kinds in its first and in its last column (the columns a quarter or three
// quarter turn brings to the top row, where the crabs come up).
#include <string>

#include "puzzles/toads/ToadsTileGridCollection.h"

namespace wbn {

class ToadsGridRules {
public:
    // "" when the collection keeps the rules, else the first rule it breaks, naming the list and
    // the grid (counted from 1).
    static std::string WhyUnplayable(const ToadsTileGridCollection& collection);
};

}  // namespace wbn
