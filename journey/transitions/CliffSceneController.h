#pragma once
// The departure (module CliffScene): a new party leaves the home isle on path
// 0 for its first puzzle. At its start the path position moves on; the party
// walks down the shore to the boat while the waves roll, a crab scuttles and
// a seagull flies over, and the narration for the first puzzle plays.
#include "journey/transitions/TransitionController.h"

namespace wbn {

class SortedEntityAnimationController;

class CliffSceneController : public WalkOnStageTransition {
public:
    static constexpr Module _nextModule = Module::ZodidivoZavidi;
    static constexpr int _pathIndex = 0;
    static constexpr float SEAGULL_DELAY = 3;

    // Set in the scene builder.
    platform::Ref<SortedEntityAnimationController> _wavesAnimation;
    platform::Ref<SortedEntityAnimationController> _crabAnimation;
    platform::Ref<SortedEntityAnimationController> _seagullAnimation;

    void Start() override;
    platform::Routine PostStart() override;
    std::string GetNarrationForModule() override;
    platform::Routine DoBackgroundAnimations();
};

}  // namespace wbn
