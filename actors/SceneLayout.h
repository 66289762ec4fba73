#pragma once
// A module scene's layout: the objects an artist places (pictures, props, clips, hit areas,
// named points and paths, slot groups), read from a data asset so that a scene's builder only
// wires its controller to the objects by name and numbers are tuned in one readable file.
//
// The asset is JSON at a resource path (usually "scenes/<Scene>", assets/scenes/<Scene>.json):
//
//   { "objects": [
//       { "name": "Sky", "picture": "art/Isle/Sky", "sorting": "Background", "order": 0 },
//       { "name": "Boat", "x": 620, "y": -240, "scale": 0.9,
//         "clip": "clips/Isle/Boat", "clipFrame": 1, "sorting": "Midground", "order": 3,
//         "box": { "w": 300, "h": 160, "x": 0, "y": 20 },
//         "children": [ { "name": "Seat", "x": 10, "y": 40 } ] },
//       { "name": "SpawnPoint", "x": -1200, "y": -420 },
//       { "name": "IntroPath0", "path": [[-1200, -420], [-600, -400, 0]] },
//       { "name": "Bridge", "layer": "DropTarget", "box": { "w": 500, "h": 120, "trigger": true } },
//       { "name": "IntroGroup", "group": { "sorting": "BACK_TO_FRONT", "baseOrder": 0,
//           "slots": [ { "x": -300, "y": -420, "path": "IntroPath0", "order": 0 } ] } }
//   ] }
//
// Every object needs a "name"; everything else is optional:
// - "x", "y", "z", "rotation" (degrees), "scale" or "scaleX"/"scaleY": the local transform under
//   its parent (the layout's root stands at the origin of its parent, so a top-level object's
//   position is its place in the 2048 x 1536 frame, y up). "active": false builds it switched off.
// - "layer": the object's physics layer by name ("DropTarget", "Ignore Raycast").
// - "picture": a SpriteRenderer showing that picture; "clip": a ClipPlayer playing that clip from
//   frame 1, or stopped at "clipFrame". Both take "sorting" (layer name, default "Default"),
//   "order", "color" ("#rrggbb" or "#rrggbbaa"), "flipX"; a picture also "w"/"h" (drawn size).
// - "text" {size, color, align ("left", "center", "right")}: world text (TextRenderer) on an object
//   without a picture or clip, in the object's "sorting" and "order"; the builder sets its words
//   (game strings in the player's language).
// - "box" {w, h, x, y, trigger}, "circle" {r, x, y, trigger}, "polygon" [[x, y], ...]: a hit area;
//   "boxes" [{w, h, x, y, trigger}, ...]: several boxes on the one object (a prop's trigger regions).
// - "path": the object is a named point path (TweenPath) called by its name, through these
//   world points (x, y or x, y, z).
// - "group": a slot group (DestinationGroup) whose slots are marker objects "Slot0", "Slot1", ...
//   under it at the given (world-frame) points, with an optional named path and custom order each;
//   "sorting" is one of BACK_TO_FRONT, FRONT_TO_BACK, NONE, CUSTOM.
// - "children": objects under this one.
//
// A broken entry (not an object, no name, a field of the wrong kind, an unknown field) is named in
// the log with the asset and the object's path and left out (the field, or the whole entry when it
// has no name); the rest of the layout is built. A missing or unreadable asset builds nothing.
#include <string>

#include "platform/clips/ClipPlayer.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn::platform {
class JsonDocument;
}

namespace wbn {

// Builds the layout under `parent` (none: at the top of the active scene) as one object named
// after the asset's last path element; returns it, or none when the asset cannot be read.
platform::GameObject* BuildSceneLayout(const std::string& resourcePath, platform::Transform* parent);
// The same from the asset already read (platform::Resources::LoadJsonDocument; none when it was
// not found), for a caller that reads more of it: a layout is read once.
platform::GameObject* BuildSceneLayout(const platform::JsonDocument* asset, const std::string& resourcePath,
                                       platform::Transform* parent);

// The object at a path of names under a built layout ("Bridges/Upper"); none, with an error
// naming the path, when it is not there. For wiring a controller's fields.
platform::GameObject* FindInLayout(platform::GameObject* layoutRoot, const std::string& path);
void ReportMissingComponent(const std::string& path);
// The interface rectangle (frame units, origin lower-left) of side `side` centred on the object at a path
// of the layout; one not there (FindInLayout names it in the log) stands at the frame's centre.
platform::Rect SquareAroundLayoutPoint(platform::GameObject* layoutRoot, const std::string& path, float side);

// As FindInLayout, then the component of that kind on it; none, with an error, when absent.
template <typename T>
T* FindComponentInLayout(platform::GameObject* layoutRoot, const std::string& path) {
    platform::GameObject* go = FindInLayout(layoutRoot, path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (go && !c) ReportMissingComponent(path);
    return c;
}

// A clip controller of kind T (a SortedEntityAnimationController) beside a clip the layout built,
// keeping the sorting layer and order the layout gave the clip.
template <typename T>
T* AddClipController(const platform::ClipPlayer& player) {
    T* controller = player.gameObject()->template AddComponent<T>();
    controller->_sortingLayerName = player.sortingLayerName;
    controller->_orderInLayer = player.sortingOrder;
    return controller;
}

// As AddClipController, on the clip at a path of the layout; none, with an error, when the object
// or its clip is not there.
template <typename T>
T* AddClipControllerInLayout(platform::GameObject* layoutRoot, const std::string& path) {
    auto* player = FindComponentInLayout<platform::ClipPlayer>(layoutRoot, path);
    return player ? AddClipController<T>(*player) : nullptr;
}

}  // namespace wbn
