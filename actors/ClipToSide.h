#pragma once
// Pins its scene object to the left or right edge of the screen when it wakes:
// its x becomes the main camera's edge, moved inward by `_distance` (a negative
// distance puts it outside, off screen). y and z stay. Without a main camera
// nothing moves.
#include "platform/object/Object.h"

namespace wbn {

class ClipToSide : public platform::Component {
public:
    enum class SIDE { LEFT = 0, RIGHT = 1 };

    SIDE _whichSide = SIDE::LEFT;
    float _distance = -100;

    void Awake() override;
};

}  // namespace wbn
