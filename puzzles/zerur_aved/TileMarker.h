#pragma once
// One tile of Zeru'r Aved's floor: its tile index (slot i of the tile group is
// tile i), the number research records give it, and how a creature that lands
// on it stands there: the animation it plays once and the way it faces.
#include <string>

#include "actors/GroundSpotMarker.h"
#include "actors/MultipartBodyController.h"
#include "actors/WumbelinAnimations.h"

namespace wbn {

class TileMarker : public GroundSpotMarker {
public:
    WumbelinAnimations pose = WumbelinAnimations::FRONT34;
    Orient orientation = Orient::RIGHT;

    std::string ToString() const override { return "TileMarker index:" + std::to_string(index); }
};

}  // namespace wbn
