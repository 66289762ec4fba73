/*
 * Hands a durur to the shared body player and reads its feet trait back from there.
 */
#include "puzzles/ravezu/CustomDururAnimationSync.h"

#include "puzzles/ravezu/DururController.h"

namespace wbn {

void CustomDururAnimationSync::SetSyncedDururController(DururController* dc) { SetSyncedBody(dc); }

int CustomDururAnimationSync::GetSyncedDururFootValue() const {
    auto* dc = dynamic_cast<DururController*>(Body());
    auto data = dc ? dc->DururData() : nullptr;
    // Also -1 for a durur without data.
    return data ? data->feet() : -1;
}

}  // namespace wbn
