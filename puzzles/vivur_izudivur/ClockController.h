#pragma once
// The hotel's day clock: a clip whose ranges "time_" + N (N suns of the day
// left, to the longest day) each show the step down to N, and a dusk image
// laid over the scene that darkens as the day runs out: alpha 0 with the whole
// day left, 0.4 at its end.
//
// Contracts:
// - SetTime keeps the dusk image's colour and sets only its alpha, from
//   max_time (a day of 0 or less counts as one, so the alpha is always defined
//   and never above the end's).
// - In play at the hardest level the clip is not drawn; the dusk still falls.
#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Math.h"
#include "puzzles/vivur_izudivur/DoorGridController.h"

namespace wbn::platform {
class Image;
}

namespace wbn {

class ClockController : public SortedEntityAnimationController {
public:
    static constexpr float startingDimness = 0.0f;
    static constexpr float endingDimness = 0.4f;
    static constexpr int HARDEST_LEVEL = 3;

    // Editor-set.
    platform::Vector2 introPos{0, 0};
    platform::Vector2 gamePos{0, 0};
    float introScaleFactor = 1;
    float gameScaleFactor = 1;
    platform::Ref<platform::Image> _duskImage;
    int max_time = 10;

    void SetDisplayForGameMode(VivurIzudivurGameMode mode, int puzzleLevel);
    void SetTime(int time, bool animateTransition);
    // The dusk's alpha for the time left.
    float DuskAlpha(int time) const;
};

}  // namespace wbn
