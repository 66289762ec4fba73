#pragma once
// The town's fireworks: one clip with three labelled ranges (small, medium, big),
// played once at a time while the town decides when the next show comes. Without
// the clip, or with its object switched off, nothing plays and no completion
// ever comes, so the town's repeating fireworks simply end.
#include <functional>

#include "platform/object/Object.h"

namespace wbn {

class SortedEntityAnimationController;

enum class FireworksSize : int { NONE = 0, SMALL = 1, MEDIUM = 2, BIG = 3 };

class FireworksAnimationController : public platform::Component {
public:
    static constexpr const char* small_start = "small";
    static constexpr const char* small_end = "small_end";
    static constexpr const char* medium_start = "medium";
    static constexpr const char* medium_end = "medium_end";
    static constexpr const char* big_start = "big";
    static constexpr const char* big_end = "big_end";

    // Set in the scene: the clip's controller; may be none.
    platform::Ref<SortedEntityAnimationController> _animation;

    // BIG and MEDIUM play their own range, every other size the small one; once, with the
    // completion at the range's end.
    void PlayFireworksOnce(FireworksSize size, std::function<void()> completion);
    // Shows the small range's end frame and stops there; a pending completion is dropped.
    void StopFireworks();

private:
    SortedEntityAnimationController* LiveAnimation() const;
};

}  // namespace wbn
