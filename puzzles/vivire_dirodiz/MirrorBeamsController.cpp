/*
 * Starts the machine's beam clips and passes their callbacks on, so that a sequence waiting for a
 * beam goes on even where the beam's clip is not set.
 */
#include "puzzles/vivire_dirodiz/MirrorBeamsController.h"

#include "actors/SortedEntityAnimationController.h"

namespace wbn {

void MirrorBeamsController::PlayFaceBeamAnimation(std::function<void()> callback) {
    SortedEntityAnimationController* beam = _faceBeamAnimation.get();
    if (!beam) {
        if (callback) callback();
        return;
    }
    // Frames count from 0 here, so the 15 frames of the clip run from 0 to 14.
    beam->GoToAndPlay(0, FACE_BEAM_LAST_FRAME - 1, false, std::move(callback));
}

void MirrorBeamsController::PlayBigBeamAnimation(std::function<void()> halfwayCallback,
                                                 std::function<void()> completeCallback) {
    SortedEntityAnimationController* platform = _platformBeam.get();
    // Without the platform clip nothing is timed: both callbacks run at once, halfway before
    // complete, and the other two beams are not started.
    if (!platform) {
        if (halfwayCallback) halfwayCallback();
        if (completeCallback) completeCallback();
        return;
    }
    if (halfwayCallback)
        platform->AddFrameCommand(
            [platform, halfway = std::move(halfwayCallback)] {
                // Removing the command destroys this function: what it needs is copied out first.
                SortedEntityAnimationController* beam = platform;
                std::function<void()> run = halfway;
                // The command is taken off after one run, so the next big beam does not call this
                // verdict's callback again.
                beam->RemoveFrameCommand(BIG_BEAM_HALFWAY_FRAME);
                run();
            },
            BIG_BEAM_HALFWAY_FRAME);
    platform->GoToAndPlay(0, BIG_BEAM_LAST_FRAME - 1, false, std::move(completeCallback));
    for (SortedEntityAnimationController* beam : {_overBeam.get(), _backgroundBeam.get()})
        if (beam) beam->GoToAndPlay(0, BIG_BEAM_LAST_FRAME - 1, false);
}

}  // namespace wbn
