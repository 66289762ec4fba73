#pragma once
// The pieces the rest stop scene builder puts together: pictures on sorting
// layers, the camp's scenery with its eggs, the cubby wall and its buttons.
#include <string>

#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn {
class CubbyController;
class RestStopController;
}  // namespace wbn

namespace wbn::restscene {

// The one outline and text colour of the game's pictures (#2b2340).
inline const platform::Color kInk(0x2b / 255.0f, 0x23 / 255.0f, 0x40 / 255.0f, 1);

// An object showing the picture at `art` on the layer and order.
platform::GameObject* MakeSprite(const std::string& name, platform::Transform* parent, const std::string& art,
                                 const std::string& layer, int order, platform::Vector3 at);
// An object showing the clip at `clip` (a resource path) on the layer and order; the caller adds
// the clip controller that drives it.
platform::GameObject* MakeClipObject(const std::string& name, platform::Transform* parent, const std::string& clip,
                                     const std::string& layer, int order, platform::Vector3 at);

// The camp's three background layers, its props, scenery clip and easter eggs ("art/<Camp>/...").
void BuildScenery(platform::Transform* root, const std::string& art, RestStopController& rest);
// The wall: its back, five rows of seven cells, the scrolling backdrops, shadows, posts and gears.
CubbyController* BuildCubbyWall(platform::Transform* root);
// The four scroll buttons under the wall, on the scene's canvas.
void BuildScrollButtons(platform::Transform* canvas, CubbyController& wall);

}  // namespace wbn::restscene
