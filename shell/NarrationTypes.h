#pragma once
// Which kind of narration a transition or a camp plays, from the player's
// mode, the path's level and how often the module was visited at level 1.
#include "core/records/Module.h"
#include "platform/object/Object.h"

namespace wbn {

class UserData;

enum class NarrationType : int {
    GENERIC = 0,
    LEVEL1 = 1,
    LEVEL2_FIRST = 2,
    LEVEL2_SECOND = 3,
    PRACTICE = 4,
};

class NarrationTypes : public platform::Component {
public:
    // From the current player's record (GENERIC when no player is current).
    static NarrationType GetNarrationTypeForModule(Module m, int path_id);
    static NarrationType GetNarrationTypeForModule(Module m, int path_id, const UserData& user);
};

}  // namespace wbn
