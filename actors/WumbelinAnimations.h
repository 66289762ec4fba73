#pragma once
// The creature's named animations and the clip label of each: an animation L
// plays on every part from the frame labelled L to the frame labelled L + "_end".
// NONE (nothing runs) and SYNCED (frame data drives the parts) have no label.
#include <array>
#include <string>

namespace wbn {

enum class WumbelinAnimations : int {
    NONE = -1,
    FRONT = 0,
    FRONT34 = 1,
    IDLE_BLINK = 2,
    IDLE_BOP = 3,
    IDLE_TURN = 4,
    WALK_34FRONT_ANGLE1 = 5,
    JUMP = 6,
    WALK_PROFILE = 7,
    DANGLE = 8,
    WALK_34BACK = 9,
    Walk_34FRONT_ANGLE2 = 10,
    FLY = 11,
    FALL_ON_BUTT = 12,
    SYNCED = 13,
};

// The labels of FRONT to FALL_ON_BUTT, in value order.
inline constexpr std::array<const char*, 13> kWumbelinAnimationLabels = {
    "front",    "34front",       "idle_blink", "idle_bop", "idle_turn",           "walk_34front_angle1", "jump",
    "walk_profile", "dangle",    "walk_34back", "walk_34front_angle2", "fly",      "fallOnButt"};

// The label of an animation; "" for NONE, SYNCED and values outside the table.
inline std::string WumbelinAnimationLabel(WumbelinAnimations a) {
    const int i = static_cast<int>(a);
    return i >= 0 && i < static_cast<int>(kWumbelinAnimationLabels.size()) ? kWumbelinAnimationLabels[i] : "";
}

}  // namespace wbn
