// Leaving Zozuzidivure Redid: the leave arrow's walk-off, the exit and quit records, the lost ids.
#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "shell/MusicController.h"

namespace wbn {

using namespace platform;

namespace {

constexpr float kWalkOffSpacing = 1;

void HaltCelebration() {
    if (CelebrationController* party = CelebrationController::Instance()) party->HaltCelebration();
}

}  // namespace

// Once the creatures standing in the exit group are taken off both lists, what stays in
// _wumbelinViewRecords is the lost and the left behind, which CollectLostIds then reads. The group
// is asked for its members before it is handed to the offscreen group. With no exit group nothing
// is taken off and nobody walks away.
void ZozuzidivureRedidController::BeginExitSequence() {
    HaltCelebration();
    DestinationGroup* exit = _exitGroup.get();
    if (exit) {
        // The two lists run in parallel, so index i goes from both. Counting down keeps the lower
        // indexes valid: with members at 1 and 2, erasing 2 first leaves 1 where it was.
        for (std::size_t i = _wumbelinViews.size(); i-- > 0;) {
            WumbelinController* wc = _wumbelinViews[i].get();
            if (wc && exit->Contains(wc)) {
                _wumbelinViews.erase(_wumbelinViews.begin() + static_cast<std::ptrdiff_t>(i));
                _wumbelinViewRecords.erase(_wumbelinViewRecords.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    for (const auto& view : _wumbelinViews)
        if (WumbelinController* wc = view.get()) wc->Draggable(false);
    if (DestinationGroup* off = _offscreenExitGroup.get(); off && exit) {
        off->TransferInEntireGroup(exit, false);
        off->AllWumbelinMoveIntoPositionSingleFile(kWalkOffSpacing, -1, nullptr, nullptr);
    }
    if (SoundEffectsOn())
        if (MusicController* music = MusicController::Instance()) music->StopMusic();
    StartExitRoutine({}, true);
}

void ZozuzidivureRedidController::OnArrowWhileLeaving() { HaltCelebration(); }

// Valid only after BeginExitSequence; before it, the departing creatures would be listed as lost
// too.
std::vector<int> ZozuzidivureRedidController::CollectLostIds() {
    std::vector<int> lost;
    for (const auto& record : _wumbelinViewRecords)
        if (record) lost.push_back(record->id());
    return lost;
}

// With 6 arrivals, 1 ejected and 4 at the exit, _wumbelinsInPlay is 5, so leftBehindCount is 1 and
// ejectedCount is 1; the three counts add up to the arrivals.
PuzzleExitValues ZozuzidivureRedidController::ExitValues(const std::vector<int>& lostIds) {
    PuzzleExitValues v;
    v.numWumbelinsDeparting = static_cast<int>(_successfulWumbelins.size());
    // With nobody departing (all lost, or held where nobody could free them) the run moved nobody.
    v.reason = v.numWumbelinsDeparting == 0 ? WBNLogExitReason::ALL_EJECTED
               : lostIds.empty()            ? WBNLogExitReason::SUCCESSFULLY_MOVED_ALL
                                            : WBNLogExitReason::SUCCESSFULLY_MOVED_SOME;
    v.leftBehindCount = _wumbelinsInPlay - v.numWumbelinsDeparting;
    v.ejectedCount = _arrivalCount - _wumbelinsInPlay;
    return v;
}

// A loss lowers _wumbelinsInPlay and a landing at the exit raises _finishedCount, so 5 in play
// with 3 finished leaves 2 to wait for. Losing everyone also ends the puzzle.
bool ZozuzidivureRedidController::PuzzleOver() const { return _wumbelinsInPlay - _finishedCount <= 0; }

PuzzleExitValues ZozuzidivureRedidController::PracticeEndValues(bool /*appQuit*/) {
    PuzzleExitValues v;
    v.reason = static_cast<int>(_successfulWumbelins.size()) == _arrivalCount ? WBNLogExitReason::SUCCESSFULLY_MOVED_ALL
               : _finishedCount > 0 ? WBNLogExitReason::SUCCESSFULLY_MOVED_SOME
                                    : WBNLogExitReason::ALL_EJECTED;
    v.numWumbelinsDeparting = _finishedCount;
    v.leftBehindCount = _wumbelinsInPlay - _finishedCount;
    v.ejectedCount = _arrivalCount - _wumbelinsInPlay;
    return v;
}

}  // namespace wbn
