/*
 * Builds a clip's path and sends it to the puzzle's controller if one exists, otherwise to the
 * shell's player; the early return keeps the effect from playing twice.
 */
#include "puzzles/vivire_dirodiz/MirrorSoundController.h"

#include "puzzles/vivire_dirodiz/VivireDirodizController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

void MirrorSoundController::PlaySound(const std::string& clipName, std::function<void()> callback) {
    if (VivireDirodizController* puzzle = VivireDirodizController::Instance()) {
        puzzle->PlaySecondaryAudioResource(BuildAudioPath(clipName), std::move(callback));
        return;
    }
    SecondaryAudioController::PlayResource(BuildAudioPath(clipName), std::move(callback));
}

}  // namespace wbn
