#pragma once
// One cart of the mirror machine: a clip whose labelled ranges move it along
// the track (enter, wait at position 1, stand at the machine at position 2,
// ride across to its parking place position3_n or into the gem, and away) and
// whose named clip events tell the level when its creature changes drawing
// layer or smacks the gem. The events come from the creature's recorded ride,
// which raises them on the cart's clip. Listeners are added per ride and never
// removed (every cart carries one creature per visit).
#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Event.h"

namespace wbn {

class VivireDirodizCartAnimationController : public SortedEntityAnimationController {
public:
    static constexpr const char* kMoveToForeground = "MoveToForeground";
    static constexpr const char* kMoveToForegroundFurther = "MoveToForegroundFurther";
    static constexpr const char* kSmackGem = "WBNSmackGem";
    static constexpr const char* kForegroundLayer = "Foreground";
    static constexpr int kForegroundOrder = 101;
    static constexpr int kFurtherOrder = 110;

    platform::Event<> OnLayerSwitch;
    platform::Event<> OnLayerSwitchFurther;
    platform::Event<> OnWBNSmackGem;

    void InitMovieClip() override;
    void CleanupMovieClip() override;
    void OnMoveToForeground();
    void OnMoveToForegroundFurther();
    void OnWBNHitGem();

private:
    platform::Ref<platform::MovieClip> listenedClip_;
    platform::EventToken foreground_ = 0, further_ = 0, smack_ = 0;
};

}  // namespace wbn
