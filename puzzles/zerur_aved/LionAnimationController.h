#pragma once
// The stone lion over Zeru'r Aved's exit: it rests on its clip's first frame
// and, when the party leaves, lifts its paw from the doorway ("pawLift" to
// "pawLift_end", once) so that the creatures on the first tiles can walk out.
#include <utility>

#include "actors/SortedEntityAnimationController.h"

namespace wbn {

class LionAnimationController : public SortedEntityAnimationController {
public:
    static constexpr const char* animStartFrame = "pawLift";
    static constexpr const char* animEndFrame = "pawLift_end";

    // The paw lift, then the callback (once).
    void PlayEndSequence(ClipCallback callback) { GoToAndPlay(animStartFrame, animEndFrame, false, std::move(callback)); }
};

}  // namespace wbn
