/*
 * Converts between a flat tile type and its pair of feature and kind by cutting 0 to 11 into
 * blocks that start at 0, 4 and 7. The block sizes come from KindCount and the starts from
 * FirstTileType, and the other conversions build on these. The text tables are indexed by the same
 * number, so their order must follow the enum.
 */
#include "puzzles/toads/ToadsTileType.h"

namespace wbn {

namespace {

constexpr std::array<const char*, kTileTypeCount> kNames = {
    "LILY1", "LILY2", "LILY3", "LILY4", "DIAMOND", "FLOWER", "CROSS", "BLUE", "YELLOW", "AQUA", "PINK", "RED"};
constexpr std::array<const char*, kTileTypeCount> kLogPrefixes = {
    "TULIP_LILYPADS_", "HOURGLASS_LILYPADS_", "3LEAVES_LILYPADS_", "4LEAVES_LILYPADS_", "SQUARES_", "FLOWERS_",
    "CROSSES_",        "DK_BLUE_",            "YELLOW_",           "LT_BLUE_",          "PINK_",    "RED_"};

}  // namespace

int KindCount(ToadsFeature feature) {
    switch (feature) {
        case ToadsFeature::Lily: return kLilyKinds;
        case ToadsFeature::Flower: return kFlowerKinds;
        case ToadsFeature::Color: return kColorKinds;
    }
    // With zero kinds, TileTypeOf answers NONE for whatever kind it is given.
    return 0;
}

int FirstTileType(ToadsFeature feature) {
    switch (feature) {
        case ToadsFeature::Lily: return 0;
        case ToadsFeature::Flower: return kLilyKinds;
        case ToadsFeature::Color: return kLilyKinds + kFlowerKinds;
    }
    return 0;
}

bool IsRealTileType(ToadsTileType type) {
    const int t = static_cast<int>(type);
    return t >= 0 && t < kTileTypeCount;
}

// Tests the highest block first, so each comparison needs only a lower bound. NONE ends up as
// Lily; check IsRealTileType where that matters.
ToadsFeature FeatureOf(ToadsTileType type) {
    const int t = static_cast<int>(type);
    if (t >= FirstTileType(ToadsFeature::Color)) return ToadsFeature::Color;
    if (t >= FirstTileType(ToadsFeature::Flower)) return ToadsFeature::Flower;
    return ToadsFeature::Lily;
}

// PINK (10) lies in the colour block, so its kind is 10 - 7 = 3.
int KindOf(ToadsTileType type) { return static_cast<int>(type) - FirstTileType(FeatureOf(type)); }

ToadsTileType TileTypeOf(ToadsFeature feature, int kind) {
    // Without this bound, flower kind 3 would become 4 + 3 = 7, which is BLUE.
    if (kind < 0 || kind >= KindCount(feature)) return ToadsTileType::NONE;
    return static_cast<ToadsTileType>(FirstTileType(feature) + kind);
}

const char* TileTypeName(ToadsTileType type) {
    return IsRealTileType(type) ? kNames[static_cast<std::size_t>(type)] : "NONE";
}

const char* TileTypeLogPrefix(ToadsTileType type) {
    return IsRealTileType(type) ? kLogPrefixes[static_cast<std::size_t>(type)] : "";
}

const char* TileTypePartName(ToadsTileType type) {
    return IsRealTileType(type) ? kTileTypePartNames[static_cast<std::size_t>(type)] : "";
}

GridCell StepOf(JumpDirection direction) {
    switch (direction) {
        case JumpDirection::RIGHT: return {1, 0};
        case JumpDirection::DOWN: return {0, 1};
        case JumpDirection::LEFT: return {-1, 0};
        case JumpDirection::UP:
        case JumpDirection::NONE: break;
    }
    return {0, -1};
}

}  // namespace wbn
