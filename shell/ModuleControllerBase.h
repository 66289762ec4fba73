#pragma once
// The root controller of every module scene. It ties the module to the shell
// (or brings the shell up when the scene was opened alone), starts the
// module's post-start routine on its first frame, and runs the inactivity timer.
#include <cfloat>
#include <functional>
#include <memory>
#include <string>

#include "platform/object/Object.h"
#include "platform/object/Resources.h"
#include "platform/object/Routine.h"

namespace wbn::platform {
class Camera;
}

namespace wbn {

class CustomWumbelinAnimations;
class SecondaryAudioSource;

class ModuleControllerBase : public platform::Component {
public:
    // The module's camera; dragged bodies turn pointer positions into world positions through it.
    platform::Ref<platform::Camera> moduleCamera;

    // Root object of the module that woke last; sequencers put their objects under it.
    static platform::Ref<platform::GameObject> SceneRootObject;
    // The shared frame-data animation asset, loaded again at every module's wake-up.
    static std::shared_ptr<CustomWumbelinAnimations> CustomAnimationData;
    static constexpr const char* CUSTOM_ANIMATIONS_PATH = "CustomAnimations/CustomWumbelinAnimations";

    // The wake-up step. Overrides call this.
    void Awake() override;
    // The per-frame step: starts PostStart on the first frame, runs the inactivity timer.
    void Update() override;

    // Set-up after the first frame; overrides do their set-up, then co_await the base's.
    virtual platform::Routine PostStart();
    // Destroys the module's own object with everything under it.
    virtual void DestroyThisModule();
    // Called each time the inactivity timer runs out.
    virtual void DoTimeout() {}
    // Builds the module's exit record and hands it to the log hook.
    virtual void LogLocationQuit(bool /*appQuit*/) {}

    // Without a shell: destroys the module, loads "MainScene" in place of all, returns false.
    // With one: registers this module as the active one and returns true.
    bool CheckForMainScene();
    void RestartTimeoutTimer();
    int TimeoutDuration() const { return _timeoutDuration; }
    void TimeoutDuration(int seconds);
    // Plays a one-shot through the shell's audio; the bundle is not used.
    SecondaryAudioSource* PlaySecondaryAudioResource(const std::string& resourceName, std::function<void()> callback,
                                                     const std::string& alternateBundle = "");

    bool postStartCalled() const { return _postStartCalled; }
    double targetTime() const { return _targetTime; }

protected:
    bool _postStartCalled = false;
    int _timeoutDuration = 40;
    // The largest finite float: no timeout until the module reports ready.
    double _targetTime = FLT_MAX;
};

}  // namespace wbn
