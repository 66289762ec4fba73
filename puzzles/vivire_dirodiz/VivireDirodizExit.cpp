// Vivire Dirodiz's exit: the first three carts ride away, those who crossed cheer, the exit cue,
// then the exit record and the report.
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorLevel.h"
#include "puzzles/vivire_dirodiz/MirrorSwitchController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartAnimationController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"
#include "shell/MusicController.h"

namespace wbn {

using namespace platform;

void VivireDirodizController::StopMusic() {
    if (MusicController* music = MusicController::Instance())
        if (AudioSource* source = music->GetAudioSource()) source->Stop();
}

// The call either backs out without effect or runs to the end. The order matters: the busy check
// comes first, then music and lever go off, and the level's remaining runs are stopped before
// PuzzleComplete walks the carts and StartExitRoutine takes over.
void VivireDirodizController::BeginExitSequence() {
    MirrorLevel* level = _currentLevel.get();
    if (isPuzzleBusy || (level && level->RunPending())) {
        // The arrow is off during a run: a run must never go on into a module being unloaded.
        Log::Info("Vivire Dirodiz: the leave arrow waits until the run has ended");
        // Taking the leaving flag back is all a refusal does; music, lever and the level's runs
        // are left untouched, so the arrow can be pressed again later.
        _wumbelinsLeaving = false;
        return;
    }
    StopMusic();
    if (MirrorSwitchController* lever = _mirrorSwitchController.get()) lever->IsEnabled(false);
    hasClickedArrow = true;
    if (level) level->StopRuns();
    PuzzleComplete();
    PlayWumbelinCheer(true);
    StartExitRoutine({}, true);
}

void VivireDirodizController::PuzzleComplete() {
    const std::shared_ptr<const CustomWumbelinAnimations> data = CustomMirrorAnimations();
    // Carts and creatures are paired by index: entry i of _successfulWumbelinControllers rides
    // cart i. The second bound covers a puzzle left after fewer than EXIT_CARTS carts.
    for (int i = 0; i < EXIT_CARTS && i < static_cast<int>(_cartsSent.size()); ++i) {
        VivireDirodizCartAnimationController* cart = _cartsSent[static_cast<std::size_t>(i)].get();
        if (!cart) continue;
        // Labels count from 1, so cart 0 plays from "position3_1_exit" to "position3_1_exit_end".
        const std::string label = "position3_" + std::to_string(i + 1) + "_exit";
        WumbelinController* view = i < static_cast<int>(_successfulWumbelinControllers.size())
                                       ? _successfulWumbelinControllers[static_cast<std::size_t>(i)].get()
                                       : nullptr;
        // With no creature at this index, or one without data, the cart plays its exit alone.
        if (!view || !view->Data()) {
            cart->GoToAndPlay(label, label + "_end", false);
            continue;
        }
        const int feet = view->Data()->feet();
        // Row 3 of TRAIT_NAMES holds the feet names. An index outside 0 to 4 falls back to the
        // first name instead of reading past the row.
        const char* name = feet >= 0 && feet < 5 ? Wumbelin::TRAIT_NAMES[3][feet] : Wumbelin::TRAIT_NAMES[3][0];
        auto sync = CustomWumbelinAnimationSync::Create();
        sync->SetSyncedWumbelinController(view);
        sync->SetAnimationController(cart);
        sync->SetAnimationBeginFrameName(label, label + "_end");
        sync->LoadDataForAnimation(std::string(MirrorLevel::CART_SET_PREFIX) + name, label, true, data);
        sync->SyncAndPlay(nullptr);
    }
}

std::vector<int> VivireDirodizController::CollectLostIds() {
    // A copy is extended, so _lostWumbelins keeps only the failed runs and the ejected counts
    // built from it stay right.
    std::vector<int> lost = _lostWumbelins;
    for (const auto& record : _wumbelins)
        if (record) lost.push_back(record->id());
    return lost;
}

// Counts come from the live members, not from the ids passed in. With three crossed, two failed
// and one untested, this gives departing 3, ejected 2, left behind 1 and SUCCESSFULLY_MOVED_SOME.
PuzzleExitValues VivireDirodizController::ExitValues(const std::vector<int>&) {
    PuzzleExitValues v;
    v.reason = !_wumbelins.empty() || !_lostWumbelins.empty() ? WBNLogExitReason::SUCCESSFULLY_MOVED_SOME
                                                              : WBNLogExitReason::SUCCESSFULLY_MOVED_ALL;
    v.numWumbelinsDeparting = _successfulWumbelins;
    v.leftBehindCount = static_cast<int>(_wumbelins.size());
    v.ejectedCount = static_cast<int>(_lostWumbelins.size());
    return v;
}

}  // namespace wbn
