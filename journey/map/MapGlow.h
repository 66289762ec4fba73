#pragma once
// Marks a journey map place's glow picture, the look of a place that can be
// tapped; it has no behaviour of its own.
#include "platform/object/Object.h"

namespace wbn {

class MapGlow : public platform::Component {
public:
    void Start() override {}
    void Update() override {}
};

}  // namespace wbn
