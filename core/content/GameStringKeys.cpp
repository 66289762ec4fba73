/*
 * Lists the game-string keys so that a check can walk through them. The fixed names come from the
 * same macro list that the header expands into constants, so a name added there appears in both;
 * the built keys follow, over their ranges.
 */
#include "core/content/GameStringKeys.h"

namespace wbn::GameStringKeys {

std::vector<std::string> AllGameStringKeys() {
    std::vector<std::string> keys = {
#define WBN_GAME_STRING_KEY_TEXT(name) #name,
        WBN_GAME_STRING_KEYS(WBN_GAME_STRING_KEY_TEXT)
#undef WBN_GAME_STRING_KEY_TEXT
    };
    for (int level = 0; level < LEVEL_COUNT; ++level) keys.push_back(LevelKey(level));
    // Months and buildings count from 1, the other ranges from 0.
    for (int month = 1; month <= 12; ++month) keys.push_back(MonthKey(month));
    for (int m = 0; m < MODULE_COUNT; ++m) keys.push_back(ModuleKey(static_cast<Module>(m)));
    for (int path = 0; path < PATH_COUNT; ++path) {
        keys.push_back(PathNameKey(path));
        for (int level = 0; level < LEVEL_COUNT; ++level) keys.push_back(PlaqueTextKey(path, level));
    }
    for (int building = 1; building <= BUILDING_COUNT; ++building) keys.push_back(PlaqueIntroKey(building));
    for (int picture = 0; picture < LOADING_PICTURE_COUNT; ++picture) keys.push_back(LoadingCaptionKey(picture));
    return keys;
}

}  // namespace wbn::GameStringKeys
