#pragma once
// The spin blur at the tree: while a Wumbelin and its durur run round the back
// of the trunk, both hidden, a whirl of their colours spins there. The blur's
// renderer is hidden except while it plays; it plays frames blurStartFrame to
// blurEndFrame once and then calls back.
#include <functional>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Object.h"

namespace wbn::platform {
class Renderer;
}

namespace wbn {

class RavezuChaseBlurController : public SortedEntityAnimationController {
public:
    int blurStartFrame = 1;
    int blurEndFrame = 13;
    platform::Ref<platform::Renderer> meshRenderer;
    std::function<void()> callbackOnComplete;

    void InitMovieClip() override;
    void PlayBlur(std::function<void()> callback);
    void OnBlurEnd();
    bool Showing() const;
};

}  // namespace wbn
