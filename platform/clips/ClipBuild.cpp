/*
 * Turns a clip's labels and keys into per-frame tables, so that playback only has to index them.
 * SizeFrames has to come first, since the label and layer steps write into its slots without a
 * bounds check. Finish comes after the last SymbolIndex call, because it builds its lists from the
 * symbol names gathered by then.
 */
#include "platform/clips/ClipBuild.h"

#include <algorithm>

namespace wbn::platform::detail {

void ClipBuild::SizeFrames(ClipDefinition& def) {
    // One slot more than there are frames, so a frame number is its own index and slot 0 stands
    // for showing nothing.
    const size_t slots = static_cast<size_t>(def.frameCount) + 1;
    def.labelAt_.assign(slots, -1);
    def.events_.resize(slots);
    def.sounds_.resize(slots);
    def.placements_.resize(slots);
}

// The current label of a frame is the last label at or before it; on one frame the first written.
void ClipBuild::IndexLabels(ClipDefinition& def) {
    // Label frames must already lie within 1..frameCount. With labels at 1, 12 and 20, frames 1 to
    // 11 get the first, 12 to 19 the second, and the rest the third.
    std::vector<int> firstOnFrame(static_cast<size_t>(def.frameCount) + 1, -1);
    for (size_t i = 0; i < def.labels_.size(); ++i) {
        auto f = static_cast<size_t>(def.labels_[i].second);
        if (firstOnFrame[f] < 0) firstOnFrame[f] = static_cast<int>(i);
    }
    int current = -1;
    for (size_t f = 1; f < firstOnFrame.size(); ++f) {
        if (firstOnFrame[f] >= 0) current = firstOnFrame[f];
        def.labelAt_[f] = current;
    }
}

// Keys mostly name the symbol of the key before them, so that one is looked at first.
int ClipBuild::SymbolIndex(ClipDefinition& def, std::string_view name, int likely) {
    // `likely` is -1 or a valid index. Names are only ever appended, so indexes handed out earlier
    // stay valid.
    if (likely >= 0 && def.symbolNames[static_cast<size_t>(likely)] == name) return likely;
    auto it = std::find(def.symbolNames.begin(), def.symbolNames.end(), name);
    if (it != def.symbolNames.end()) return static_cast<int>(it - def.symbolNames.begin());
    def.symbolNames.emplace_back(name);
    return static_cast<int>(def.symbolNames.size()) - 1;
}

// Most layers show on most frames: each frame's list is made once, not grown layer by layer.
void ClipBuild::ReserveLayers(ClipDefinition& def, size_t layerCount) {
    if (layerCount > 1)
        for (size_t f = 1; f < def.placements_.size(); ++f) def.placements_[f].reserve(layerCount);
}

// Keys must be in ascending frame order, and layers added back to front, since each frame's list
// keeps the order of these calls.
void ClipBuild::AddLayerFrames(ClipDefinition& def, int layer, int child, const std::vector<ClipKey>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const ClipKey& k = keys[i];
        if (k.empty) continue;
        const ClipKey* next = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
        // A key holds up to the frame before the next one. If two keys share a frame, the earlier
        // one's range is empty: the later key wins, and the division below never sees zero.
        const int last = next ? next->frame - 1 : def.frameCount;
        // A tween towards an empty key has nothing to blend to, so the layer holds its values
        // until it disappears.
        const bool blend = k.tween && next && !next->empty;
        for (int f = k.frame; f <= last; ++f) {
            ClipLayerFrame lf;
            lf.layer = layer;
            lf.symbol = child < 0 ? k.symbol : -1;
            lf.child = child;
            lf.placement = k.p;
            if (blend) {
                // From a key at frame 1 with y 0 to one at frame 12 with y 40, frame 11 has t =
                // 10/11 and y of about 36.4; frame 12 is written by the next key itself.
                float t = static_cast<float>(f - k.frame) / static_cast<float>(next->frame - k.frame);
                const ClipPlacement& a = k.p;
                const ClipPlacement& b = next->p;
                lf.placement.position = Vector2::Lerp(a.position, b.position, t);
                // Blended as a plain number, so 350 to 10 degrees turns back through 180, not the
                // short way over 360.
                lf.placement.rotation = Mathf::LerpUnclamped(a.rotation, b.rotation, t);
                lf.placement.scale = Vector2::Lerp(a.scale, b.scale, t);
                lf.placement.alpha = Mathf::LerpUnclamped(a.alpha, b.alpha, t);
            }
            def.placements_[static_cast<size_t>(f)].push_back(lf);
        }
    }
}

// Runs once per definition: it appends, and both lists must match symbolNames index for index.
void ClipBuild::Finish(ClipDefinition& def) {
    for (auto& s : def.symbolNames) {
        auto it = def.symbolPictures.find(s);
        def.defaultPictures_.emplace_back(it != def.symbolPictures.end() ? it->second : s);
        def.internedNames_.emplace_back(s);
    }
}

}  // namespace wbn::platform::detail
