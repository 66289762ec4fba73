#pragma once
// The rotating platform of the mirror machine's level 3: eight image holders
// round a turntable, of which the two facing the machine and facing away carry
// a crystal. A turn is one play of the platform's animator state "rotate",
// whose step events ("PlatformRotateUpdate", four per play) each move the
// position on by one (mod 8), show the crystals at the new position and the
// one opposite, play the rotation sound and call the update callback with the
// new position; the completion callback runs once, in the first frame in which
// the animation no longer plays.
#include <array>
#include <functional>

#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn::platform {
class Animator;
}

namespace wbn {

class MirrorPlatformController : public platform::Component {
public:
    static constexpr int ROTATE_POSITIONS = 8;
    static constexpr const char* kRotateState = "rotate";
    static constexpr const char* kStepEvent = "PlatformRotateUpdate";

    // Editor-set.
    platform::Ref<platform::Animator> _animator;
    std::array<platform::Ref<platform::GameObject>, ROTATE_POSITIONS> _crystalPositions;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void PlayRotate(std::function<void(int)> callbackOnUpdate, std::function<void()> callbackOnComplete);
    void PlatformRotateUpdate();
    void UpdateCrystals();
    void DisableAllCrystals();
    int RotatePosition() const { return _rotatePosition; }

private:
    int _rotatePosition = 0;
    std::function<void()> _callbackOnComplete;
    std::function<void(int)> _callbackOnUpdate;
    platform::Ref<platform::Animator> listened_;
    platform::EventToken stepToken_ = 0;
};

}  // namespace wbn
