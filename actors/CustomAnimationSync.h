#pragma once
// The base of the frame-data players (CustomWumbelinAnimationSync plays a
// Wumbelin's recordings; a puzzle may add a player for a body of its own). A
// player is a plain object, held by shared pointer: the prop clip's frame
// commands and the stepping driver keep it alive while it plays, so a caller
// may make one, start it and let it go. Every operation of the base does
// nothing (or answers false).
#include <functional>
#include <string>

namespace wbn::platform {
class GameObject;
}

namespace wbn {

class EntityAnimationController;

class CustomAnimationSync {
public:
    virtual ~CustomAnimationSync() = default;

    virtual void ClearSyncedWumbelinController() {}
    virtual void SetSyncedObject(platform::GameObject* /*go*/) {}
    virtual void SetAnimationBeginFrameName(const std::string& /*name*/, const std::string& /*endName*/) {}
    virtual void SetAnimationController(EntityAnimationController* /*animationController*/) {}
    virtual bool UseOffset() const { return useOffset_; }
    virtual void UseOffset(bool useOffset) { useOffset_ = useOffset; }
    virtual void SyncAndPlay(std::function<void()> /*callback*/) {}
    // One step of stepped playing; true when it was the last record.
    virtual bool ManualAdvance(bool /*willLerp*/) { return false; }
    virtual void UpdateSubframesForDururBody(int /*subframeNumber*/) {}
    virtual void PlayFrameAudio(const std::string& /*audioPath*/) {}
    // Glides the object towards the latest step's target; true once it has arrived.
    virtual bool UpdateForLerp() { return false; }
    virtual void FinalizePlacement() {}

    // The stepping driver's interval, which a glide falls back on when two steps came at one moment.
    void StepSeconds(float seconds) { stepSeconds_ = seconds > 0 ? seconds : stepSeconds_; }
    float StepSeconds() const { return stepSeconds_; }

private:
    bool useOffset_ = false;  // nothing reads it

protected:
    float stepSeconds_ = 1.0f / 15.0f;
};

}  // namespace wbn
