#pragma once
// One seat of the ferry: a spring-loaded stool whose clip rests on "default",
// and throws its creature off with "eject1" (to the left, towards the dock)
// or "eject2" (to the right, towards the open water).
#include "actors/SortedEntityAnimationController.h"

namespace wbn {

class SeatAnimationController : public SortedEntityAnimationController {
public:
    static constexpr const char* defaultLabel = "default";
    static constexpr const char* overLabel = "over";
    static constexpr const char* ejectLabel = "eject";

    // "eject2" to its "_end" label when ejectRight, else "eject1"; once, no callback.
    void PlayEjectAnimation(bool ejectRight);
};

}  // namespace wbn
