#pragma once
// Internal to the clip readers (ClipParser.cpp, ClipDirectReader.cpp): the steps each of them builds
// a clip definition with, kept in one place so that every reader builds the same clip from the same
// members. The caller has checked what it hands over (frames within the clip, keys in frame order).
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/clips/ClipAsset.h"

namespace wbn::platform::detail {

// One key of a layer, completed from the key before it.
struct ClipKey {
    int frame = 1;
    bool empty = false;
    bool tween = false;
    int symbol = -1;
    ClipPlacement p;
};

struct ClipBuild {
    // The per-frame lists, sized for the definition's frame count.
    static void SizeFrames(ClipDefinition& def);
    // Each frame's current label, from the labels read.
    static void IndexLabels(ClipDefinition& def);
    // The index of a symbol, added when new; the symbol at `likely` is looked at first.
    static int SymbolIndex(ClipDefinition& def, std::string_view name, int likely = -1);
    // Room on every frame for one entry per layer.
    static void ReserveLayers(ClipDefinition& def, size_t layerCount);
    // A layer's keys laid out on the frames they show, tweens blended.
    static void AddLayerFrames(ClipDefinition& def, int layer, int child, const std::vector<ClipKey>& keys);
    // Every symbol's default picture and interned name.
    static void Finish(ClipDefinition& def);
};

}  // namespace wbn::platform::detail
