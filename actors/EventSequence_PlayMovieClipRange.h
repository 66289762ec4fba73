#pragma once
// The sequence step that plays a clip range once and is done when the clip
// reaches its action frame (usually the range's end; an earlier one lets the
// next step begin while the clip plays on). Frames given as numbers are used as
// they stand; those left at -1 are looked up by their label names when the step
// runs. An action frame outside the range, or never reached, holds the queue:
// its sequencer warns about it once the range's time and a little more have
// passed. A step without a clip controller warns and is done at once.
#include <string>

#include "actors/EventSequenceItem.h"
#include "platform/clips/MovieClip.h"

namespace wbn {

class EntityAnimationController;

class EventSequence_PlayMovieClipRange : public EventSequenceItem {
public:
    platform::Ref<EntityAnimationController> animationController;
    int startFrameNumber = -1;
    std::string startFrameName;
    int endFrameNumber = -1;
    std::string endFrameName;
    int actionFrameNumber = -1;
    std::string actionFrameName;

    static EventSequence_PlayMovieClipRange* GetNewPlayMovieClipRange();
    void Execute() override;
    // Reports done; the clip's frame script calls it through FromClipCallback.
    void OnComplete() { Complete(); }
    double StallAfterSeconds() const override;
    const char* KindName() const override { return "EventSequence_PlayMovieClipRange"; }
    void OnDestroy() override;

    static constexpr double kStallGraceSeconds = 5;

private:
    void FromClipCallback();
    void RemoveFrameScript();

    platform::Ref<platform::MovieClip> scriptClip_;
    platform::FrameScriptId script_ = 0;
    float clipRate_ = 30;
};

}  // namespace wbn
