#pragma once
// The scene builder's pieces that more than one part of the Vivire Dirodiz
// scene uses: a mirror picture from its five layer objects, a shard from its
// layout, a drop target's look, a side's stack.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/Object.h"

namespace wbn {

class MirrorDropTargetController;
class MirrorShard;
class MirrorSpriteController;
enum class DropTargetSide : int;

namespace vivire {

// The layer sprites by attribute (hair, eyes, nose, feet), from the tuning's "images".
struct PictureSprites {
    std::vector<std::string> hair, eyes, nose, feet;
};
PictureSprites ReadSprites(const nlohmann::json& tuning);

// A picture on an object whose children "Feet", "Body", "Eyes", "Nose", "Hair" carry its layers.
MirrorSpriteController* WirePicture(platform::GameObject* pictureRoot, const PictureSprites& sprites);
// A shard built from its layout under `parent`; `reachable` shards can be picked up (a hit area of
// `box`), the others (reflections, filters, holders) stand on their platforms out of reach.
MirrorShard* BuildShard(const std::string& layoutPath, platform::Transform* parent, const PictureSprites& sprites,
                        platform::Vector2 box, bool reachable);
// A drop target's look: faint at rest, clear while "solid", pulsing while "blinking".
void AddTargetLook(platform::GameObject* target);
// A side's stack from an object with children "Arrangement0".."ArrangementN" (targets "Target0"...) and
// gem clips "Gem0"...
MirrorDropTargetController* WireStack(platform::GameObject* stackObject, DropTargetSide side);

}  // namespace vivire
}  // namespace wbn
