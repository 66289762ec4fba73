/*
 * Shows the blur's renderer for one play of its frames, then hides it and hands control back
 * through a callback that each PlayBlur call supplies.
 */
#include "puzzles/ravezu/RavezuChaseBlurController.h"

#include "platform/draw/Drawing.h"

namespace wbn {

using namespace platform;

void RavezuChaseBlurController::InitMovieClip() {
    SortedEntityAnimationController::InitMovieClip();
    meshRenderer = GetComponent<Renderer>();
    if (Renderer* r = meshRenderer.get()) r->SetEnabled(false);
}

void RavezuChaseBlurController::PlayBlur(std::function<void()> callback) {
    if (Renderer* r = meshRenderer.get()) r->SetEnabled(true);
    callbackOnComplete = std::move(callback);
    GoToAndPlay(blurStartFrame, blurEndFrame, false, [this] { OnBlurEnd(); });
}

void RavezuChaseBlurController::OnBlurEnd() {
    if (Renderer* r = meshRenderer.get()) r->SetEnabled(false);
    // The callback is moved out and the field cleared before the call, so a callback that starts
    // another PlayBlur can store its own without losing it.
    if (auto done = std::move(callbackOnComplete)) {
        callbackOnComplete = nullptr;
        done();
    }
}

bool RavezuChaseBlurController::Showing() const {
    const Renderer* r = meshRenderer.get();
    return r && r->enabled();
}

}  // namespace wbn
