#pragma once
// The Vivire Dirodiz module scene: the crystal cave, the machine (lever,
// crystal, beams), the sixteen carts, and the four level objects with their
// groups, stacks, reflection pictures and filters, from the layout
// "scenes/VivireDirodiz" (its "tuning" holds the builder's numbers: the
// creature size, the turntable's steps, the picture layers' sprites); the
// shards are built from "scenes/VivireDirodizSmallShard" and
// "scenes/VivireDirodizLargeShard". Register after the shell's stand-ins,
// whose scene of the same name it replaces.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* VIVIRE_DIRODIZ_SCENE = "VivireDirodiz";
constexpr const char* VIVIRE_DIRODIZ_LAYOUT = "scenes/VivireDirodiz";
constexpr const char* VIVIRE_DIRODIZ_SMALL_SHARD = "scenes/VivireDirodizSmallShard";
constexpr const char* VIVIRE_DIRODIZ_LARGE_SHARD = "scenes/VivireDirodizLargeShard";

void RegisterVivireDirodizScenes(platform::SceneRegistry& registry);

}  // namespace wbn
