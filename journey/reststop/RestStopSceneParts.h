#pragma once
// The parts of the rest stop scene builder. The scene's objects, pictures and
// places come from its layout (assets/scenes/<Camp>.json); these wire the
// controllers to them: the camp's scenery clips and eggs, the cubby wall and
// its buttons.
#include <string>
#include <vector>

#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn {
class CubbyController;
class RestStopController;
}  // namespace wbn

namespace wbn::restscene {

// The one outline and text colour of the game's pictures (#2b2340).
inline const platform::Color kInk(0x2b / 255.0f, 0x23 / 255.0f, 0x40 / 255.0f, 1);

// An easter egg that shows the next of its pictures (its children) at every tap.
struct GroupEgg {
    std::string name;
    std::string sfx;
};

// The world position of a named point of the layout; the origin (and an error) when it is missing.
platform::Vector3 PointOf(platform::GameObject* layout, const std::string& path);
// A UI rectangle of that size centred on a world point (the canvas spans the 2048 x 1536 frame).
platform::Rect UiRectAt(platform::Vector3 world, platform::Vector2 size);

// The scenery clip and the eggs: the group eggs, then the cloud ("Cloud", tapped at "Cloud/CloudEgg").
void WireScenery(platform::GameObject* layout, RestStopController& rest, const std::string& sceneryClip,
                 const std::vector<GroupEgg>& eggs);
// The wall on the layout's "CubbyWall": rows, spots, shadows and gears; its buttons on the canvas.
CubbyController* WireCubbyWall(platform::GameObject* layout, platform::Transform* canvas);

}  // namespace wbn::restscene
