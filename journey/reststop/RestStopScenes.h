#pragma once
// The scenes of the two rest stops, "ZirovuzArad" and "ZizadAdar": one
// builder for both, which differ by the camp's pictures, its eggs and its ways
// on. Register after the shell's stand-ins, which these replace.
#include "platform/object/Engine.h"

namespace wbn {

void RegisterRestStopScenes(platform::SceneRegistry& registry);

}  // namespace wbn
