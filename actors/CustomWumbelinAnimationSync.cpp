/*
 * Fits the general body player to a Wumbelin: it takes the body as a WumbelinController, falls
 * back on the module's shared animation data and tells the Wumbelin when a synced play ends.
 */
#include "actors/CustomWumbelinAnimationSync.h"

#include "actors/WumbelinController.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

void CustomWumbelinAnimationSync::SetSyncedWumbelinController(WumbelinController* wc) { SetSyncedBody(wc); }

// None also when the body is of another kind, since SetSyncedBody accepts any multipart body.
WumbelinController* CustomWumbelinAnimationSync::Wumbelin() const { return dynamic_cast<WumbelinController*>(Body()); }

int CustomWumbelinAnimationSync::GetSyncedWumbelinFootValue() const {
    auto* wc = Wumbelin();
    auto data = wc ? wc->Data() : nullptr;
    // -1 stands for no Wumbelin or no data.
    return data ? data->feet() : -1;
}

void CustomWumbelinAnimationSync::LoadDataForAnimation(const std::string& animationSetName,
                                                       const std::string& animationName, bool offsetByFirstFrame,
                                                       std::shared_ptr<const CustomWumbelinAnimations> animationData) {
    if (!animationData) animationData = ModuleControllerBase::CustomAnimationData;
    LoadAnimation(std::move(animationData), animationSetName, animationName, offsetByFirstFrame);
}

void CustomWumbelinAnimationSync::BodyAnimationComplete() {
    // Runs before the caller's callback, so the Wumbelin has handled the ending by the time the
    // caller reacts.
    if (auto* wc = Wumbelin()) wc->AnimationComplete();
}

}  // namespace wbn
