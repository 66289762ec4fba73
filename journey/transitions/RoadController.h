#pragma once
// The road (module RoadToWumbelinville): after the last puzzle of the last
// path the party walks down the road into the home town, and the signpost
// counts the town's population up by one for every creature that arrives.
#include "journey/transitions/TransitionController.h"

namespace wbn::platform {
class TextRenderer;
}

namespace wbn {

class SortedEntityAnimationController;

class RoadController : public WalkOnStageTransition {
public:
    // Set in the scene builder.
    platform::Ref<platform::TextRenderer> _signpostTitle;
    platform::Ref<platform::TextRenderer> _signpostPopulationPrefix;
    platform::Ref<platform::TextRenderer> _wumbelinvillePopulationValue;
    platform::Ref<SortedEntityAnimationController> _birdsAnimation;
    platform::Ref<SortedEntityAnimationController> _beeAnimation;

    void Start() override;
    platform::Routine PostStart() override;
    std::string GetNarrationForModule() override;

    int PathIndex() const { return _pathIndex; }
    int WumbelinvilleCount() const { return _wumbelinvilleCount; }

protected:
    void OnCreatureInFront(WumbelinController* wc) override;

private:
    void ShowCount();

    int _pathIndex = -1;
    int _wumbelinvilleCount = 0;
};

}  // namespace wbn
