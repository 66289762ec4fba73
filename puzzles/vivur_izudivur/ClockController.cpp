/*
 * Shows how much of the day is left in two ways at once, by a range of the clip and by the alpha
 * of the dusk image, and moves and scales the clock between its intro and game placements.
 */
#include "puzzles/vivur_izudivur/ClockController.h"

#include <algorithm>

#include "platform/clips/ClipPlayer.h"
#include "platform/ui/Graphic.h"

namespace wbn {

using namespace platform;

void ClockController::SetDisplayForGameMode(VivurIzudivurGameMode mode, int puzzleLevel) {
    const bool game = mode == VivurIzudivurGameMode::Game;
    // Set on every call, so a return to the intro turns the player on again.
    if (auto* player = GetComponent<ClipPlayer>()) player->SetEnabled(!(game && puzzleLevel == HARDEST_LEVEL));
    const Vector2 at = game ? gamePos : introPos;
    const float s = game ? gameScaleFactor : introScaleFactor;
    Transform* t = transform();
    t->SetPosition({at.x, at.y, t->position().z});
    t->localScale = {s, s, 1};
}

float ClockController::DuskAlpha(int time) const {
    const int day = std::max(1, max_time);
    // Clamping keeps the darkened share between 0 and 1: with max_time 10, 4 left gives 0.4 * 6 /
    // 10 = 0.24, while 12 left counts as 10 and gives 0.
    const int left = std::clamp(time, 0, day);
    return startingDimness + (endingDimness - startingDimness) * static_cast<float>(day - left) / static_cast<float>(day);
}

void ClockController::SetTime(int time, bool animateTransition) {
    // The dusk takes its new alpha at once, even when the clip animates.
    if (Image* dusk = _duskImage.get()) dusk->color.a = DuskAlpha(time);
    const std::string label = "time_" + std::to_string(time);
    if (animateTransition)
        GoToAndPlay(label, label + "_end", false);
    else
        GoToAndStop(label);
}

}  // namespace wbn
