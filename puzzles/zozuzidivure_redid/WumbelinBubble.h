#pragma once
// The flight record of one launched Wumbelin: the cell its bubble is in (or
// is leaving), the tile it heads for, where it travels, and its state. The
// drop on a pad makes it (not moving); the end of the pad's launch clip starts
// it; tiles and the physics step read and write it; a landing, a void, a
// collision or a lost heading ends it.
//
// Records are held by shared pointer (lights remember them weakly).
// `destination` is none when a tile's lookup found no tile beyond it: such a
// bubble pops as lost at the next physics step instead of flying off the board.
#include <memory>
#include <optional>

#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTypes.h"

namespace wbn {

class WumbelinController;
class ZozuzidivureRedidBubbleAnimationController;

struct WumbelinBubble : std::enable_shared_from_this<WumbelinBubble> {
    platform::Ref<WumbelinController> wc;
    platform::Vector2 coord{0, 0};
    std::optional<platform::Vector2> destination;
    ZozuzidivureRedidDirection direction = ZozuzidivureRedidDirection::Up;
    bool moving = false;
    bool complete = false;
    bool falling = false;
    platform::Vector3 offset{0, 0, 0};
    platform::Ref<ZozuzidivureRedidBubbleAnimationController> bubble;
    float yOscillation = 0;
    float t = 0;

    // The step of `direction`; Up for any other value.
    platform::Vector2 GetBubbleDirectionAsVector2() const;
};

}  // namespace wbn
