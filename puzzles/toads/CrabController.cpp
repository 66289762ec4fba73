/*
 * Gives a pond crab its clips, its sounds and its way back into the water. Clips are label ranges
 * played through GoToAndPlay, and sounds hang on fixed frame numbers added once the base class has
 * set up the clip. HitBottom starts the exit clip, whose callback OnReturned takes the crab off
 * the grid, hands it back to the controller's pool and writes the exit record.
 */
#include "puzzles/toads/CrabController.h"

#include "puzzles/frame/PuzzleRecord.h"
#include "puzzles/toads/ToadsAudioManager.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsTileMovementController.h"

namespace wbn {

void CrabController::InitMovieClip() {
    ToadsTileMovementEntity::InitMovieClip();
    for (int f : {5, 84}) AddFrameCommand([] { ToadsAudioManager::PlayRandomCrabSplash(); }, f);
    for (int f : {8, 16, 56, 67, 79}) AddFrameCommand([] { ToadsAudioManager::PlayRandomCrabMove(); }, f);
}

void CrabController::SetLayerIndex(int index) {
    // The index is added to the editor's order once per visit, not to what an earlier visit left.
    if (!baseOrderKnown_) baseOrder_ = _orderInLayer;
    baseOrderKnown_ = true;
    // With an editor order of 10, index 2 gives 12 and a later index 3 gives 13, not 15.
    _orderInLayer = baseOrder_ + index;
    UpdateLayerSorting();
}

void CrabController::PlayEmerge(std::function<void()> callback) {
    GoToAndPlay("emerge", "emerge_end", false, std::move(callback));
}

void CrabController::PlayReturn() { GoToAndPlay("exit", "exit_end", false, [this] { OnReturned(); }); }

void CrabController::PlayDownAnimation() { GoToAndPlay("move_down", "move_down_end", false); }
// The crab shows its down walk for an upward step too.
void CrabController::PlayUpAnimation() { GoToAndPlay("move_down", "move_down_end", false); }
void CrabController::PlayRightAnimation() { GoToAndPlay("move_right", "move_right_end", false); }

// The exit clip has only begun when this returns; the crab is pooled later, when OnReturned runs
// at the clip's end.
bool CrabController::HitBottom() {
    PlayReturn();
    return true;
}

void CrabController::OnReturned() {
    ToadsTileMovementController::RemoveFromGridNavigation(this);
    ResetTileMoveCounts();
    ToadsController::AddCrabToAvailable(this);
    const GridCell last = _currentTile;
    PuzzleRecord(WBNLogEventType::CRAB_EXIT, ToadsController::PuzzleWumbelins())
        .Set("objectID", ToTraceHavenObjectID())
        .Set("instanceID", instanceID)
        .Location(LocationCode(last))
        .Set("lilypadObjectID", ToadsController::GetLilypadObjectID(last.x, last.y))
        .Set("activeObjects", ToadsTileMovementController::ActiveCount())
        .Send();
}

}  // namespace wbn
