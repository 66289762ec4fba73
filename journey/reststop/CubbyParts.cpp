/*
 * Shows or hides a cubby row's scrolling backdrop and plays or rests the gear clips beside the
 * wall; a row without a backdrop or a gear without a clip is passed over, so an incomplete layout
 * does not stop a scroll.
 */
#include "journey/reststop/CubbyParts.h"

#include "platform/clips/MovieClip.h"

namespace wbn {

using namespace platform;

std::string CubbySpotMarker::ToString() const {
    return "CubbySpotMarker column:" + std::to_string(col) + ", row:" + std::to_string(row);
}

void CubbyRowContainer::Start() { ShowScrollingBackground(false); }

void CubbyRowContainer::ShowScrollingBackground(bool show) {
    if (scrollingBackground) scrollingBackground->SetActive(show);
}

void GearAnimationController::BeginGearAnimation() {
    if (MovieClip* clip = Clip()) clip->Play();
}

void GearAnimationController::EndGearAnimation() {
    MovieClip* clip = Clip();
    if (!clip) return;
    clip->Stop();
    // Our clips number their frames from 1; frame 0 would show nothing at all.
    if (clip->currentFrame() == clip->totalFrames()) clip->GotoAndStop(1);
}

}  // namespace wbn
