/*
 * Builds the pair of clip labels for a throw from the shared stem and a side digit.
 */
#include "puzzles/ferryboat/SeatAnimationController.h"

#include <string>

namespace wbn {

void SeatAnimationController::PlayEjectAnimation(bool ejectRight) {
    const std::string label = std::string(ejectLabel) + (ejectRight ? "2" : "1");
    GoToAndPlay(label, label + "_end", false, nullptr);
}

}  // namespace wbn
