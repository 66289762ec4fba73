#pragma once
// The beehive on the bee branch: a clip that shakes harder with each durur of
// the bee branch that comes down (states 1 and 2: "hive_shake1", "hive_shake2")
// and at state 3 lets the bees out, who fly off in one of three shapes
// ("hive_shake3_arrow", "_shark" or "_scissors", picked anew on every play by
// the list generator). Each state plays its range once, from its label to the
// label + "_end". The puzzle sets `state`: the start state comes from the
// party's size, so the bee branch's last durur always brings state 3.
#include <string>
#include <vector>

#include "actors/SortedEntityAnimationController.h"

namespace wbn {

class RavezuBeehiveController : public SortedEntityAnimationController {
public:
    static constexpr const char* kLabelBase = "hive_shake";
    static constexpr const char* kEnd = "_end";
    static const std::vector<std::string> kFinalAnimaiton;

    int state = 0;

    void PlayState(int stateIndex);
    int IncrementState() { return ++state; }
    void SetStateForLevelStart(int totalWumbelinCountAtLevelStart) {
        state = StartStateFor(totalWumbelinCountAtLevelStart);
    }
    // 2 for a party of one, 1 for two, 0 otherwise.
    static int StartStateFor(int partyCount) { return partyCount == 1 ? 2 : partyCount == 2 ? 1 : 0; }
    // The label the last PlayState played; empty before.
    const std::string& PlayedLabel() const { return playedLabel_; }

private:
    std::string playedLabel_;
};

}  // namespace wbn
