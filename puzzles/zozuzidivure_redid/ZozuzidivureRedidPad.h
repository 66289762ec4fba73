#pragma once
// A launch pad of the Zozuzidivure Redid board: a prop on a child object of
// its cell (so the board's lookups pass over it), with its drop target, its
// clip, its hoop and the bubble waiting on it. A creature dropped on it is
// blown into the bubble: the hoop rises, the pad's clip blows the creature in
// (the recording moves it), the bubble forms, the hoop sinks, and at the end of
// the clip the flight starts. From the drop until then the pad's drop target
// is off; a fresh bubble then waits and the target is on again.
#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTile.h"

namespace wbn {

class DropTargetController;
class WumbelinController;
class ZozuzidivureRedidBubbleAnimationController;
class ZozuzidivureRedidButtonAnimationController;
class ZozuzidivureRedidHoopController;

class ZozuzidivureRedidTilePlatformButton : public ZozuzidivureRedidTile {
public:
    // Editor-set: the hoop's place on the pad, and the bubble's shift once the launch clip has ended.
    platform::Vector2 _hoopPosition{0, 0};
    platform::Vector2 _bubblePostAnimAdjustment{0, 0};

    void Awake() override;
    void Start() override;

    ZozuzidivureRedidDirection GetDirection() const { return _direction; }
    // Up or Right make the pad's hoop; Down and Left log "Direction not supported." and answer false.
    bool SetDirection(ZozuzidivureRedidDirection direction);
    void SetSortingLayerIndex(int index) { _sortingLayerIndex = index; }
    int SortingLayerIndex() const { return _sortingLayerIndex; }

    void LaunchWumbelin(WumbelinController* wc);
    void HoopInPosition();
    void WumbelinLaunched();
    void WumbelinPassedThroughHoop();
    void SpawnBubble();
    // Flights never reach a pad: the lookups do not see it.
    void Triggered(WumbelinBubble& wb) override;

    DropTargetController* DropTarget() const { return _dropTarget.get(); }
    ZozuzidivureRedidBubbleAnimationController* Bubble() const { return _bubble.get(); }
    WumbelinController* WumbelinOnPlatform() const { return _wumbelinOnPlatform.get(); }
    ZozuzidivureRedidButtonAnimationController* AnimationController() const { return _animationController.get(); }

private:
    void FindParts();

    ZozuzidivureRedidDirection _direction = ZozuzidivureRedidDirection::Up;
    int _sortingLayerIndex = -1;
    platform::Ref<ZozuzidivureRedidButtonAnimationController> _animationController;
    platform::Ref<ZozuzidivureRedidHoopController> _hoopController;
    platform::Ref<ZozuzidivureRedidBubbleAnimationController> _bubble;
    platform::Ref<DropTargetController> _dropTarget;
    platform::Ref<WumbelinController> _wumbelinOnPlatform;
};

}  // namespace wbn
