#pragma once
// A crystal shard of the mirror machine: a draggable body (on the toolkit's
// multipart body base) that carries a picture (its creature record, traits
// open where it leaves them) in two views, flat as it lies on the wall and
// standing on a platform, with a blur-in and blur-out on the platform. Wall
// shards, filters and the platforms' reflection pictures are all shards.
//
// Contracts:
// - Data() is never none: a shard without a picture gets a blank one (every
//   trait open), which it keeps.
// - InitWithData gives the shard and both views one shared copy of the picture,
//   so a cycle step of a view changes the shard's picture; InitWithDataPlatform
//   gives the copy to the shard and its standing view only.
// - A drag raises shardPickedUp on the press and shardDropped (with the drop
//   target under it, or none) on the release; the listener decides where the
//   shard goes, the shard never returns home by itself. A press while the game
//   is paused starts nothing; a drag whose pointer is lost ends as a drop on
//   nothing.
#include <functional>
#include <memory>
#include <string>

#include "actors/MultipartBodyController.h"
#include "platform/input/Input.h"
#include "platform/object/Event.h"
#include "platform/object/Routine.h"

namespace wbn::platform {
class SpriteRenderer;
}

namespace wbn {

class DropTargetController;
class MirrorShard;
class MirrorSpriteController;
class SortedEntityAnimationController;

using MirrorShardPickupEvent = platform::Event<MirrorShard*>;
using MirrorShardDroppedEvent = platform::Event<MirrorShard*, DropTargetController*>;

class MirrorShard : public MultipartBodyController, public platform::PointerHandler {
public:
    static constexpr const char* DEFAULT_LAYER = "Midground";
    static constexpr const char* DRAG_LAYER = "Foreground";
    static constexpr float BLUR_START = 0.01f;
    static constexpr float BLUR_RATE = 0.05f;  // per second

    MirrorShardPickupEvent shardPickedUp;
    MirrorShardDroppedEvent shardDropped;

    // Editor-set.
    platform::Ref<MirrorSpriteController> _spriteControllerFlat;
    platform::Ref<MirrorSpriteController> _spriteControllerSkewed;
    platform::Ref<SortedEntityAnimationController> _sparkleAnimation;
    platform::Ref<platform::SpriteRenderer> _backCrystalFaceFlat;
    platform::Ref<platform::SpriteRenderer> _backCrystalFaceSkewed;
    platform::Ref<platform::SpriteRenderer> _frontCrystalFaceFlat;
    float _dragHeightOffset = -100;
    // The shard's local depth on the wall, to which it returns.
    float original_z = 0;

    // ---- The body ----
    bool Draggable() const override { return _draggable; }
    void Draggable(bool draggable) override { _draggable = draggable; }
    void DragRect(const platform::Rect& rect) override { _dragRect = rect; }
    int LastSlot() const override { return _lastSlot; }
    void LastSlot(int slot) override { _lastSlot = slot; }
    std::shared_ptr<Wumbelin> Data() const override;
    // A copy of the picture (the shard's own when none) for the shard and both views.
    void InitWithData(std::shared_ptr<Wumbelin> picture, bool isAvailable) override;
    void SendBackHome() override;
    void SetOrientation(Orient orientation) override;
    void ReturnToDefaultSortLayer() override { MoveToDragLayer(false); }
    void MoveToDragLayer(bool drag) override;

    // ---- The picture ----
    void InitWithDataPlatform(std::shared_ptr<const Wumbelin> picture, bool isAvailable);
    // Blurs the standing view out, then hides it, opens every trait (and drops the id) and calls back.
    void ClearDataPlatform(std::function<void()> callback, bool isAvailable);
    void InitWithRandom();
    void StartCyclingAttribute(WumbelinAttributes attribute, int trait);
    void StopCyclingAttribute(int inheritedTrait);
    WumbelinAttributes CyclingAttribute() const { return _cyclingAttribute; }
    bool IsCycling() const { return _cyclingAttribute != WumbelinAttributes::NONE && _isCycling; }
    // The wall look: the flat faces and view; the standing ones hidden.
    void FlattenImage();
    // The platform look, then facing.
    void DropOnPlatform(Orient orientation);
    void PlayCrystalVisual() {}
    bool Flat() const { return _flat; }
    bool Dragging() const { return _dragging; }

    // ---- The engine's calls ----
    void OnPointerDown(const platform::PointerEventData& e) override;
    void OnPointerDrag(const platform::PointerEventData& e) override;
    void OnPointerUp(const platform::PointerEventData& e) override;
    void OnDisable() override;

private:
    platform::Routine BlurIn(bool isAvailable);
    platform::Routine BlurOut(std::function<void()> callback, bool isAvailable);
    void ShowLook(bool flat);
    void EndDrag(bool pointerLost);
    void LeaveTarget();

    bool _draggable = true;
    bool _dragging = false;
    int _lastSlot = -1;
    platform::Rect _dragRect{-1024, -768, 2048, 1536};
    platform::Vector3 _preDragPosition{0, 0, 0};
    platform::Ref<DropTargetController> _currentDropTarget;
    WumbelinAttributes _cyclingAttribute = WumbelinAttributes::NONE;
    bool _isCycling = false;
    bool _flat = true;
};

}  // namespace wbn
