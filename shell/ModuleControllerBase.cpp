/*
 * Runs the life of a module scene: waking publishes its root and animation data as statics, the
 * first Update starts PostStart, and later Updates watch for inactivity. PostStart tells the shell
 * the module can be shown and starts the countdown. The statics are shared, so each module's Awake
 * overwrites the previous one's.
 */
#include "shell/ModuleControllerBase.h"

#include "actors/CustomWumbelinAnimations.h"
#include "platform/object/Engine.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"
#include "shell/MainController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

Ref<GameObject> ModuleControllerBase::SceneRootObject;
std::shared_ptr<CustomWumbelinAnimations> ModuleControllerBase::CustomAnimationData;

void ModuleControllerBase::Awake() {
    SceneRootObject = gameObject();
    CustomAnimationData = Resources::Load<CustomWumbelinAnimations>(CUSTOM_ANIMATIONS_PATH);
}

void ModuleControllerBase::Update() {
    // The flag is set before the routine starts, so PostStart is started once per module.
    if (!_postStartCalled) {
        _postStartCalled = true;
        StartCoroutine(PostStart());
    }
    const double t = Time::time;
    if (t >= _targetTime) {
        DoTimeout();
        // Re-arming after the callback makes timeouts repeat: with 40 seconds, one at 100 is
        // followed by one at 140 unless a press moves the deadline. A duration changed inside
        // DoTimeout already counts here.
        _targetTime = t + _timeoutDuration;
    } else if (Input::GetMouseButtonDown(0)) {
        _targetTime = t + _timeoutDuration;
    }
}

Routine ModuleControllerBase::PostStart() {
    if (auto* shell = MainController::Instance()) shell->ModuleReadyToDisplay();
    RestartTimeoutTimer();
    co_await NextFrame();
}

void ModuleControllerBase::DestroyThisModule() { Destroy(gameObject()); }

bool ModuleControllerBase::CheckForMainScene() {
    MainController* shell = MainController::Instance();
    if (!shell) {
        // After a false return the caller should do no more set-up, as this module is being
        // destroyed.
        DestroyThisModule();
        SceneManager::LoadScene(MainController::MAIN_SCENE, LoadSceneMode::Single);
        return false;
    }
    shell->ActiveModule(this);
    return true;
}

void ModuleControllerBase::RestartTimeoutTimer() { _targetTime = Time::time + _timeoutDuration; }

void ModuleControllerBase::TimeoutDuration(int seconds) {
    _timeoutDuration = seconds;
    RestartTimeoutTimer();
}

SecondaryAudioSource* ModuleControllerBase::PlaySecondaryAudioResource(const std::string& resourceName,
                                                                       std::function<void()> callback,
                                                                       const std::string& alternateBundle) {
    // The module owns the completion: it is dropped once the module has gone (a module change).
    return SecondaryAudioController::PlayResource(resourceName, std::move(callback), alternateBundle, this);
}

}  // namespace wbn
