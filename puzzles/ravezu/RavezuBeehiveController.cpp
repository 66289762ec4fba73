/*
 * Turns a state number into a label, adds a randomly picked ending while the hive is in state 3,
 * and plays that range once, remembering the label for PlayedLabel.
 */
#include "puzzles/ravezu/RavezuBeehiveController.h"

#include "core/util/ListEx.h"

namespace wbn {

const std::vector<std::string> RavezuBeehiveController::kFinalAnimaiton = {"_arrow", "_shark", "_scissors"};

void RavezuBeehiveController::PlayState(int stateIndex) {
    std::string label = kLabelBase + std::to_string(stateIndex);
    if (state == 3) label += ListEx::GetRandomElement(kFinalAnimaiton);
    playedLabel_ = label;
    GoToAndPlay(label, label + kEnd, false);
}

}  // namespace wbn
