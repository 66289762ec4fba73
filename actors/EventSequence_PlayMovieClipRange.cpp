/*
 * Plays a clip range as a sequence step and ties the step's report to one frame of the clip.
 * Execute settles the frame numbers, puts a frame script on the action frame and starts the clip.
 * The script removes itself and completes the step; OnDestroy removes it if that never happened.
 */
#include "actors/EventSequence_PlayMovieClipRange.h"

#include <algorithm>

#include "actors/EntityAnimationController.h"
#include "platform/object/Log.h"

namespace wbn {

using namespace platform;

EventSequence_PlayMovieClipRange* EventSequence_PlayMovieClipRange::GetNewPlayMovieClipRange() {
    return MakeStep<EventSequence_PlayMovieClipRange>("EventSequence_PlayMovieClipRange");
}

void EventSequence_PlayMovieClipRange::Execute() {
    Begin();
    EntityAnimationController* controller = animationController.get();
    MovieClip* clip = controller ? controller->Clip() : nullptr;
    if (!clip) {
        Log::Warning("The clip step \"" + gameObject()->name + "\" has no clip to play; it is done at once");
        Complete();
        return;
    }
    if (startFrameNumber == -1) startFrameNumber = controller->GetIndexOfFrameName(startFrameName);
    if (endFrameNumber == -1) endFrameNumber = controller->GetIndexOfFrameName(endFrameName);
    if (actionFrameNumber == -1) actionFrameNumber = controller->GetIndexOfFrameName(actionFrameName);
    // A rate of 0 or less becomes 30, since StallAfterSeconds divides by it.
    clipRate_ = clip->frameRate() > 0 ? clip->frameRate() : 30;
    scriptClip_ = clip;
    // The clip holds the script and may outlast the step, so the script checks a Ref instead of
    // using a bare this.
    Ref<EventSequence_PlayMovieClipRange> self(this);
    script_ = clip->AddFrameScript(actionFrameNumber, [self] {
        if (self) self->FromClipCallback();
    });
    controller->GoToAndPlay(startFrameNumber, endFrameNumber, false, nullptr);
}

void EventSequence_PlayMovieClipRange::FromClipCallback() {
    RemoveFrameScript();
    Complete();
}

void EventSequence_PlayMovieClipRange::RemoveFrameScript() {
    if (script_ != 0)
        if (MovieClip* clip = scriptClip_.get()) clip->RemoveFrameScript(script_);
    script_ = 0;
}

void EventSequence_PlayMovieClipRange::OnDestroy() { RemoveFrameScript(); }

double EventSequence_PlayMovieClipRange::StallAfterSeconds() const {
    // Start 10 and action 40 make 31 frames, about 1.03 s at 30 a second, so the limit is about
    // 6.03 s; an action frame before the start counts as one frame.
    const int frames = std::max(1, actionFrameNumber - startFrameNumber + 1);
    return frames / clipRate_ + kStallGraceSeconds;
}

}  // namespace wbn
