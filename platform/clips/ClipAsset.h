#pragma once
// Vector-animation clips: the asset format and its loader.
//
// A clip is a JSON file under assets/, loaded by resource path without the
// extension ("clips/Main/Wumbelin" is assets/clips/Main/Wumbelin.json):
//
//   {
//     "frameCount": 40,                     required, 1 to 100000
//     "fps": 30,                            frames per second, default 30
//     "labels": { "idle": 1, "idle_end": 12, "hello": 20 },
//     "events": [ { "frame": 20, "name": "spokenText" } ],
//     "sounds": [ { "frame": 3, "path": "audio/sfx/Pop", "volume": 0.8, "music": false } ],
//     "symbols": { "part": "art/Main/wbn_feet_0_head" },
//     "layers": [
//       { "symbol": "part",
//         "keys": [ { "frame": 1, "x": 0, "y": 0, "tween": true },
//                   { "frame": 12, "y": 40, "rotation": 10, "scaleX": 1.1, "alpha": 0.5 },
//                   { "frame": 30, "empty": true } ] },
//       { "name": "pizzaContainer",
//         "clip": { "frameCount": 1, "layers": [ ... ] },
//         "keys": [ { "frame": 1, "x": 10, "y": -4 } ] }
//     ]
//   }
//
// Frames are numbered from 1 to frameCount; frame 0 shows nothing. Labels name
// frames; a frame's current label is the last label at or before it (labels on
// one frame: the first written). Events are raised, and sounds played, when
// the frame is entered; several on one frame keep their written order.
//
// Layers are drawn back to front in the order written. A layer shows a symbol
// (a picture), or a named child clip ("name" + "clip", the same format nested)
// that keeps its own timeline. Keys place the layer from their frame until the
// next key: x and y (the picture's centre, world units, y up), rotation
// (degrees, counter-clockwise), scaleX, scaleY and alpha. A field a key leaves
// out keeps the previous key's value (defaults 0, 0, 0, 1, 1, 1). "tween": true
// blends every field linearly from that key to the next; "empty": true shows
// nothing from that frame on; "symbol" on a key switches the picture. A layer
// shows nothing before its first key, and a layer without keys shows its
// content unmoved on every frame. A child clip keeps playing while it is not
// shown.
//
// Symbols are names the layers use; "symbols" maps a name to the picture's
// resource path (an SVG under assets/art/). A name not in the map is itself
// the picture path. A player can swap what a symbol shows at run time, so one
// frame layout serves many pictures.
//
// A file that is not JSON, lacks frameCount or has a value of the wrong type
// is refused with an error naming the file; an entry whose frame lies outside
// 1..frameCount is skipped with a warning.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/object/InternedString.h"
#include "platform/object/Math.h"

namespace wbn::platform {

namespace detail {
struct ClipBuild;
class ClipDirectReader;
}  // namespace detail

// Where a layer's symbol or child clip stands on one frame, in the clip's own units.
struct ClipPlacement {
    Vector2 position{0, 0};
    float rotation = 0;  // degrees, counter-clockwise
    Vector2 scale{1, 1};
    float alpha = 1;
};

struct ClipFrameSound {
    std::string path;
    float volume = 1;
    bool music = false;
};

// One layer's content on one frame.
struct ClipLayerFrame {
    int layer = 0;
    int symbol = -1;  // index into ClipDefinition::symbolNames; -1 for a child clip layer
    int child = -1;   // index into ClipDefinition::children; -1 for a symbol layer
    ClipPlacement placement;
};

class ClipDefinition {
public:
    std::string name;  // the child clip's name; empty for a file's root clip
    int frameCount = 1;
    float frameRate = 30;

    struct Layer {
        std::string name;
        int child = -1;  // index into children, or -1
    };
    std::vector<Layer> layers;
    std::vector<std::shared_ptr<const ClipDefinition>> children;  // in layer order
    std::vector<std::string> symbolNames;                          // every symbol the layers use
    std::unordered_map<std::string, std::string> symbolPictures;   // name -> picture path, as written

    // Frame of a label; 0 when the clip lacks it.
    int FrameOfLabel(std::string_view label) const;
    // The label current at a frame (the last at or before it); empty when none.
    const std::string& LabelAt(int frame) const;
    const std::vector<std::pair<std::string, int>>& labels() const { return labels_; }

    // What is entered with a frame; empty outside 1..frameCount.
    const std::vector<std::string>& EventsAt(int frame) const;
    const std::vector<ClipFrameSound>& SoundsAt(int frame) const;
    // Layer contents of a frame, back to front; empty for frame 0.
    const std::vector<ClipLayerFrame>& PlacementsAt(int frame) const;

    // The picture a symbol shows unless swapped, and the symbol's name, interned (they are
    // handed on every frame the symbol shows).
    const InternedString& DefaultPicture(int symbol) const;
    const InternedString& SymbolName(int symbol) const;

private:
    template <typename View>
    friend class ClipParser;
    friend struct detail::ClipBuild;
    friend class detail::ClipDirectReader;
    std::vector<std::pair<std::string, int>> labels_;  // written order
    std::unordered_map<std::string, int> labelFrames_;
    std::vector<int> labelAt_;  // per frame 0..frameCount: index into labels_, or -1
    std::vector<std::vector<std::string>> events_;
    std::vector<std::vector<ClipFrameSound>> sounds_;
    std::vector<std::vector<ClipLayerFrame>> placements_;
    std::vector<InternedString> defaultPictures_;  // per symbol index
    std::vector<InternedString> internedNames_;    // per symbol index
};

// A loaded clip file.
class ClipAsset {
public:
    std::string path;  // resource path
    std::shared_ptr<const ClipDefinition> root;

    // Parses clip JSON; none (and the reason in `error`) when it is broken. Warnings for
    // skipped entries go to the log, naming `path`.
    [[nodiscard]] static std::shared_ptr<ClipAsset> Parse(const std::string& text, const std::string& path,
                                                          std::string& error);
};

// Loaded clips by resource path: the clip context cache. Players hold what they use, so
// clearing the cache (at every module change) frees only clips no player shows. Clips that
// every module shows (a creature's parts) can be kept through the clearing, so that no module
// load reads them again.
class ClipLibrary {
public:
    // The clip at a resource path; none, with a warning (missing) or an error (broken), when
    // it cannot be had. A failure is remembered until the cache is cleared.
    [[nodiscard]] static std::shared_ptr<const ClipAsset> Load(const std::string& resourcePath);
    // Reads clips into the cache ahead of their use, one frame's share at a time: from
    // paths[from] on, each clip not cached yet, until the next file would take the bytes read
    // past `byteBudget` (the first is read whatever its size). A file that is missing or no
    // clip is left to Load, which says so when it is asked for it. Answers where a later call
    // goes on (paths.size() when all are done).
    static size_t ReadAhead(const std::vector<std::string>& paths, size_t from, size_t byteBudget);
    static bool IsCached(const std::string& resourcePath);
    // The resource paths kept through clearing.
    static std::vector<std::string> KeptPaths();
    // Clears the cache, all but the clips kept through it.
    static void ClearContextCache();
    // The clip at this resource path stays in the cache when it is cleared (it is loaded when
    // first asked for, as any other).
    static void KeepThroughClearing(const std::string& resourcePath);
    // Clears the cache, kept clips too (what a fresh start finds); they are still kept through
    // later clearings.
    static void ClearAll();
    static int CachedCount();
};

}  // namespace wbn::platform
