#pragma once
// Plays a recorded frame-data animation (CustomWumbelinAnimations.h) on a
// Wumbelin, or on any scene object: the body player (CustomBodyAnimationSync.h,
// which says how records are played, synced to a prop clip or stepped) on the
// creature's six parts.
//
// What the Wumbelin adds:
// - Data: LoadDataForAnimation takes the module's shared asset when it is given
//   none.
// - The end of a synced play also ends the creature's current animation
//   (WumbelinController::AnimationComplete) before the caller hears it.
// - Facing by motion can be turned off (SetAutoOrientWumbelin(false)) for a
//   scene that turns the creature itself.
#include <memory>
#include <string>

#include "actors/CustomBodyAnimationSync.h"

namespace wbn {

class CustomWumbelinAnimations;
class WumbelinController;

class CustomWumbelinAnimationSync : public CustomBodyAnimationSync {
public:
    static std::shared_ptr<CustomWumbelinAnimationSync> Create() {
        return std::make_shared<CustomWumbelinAnimationSync>();
    }

    void SetSyncedWumbelinController(WumbelinController* wc);
    void SetAutoOrientWumbelin(bool autoOrient) { SetAutoOrientBody(autoOrient); }
    WumbelinController* Wumbelin() const;
    // The feet trait of the creature's record; -1 without a creature.
    int GetSyncedWumbelinFootValue() const;

    // Takes the animation of the set from the data (the module's shared asset when none is given)
    // and prepares the placement.
    void LoadDataForAnimation(const std::string& animationSetName, const std::string& animationName,
                              bool offsetByFirstFrame, std::shared_ptr<const CustomWumbelinAnimations> animationData);
    void UpdateSubframesForWumbelinBody(int subframeNumber) { UpdateSubframesForBody(subframeNumber); }

protected:
    void BodyAnimationComplete() override;
};

}  // namespace wbn
