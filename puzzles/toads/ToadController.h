#pragma once
// A toad of the pond: it sits on the left shore showing the feature it
// follows, is dragged onto a row's start, carries one Wumbelin across the pond
// on its feature's pads, hops off at the right shore and either swims back to
// its place (after its first crossing) or swims away for good (after its
// second).
//
// Contracts:
// - It can be picked up only while draggable, not already dragged and the game
//   not paused. While dragged it hangs 137.5 units below the pointer inside its
//   drag rectangle, and the row start under it blinks only when the row's first
//   pad carries its feature and is free. Every release raises ToadDropped (with
//   the row target, or none); the controller decides the rest.
// - Its leave sequence runs once per crossing, from HitRight; the last step of
//   a first crossing makes it draggable again at its home spot.
#include <string>

#include "platform/input/Input.h"
#include "platform/object/Event.h"
#include "puzzles/toads/ToadsTileMovementEntity.h"

namespace wbn {

class ToadsDropTarget;

class ToadController : public ToadsTileMovementEntity, public platform::PointerHandler {
public:
    static constexpr const char* DRAG_LAYER_NAME = "Foreground";
    static constexpr const char* NORMAL_LAYER_NAME = "Wumbelin";
    static constexpr float kGameDragHeightOffset = -137.5f;
    static constexpr float kLeaveHopLength = 200;

    platform::Event<ToadController*> ToadPickedUp;
    platform::Event<ToadController*, ToadsDropTarget*> ToadDropped;

    ToadController() { _entityType = EntityType::TOAD; }

    bool Dragging() const { return _dragging; }
    void DragRect(const platform::Rect& rect) { _dragRect = rect; }
    const platform::Rect& DragRect() const { return _dragRect; }
    ToadsDropTarget* CurrentDropTarget() const { return _currentDropTarget.get(); }
    int LayerIndex() const { return _layerIndex; }

    void SendBackHome();
    void SetLayerIndex(int index);
    void SwitchToLandLayer();
    void SwitchToDragLayer();
    void SwitchToGridLayer();
    void SetRidingWumbelin(WumbelinController* wumbelin);
    void RemoveRidingWumbelin();

    void PlayRightAnimation() override;
    void PlayUpAnimation() override;
    void PlayDownAnimation() override;
    bool HitRight() override;

    void Start() override;
    void InitMovieClip() override;
    void OnDisable() override;
    void OnPointerDown(const platform::PointerEventData& e) override;
    void OnPointerDrag(const platform::PointerEventData& e) override;
    void OnPointerUp(const platform::PointerEventData& e) override;

private:
    void AfterDismount();
    void OnSwamUp();
    void OnHomeAgain();
    void OnSwamAway();
    void EndDrag();
    void LeaveTarget();
    void AddHopSounds();
    void LogSwim(bool back);

    float _dragHeightOffset = -87.5f;
    bool _dragging = false;
    float _additionalDragHeightOffset = 0;
    platform::Rect _dragRect{-1024, -768, 2048, 1536};
    platform::Vector3 _preDragPosition{0, 0, 0};
    platform::Ref<ToadsDropTarget> _currentDropTarget;
    int _layerIndex = 0;
};

}  // namespace wbn
