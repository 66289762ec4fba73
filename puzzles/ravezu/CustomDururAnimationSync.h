#pragma once
// Plays a recorded frame-data animation (actors/CustomWumbelinAnimations.h) on
// a durur: the body player (actors/CustomBodyAnimationSync.h, as the Wumbelin's
// player uses it), stepped by the frame-data driver (CustomAnimationUpdate, 15
// steps a second, gliding in between) or synced to a prop clip's labelled range.
//
// A record places the durur at the start offset + (x, -y), turned by its
// rotate, faces it by how far it has moved since the last record (stepped
// with glides that is not at all, so it faces right), and stops seven of its
// parts (all but the shadow, which stays on the ground) on the record's
// subframe of the durur's part clips; its sound goes to the clip sound manager.
//
// Where the durur's player differs from the Wumbelin's:
// - The data is given (no fallback to the module's asset).
// - Loading offsets by record 0, whatever it holds.
// - SetAnimationBeginFrameName ignores its end name: the end is name + "_end".
#include <memory>
#include <string>

#include "actors/CustomBodyAnimationSync.h"

namespace wbn {

class CustomWumbelinAnimations;
class DururController;

class CustomDururAnimationSync : public CustomBodyAnimationSync {
public:
    static std::shared_ptr<CustomDururAnimationSync> Create() { return std::make_shared<CustomDururAnimationSync>(); }

    CustomDururAnimationSync() : CustomBodyAnimationSync("durur's frame-data animation", true) {}

    void SetSyncedDururController(DururController* dc);
    void SetAnimationBeginFrameName(const std::string& name, const std::string& /*endName*/) override {
        CustomBodyAnimationSync::SetAnimationBeginFrameName(name, "");
    }
    // The durur's feet trait; -1 without a durur.
    int GetSyncedDururFootValue() const;

    void LoadDataForAnimation(std::shared_ptr<const CustomWumbelinAnimations> animationData,
                              const std::string& animationSetName, const std::string& animationName,
                              bool offsetByFirstFrame) {
        LoadAnimation(std::move(animationData), animationSetName, animationName, offsetByFirstFrame);
    }
    void UpdateSubframesForDururBody(int subframeNumber) override { UpdateSubframesForBody(subframeNumber); }
};

}  // namespace wbn
