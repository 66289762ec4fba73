/*
 * Picks the narration kind from the player's record: practice mode first, then the path's level,
 * then the module's visit count.
 */
#include "shell/NarrationTypes.h"

#include "core/save/SavedGameContext.h"
#include "core/save/UserData.h"

namespace wbn {

NarrationType NarrationTypes::GetNarrationTypeForModule(Module m, int path_id) {
    const UserData* user = SavedGameContext::CurrentUserData();
    return user ? GetNarrationTypeForModule(m, path_id, *user) : NarrationType::GENERIC;
}

NarrationType NarrationTypes::GetNarrationTypeForModule(Module m, int path_id, const UserData& user) {
    if (user.currentPuzzleMode == PuzzleMode::PRACTICE) return NarrationType::PRACTICE;
    // Levels count from 0, so value 1 is the second level. There, no counted visits give
    // LEVEL2_FIRST, one gives LEVEL2_SECOND, and two or more give GENERIC.
    switch (user.pathLevels.GetLevelForPath(path_id)) {
        case 0: return NarrationType::LEVEL1;
        case 1:
            switch (user.visitedModules.CountLevel2Visits(m)) {
                case 0: return NarrationType::LEVEL2_FIRST;
                case 1: return NarrationType::LEVEL2_SECOND;
                default: return NarrationType::GENERIC;
            }
        default: return NarrationType::GENERIC;
    }
}

}  // namespace wbn
