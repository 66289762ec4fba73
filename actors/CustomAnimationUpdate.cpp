#include "actors/CustomAnimationUpdate.h"

#include "actors/CustomAnimationSync.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "shell/MainController.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;

namespace {
// A step due at this very frame, give or take the rounding of frame times, runs now and not a frame late.
constexpr double kDueSlack = 1e-6;
}  // namespace

CustomAnimationUpdate* CustomAnimationUpdate::StartCustomAnimationUpdateObject(
    std::shared_ptr<CustomAnimationSync> syncToUpdate, int fps, std::function<void()> callback) {
    auto* shell = MainController::Instance();
    ModuleControllerBase* module = shell ? shell->ActiveModule() : nullptr;
    auto* go = GameObject::Create("CustomWumbelinAnimationUpdate", module ? module->transform() : nullptr);
    auto* driver = go->AddComponent<CustomAnimationUpdate>();
    driver->Init(std::move(syncToUpdate), fps, std::move(callback));
    return driver;
}

void CustomAnimationUpdate::Init(std::shared_ptr<CustomAnimationSync> syncToUpdate, int framesPerSecond,
                                 std::function<void()> onDone) {
    sync = std::move(syncToUpdate);
    fps = framesPerSecond > 0 ? framesPerSecond : 15;
    callback = std::move(onDone);
    nextUpdateTime = Time::time;
    if (sync) sync->StepSeconds(1.0f / static_cast<float>(fps));
}

void CustomAnimationUpdate::Update() {
    if (finished_) return;
    if (!sync) {
        Log::Error("A frame-data driver has no player to step; it ends");
        areFramesComplete = true;
    } else if (Time::time + kDueSlack >= nextUpdateTime && !areFramesComplete) {
        areFramesComplete = sync->ManualAdvance(true);
        nextUpdateTime = Time::time + 1.0 / fps;
    }
    const bool arrived = !sync || sync->UpdateForLerp();
    // Only the glide after the last step ends it: a glide that arrives early (a step due a hair
    // after this frame) must not cut the recording short.
    if (!areFramesComplete || !arrived) return;
    finished_ = true;
    if (sync) sync->FinalizePlacement();
    Destroy(gameObject());
    if (auto done = std::move(callback)) done();
}

}  // namespace wbn
