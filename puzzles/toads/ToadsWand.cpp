// The fairy's wand as the controller carries it out: the mode, pad swaps and
// their turns, and the stuck records after a player's swap.
#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "puzzles/toads/CrabController.h"
#include "puzzles/toads/ToadController.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsFairyModeController.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/ToadsTileMovementController.h"

namespace wbn {

void ToadsController::SwitchGameMode(bool switchedByFairy, bool forceSwitch) {
    ToadsController* c = Instance();
    if (!c) return;
    // Applies in both directions: once the turns are used up, leaving wand mode needs forceSwitch
    // too.
    if (c->_remainingWandTurns <= 0 && !forceSwitch) return;
    // Flipped first, since the branch and the record below both read the new mode.
    c->_isWandModeActive = !c->_isWandModeActive;
    if (c->_isWandModeActive)
        ToadsFairyModeController::StartFairyMode();
    else
        ToadsFairyModeController::EndFairyMode();
    c->Record(c->_isWandModeActive ? WBNLogEventType::WAND_ON : WBNLogEventType::WAND_OFF)
        .Set("fairy", switchedByFairy ? "1" : "0")
        .Send();
}

// Exchanges two pads, spends a turn and returns the turns left; without a controller it returns 0.
int ToadsController::SwapTiles(int x1, int y1, int x2, int y2) {
    ToadsController* c = Instance();
    if (!c) return 0;
    // A pad swapped with itself costs no turn and changes no visit marks.
    if (x1 == x2 && y1 == y2) return c->_remainingWandTurns;
    // The instance IDs move along with the three features, so a pad keeps its identity in later
    // records.
    for (auto* grid : {c->_workingLilyGrid.get(), c->_workingFlowerGrid.get(), c->_workingColorGrid.get(),
                       c->_lilypadInstanceIDs.get()})
        if (grid) grid->SwapTiles(x1, y1, x2, y2);
    c->ReloadGridView();
    --c->_remainingWandTurns;
    // The cast keeps this from being an integer division: 3 of 4 turns gives 0.75, not 0. A total
    // of 0 is skipped to avoid dividing by it.
    if (c->_totalWandTurns > 0)
        ToadsFairyWandController::SetFillAmount(static_cast<float>(c->_remainingWandTurns) / c->_totalWandTurns);
    // A pad swapped in counts as never visited.
    auto forget = [x1, y1, x2, y2](ToadsTileMovementEntity* mover) {
        if (!mover) return;
        mover->ResetTileMoveCounts({x1, y1});
        mover->ResetTileMoveCounts({x2, y2});
    };
    for (auto& t : c->_toadControllers) forget(t.get());
    for (auto& k : c->_crabControllers) forget(k.get());
    return c->_remainingWandTurns;
}

// Asks each crossing mover again and records only a changed answer, so repeated calls with nothing
// altered write nothing.
void ToadsController::UpdateStuckStatusForAll() {
    ToadsController* c = Instance();
    if (!c) return;
    auto update = [](ToadsTileMovementEntity* mover) {
        if (!ToadsTileMovementController::IsCrossing(mover)) return;
        // Read first, because AmIStuck overwrites lastStuckStatus.
        const bool before = mover->lastStuckStatus;
        const bool now = mover->AmIStuck();
        if (now != before) LogStuckChange(mover, now);
    };
    for (auto& t : c->_toadControllers) update(t.get());
    for (auto& k : c->_crabControllers) update(k.get());
}

void ToadsController::LogStuckChange(ToadsTileMovementEntity* mover, bool isStuck) {
    ToadsController* c = Instance();
    if (!c || !mover) return;
    const GridCell at = mover->CurrentTile();
    PuzzleRecord record = c->Record(isStuck ? WBNLogEventType::OBJECT_STUCK : WBNLogEventType::OBJECT_UNSTUCK);
    record.Set("objectID", mover->ToTraceHavenObjectID())
        .Set("instanceID", mover->ToTraceHavenInstanceID())
        .Location(LocationCode(at))
        .Set("lilypadObjectID", GetLilypadObjectID(at.x, at.y));
    // The creature fields are added only for a mover with a rider; the instance number is counted
    // among the puzzle's own list of creatures.
    if (WumbelinController* rider = mover->RidingWumbelin()) {
        const Wumbelin& w = *rider->Data();
        record.Set("wumbelinObjectID", w.ToTraceHavenString())
            .Set("wumbelinInstanceID", Wumbelin::CountDuplicates(w, c->_wumbelins))
            .Set("wumbelinCohortID", w.GetCohortID());
    }
    record.Send();
}

}  // namespace wbn
