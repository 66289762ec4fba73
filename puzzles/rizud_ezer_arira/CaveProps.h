#pragma once
// The cave props the puzzle drives besides its trolls.
// - CaveTrollController: the troll's gatekeeper, fresh and empty from the
//   troll's start step until the puzzle's rule draw fills it.
// - CavesDropTargetController: the start of a path. It names the cave the
//   path leads into, the troll met first and second on the way, the ride each
//   of them sends a refused creature on, and the creature waiting on it.
// - CaveInAnimationController: the falling rocks. PlayWarning trickles small
//   rocks once (ignored while the trickle still plays); PlayCaveIn brings the
//   boulders down, stops on the collapse's last frame and asks the shell for
//   the lose narration.
#include <string>
#include <vector>

#include "actors/DropTargetController.h"
#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Object.h"
#include "puzzles/frame/Gatekeeper.h"

namespace wbn {

class CaveTrollAnimationController;
class DestinationGroup;
class WumbelinController;

class CaveTrollController : public platform::Component {
public:
    void Start() override { _gateKeeper = Gatekeeper(); }
    Gatekeeper& GateKeeper() { return _gateKeeper; }
    const Gatekeeper& GateKeeper() const { return _gateKeeper; }

private:
    Gatekeeper _gateKeeper;
};

class CavesDropTargetController : public DropTargetController {
public:
    platform::Ref<DestinationGroup> _destinationGroup;
    platform::Ref<WumbelinController> _wumbelin;
    platform::Ref<CaveTrollAnimationController> _firstTroll;
    platform::Ref<CaveTrollAnimationController> _secondTroll;
    std::string _firstRejectPath;
    std::string _secondRejectPath;
    float _timeToComplete = 0;
};

class CaveInAnimationController : public SortedEntityAnimationController {
public:
    std::vector<std::string> animations{"small_rocks", "boulders"};

    void PlayWarning();
    void PlayCaveIn();
    void CaveInFinished();
};

}  // namespace wbn
