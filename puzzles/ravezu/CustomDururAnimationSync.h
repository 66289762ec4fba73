#pragma once
// Plays a recorded frame-data animation (actors/CustomWumbelinAnimations.h) on
// a durur, as CustomWumbelinAnimationSync does on a Wumbelin: stepped by the
// frame-data driver (CustomAnimationUpdate, 15 steps a second, gliding in
// between), or synced to a prop clip's labelled range.
//
// A record places the durur at the start offset + (x, -y), turned by its
// rotate, faces it by how far it has moved since the last record (stepped
// with glides that is not at all, so it faces right), and stops seven of its
// parts (all but the shadow, which stays on the ground) on the record's
// subframe of the durur's part clips; its sound goes to the clip sound manager.
//
// Contracts beyond the Wumbelin player's:
// - The data is given (no fallback to the module's asset); a set or animation
//   the data lacks is named in an error, and the play then moves nothing and
//   still ends.
// - Loading offsets by record 0, whatever it holds.
// - SetAnimationBeginFrameName ignores its end name: the end is name + "_end".
// - A glide measures its steps from the animation's start, and two steps at one
//   moment glide over the driver's interval instead of stalling.
#include <functional>
#include <memory>
#include <string>

#include "actors/CustomAnimationSync.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn {

class CustomWumbelinAnimations;
class DururController;
class EntityAnimationController;
class WumbelinAnimation;

class CustomDururAnimationSync : public CustomAnimationSync,
                                 public std::enable_shared_from_this<CustomDururAnimationSync> {
public:
    static std::shared_ptr<CustomDururAnimationSync> Create() { return std::make_shared<CustomDururAnimationSync>(); }

    void SetSyncedDururController(DururController* wc);
    void SetSyncedObject(platform::GameObject* go) override;
    void ClearSyncedWumbelinController() override;
    void SetAnimationBeginFrameName(const std::string& name, const std::string& endName) override;
    void SetAnimationController(EntityAnimationController* animationController) override;
    // The durur's feet trait; -1 without a durur.
    int GetSyncedDururFootValue() const;

    void LoadDataForAnimation(std::shared_ptr<const CustomWumbelinAnimations> animationData,
                              const std::string& animationSetName, const std::string& animationName,
                              bool offsetByFirstFrame);
    void SyncAndPlay(std::function<void()> callback) override;
    bool ManualAdvance(bool willLerp) override;
    void UpdateSubframesForDururBody(int subframeNumber) override;
    void PlayFrameAudio(const std::string& audioPath) override;
    bool UpdateForLerp() override;
    void FinalizePlacement() override;

    const WumbelinAnimation* Animation() const { return _frameDataStream.get(); }
    const std::string& BeginFrameName() const { return _animationBeginFrameName; }
    const std::string& EndFrameName() const { return _animationEndFrameName; }
    platform::Vector3 AnimationStartOffset() const { return _animationStartOffset; }
    int FrameOffset() const { return _frameOffset; }
    int ControllersAnimationEndFrame() const { return controllersAnimationEndFrame; }

private:
    platform::Transform* Controlled() const;
    platform::Vector3 RecordPosition(std::size_t record) const;
    void RunRecord(std::size_t record, int clipFrame);

    std::string _animationBeginFrameName;
    std::string _animationEndFrameName;
    bool _looping = false;
    platform::Ref<EntityAnimationController> _animationController;
    platform::Ref<DururController> _dururToControl;
    platform::Ref<platform::GameObject> _gameObjectToControl;
    platform::Vector3 _animationStartOffset{0, 0, 0};
    int _frameOffset = 0;
    std::shared_ptr<const WumbelinAnimation> _frameDataStream;
    std::size_t _currentFrame = 0;
    double lastTime = 0;
    double lastDeltaTime = 0;
    platform::Vector3 lastPosition{0, 0, 0};
    platform::Vector3 lastRotation{0, 0, 0};
    platform::Vector3 nextPosition{0, 0, 0};
    platform::Vector3 nextRotation{0, 0, 0};
    int controllersAnimationEndFrame = 0;
};

}  // namespace wbn
