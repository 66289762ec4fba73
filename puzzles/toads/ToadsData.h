#pragma once
// The pond's authored grids as the game and the authoring tool hold them: the
// shipped grids (assets/Toads/ToadsGridCollection.json, in the grid file's
// text form) or, for a developer trying grids out, the grid file the tool
// saved.
//
// Contracts:
// - LoadShipped gives the shipped grids; a shipped asset that is missing or
//   refused gives an empty collection, with an error naming it.
// - LoadForPlay, with developer content on and a grid file present, plays the
//   grid file's grids when the file reads and every list holds a grid; a file
//   that is refused is named in an error and the shipped grids are played.
#include <memory>
#include <string>

#include "puzzles/toads/ToadsTileGridCollection.h"

namespace wbn {

class ToadsData {
public:
    static constexpr const char* SHIPPED_GRIDS = "Toads/ToadsGridCollection";

    std::shared_ptr<ToadsTileGridCollection> gridCollection = std::make_shared<ToadsTileGridCollection>();
    std::string source;  // where the grids came from: the asset's path or the file's

    static std::shared_ptr<ToadsData> LoadShipped();
    static std::shared_ptr<ToadsData> LoadForPlay(bool developerContent);
};

}  // namespace wbn
