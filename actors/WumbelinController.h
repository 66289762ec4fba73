#pragma once
// The Wumbelin as every scene shows it: a body of six clip parts (feet, body,
// eyes, the shape behind the nose, nose, hair) whose symbols follow the
// creature's four traits, all driven in lock step through named animations
// (the part clips share one frame layout). It idles on its own (blinks, bops,
// and turns with a mutter), can be picked up and dragged onto drop targets, and
// walks along point paths, turning and choosing its walk cycle from its motion.
//
// Contracts:
// - Looks: InitWithData swaps the six part symbols (WumbelinSymbolTable) and
//   changes nothing else.
// - Animations: PlayAnimation ignores the animation already current; the body
//   part's completion sets the current animation to NONE. A new creature
//   starts at FRONT (not NONE), so it neither replays FRONT nor idles before
//   its first animation completes.
// - Idles: every 5 to 40 s of game time one is drawn by its chance, and only
//   when nothing runs, nothing drags and nothing walks; only the turn speaks.
// - Dragging: press, one drag step per frame while held, release, with the
//   events picked up, over, out and dropped in that order; listeners move the
//   creature between sorting layers and decide what a drop means. A drag whose
//   pointer is lost (the window lost focus, the creature was deactivated) ends
//   as a drop on nothing, after leaving its target, so listeners send it back.
// - Walking: one walk at a time; it ends with wumbelinWalking(false), then
//   wumbelinTweenComplete, then FRONT34 once. StopTweening ends it silently.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/MultipartBodyController.h"
#include "actors/WumbelinAnimations.h"
#include "actors/WumbelinSound.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/input/Input.h"
#include "platform/object/Event.h"

namespace wbn {

class DropTargetController;
class EntityAnimationController;
class WumbelinController;

using WumbelinControllerEvent = platform::Event<WumbelinController*>;
using WumbelinDroppedEvent = platform::Event<WumbelinController*, DropTargetController*>;
using WumbelinOverEvent = platform::Event<WumbelinController*, DropTargetController*>;
using WumbelinOutEvent = platform::Event<WumbelinController*>;
using WumbelinWalkingEvent = platform::Event<WumbelinController*, bool>;
using WumbelinTweenComplete = platform::Event<>;

class WumbelinController : public MultipartBodyController, public platform::PointerHandler {
public:
    static constexpr const char* kTemplatePath = "Main/WumbelinController";
    static constexpr const char* DRAG_LAYER_NAME = "Foreground";
    static constexpr const char* NORMAL_LAYER_NAME = "Wumbelin";
    static constexpr int WALK_34_THRESHOLD_SHALLOW = 1;
    static constexpr int WALK_34_THRESHOLD_STEEP = 4;
    static constexpr float MIN_IDLE_TIME = 5.0f;
    static constexpr float MAX_IDLE_TIME = 40.0f;
    static constexpr float _baseDragHeightOffset = -87.5f;
    // In the game the creature hangs this much further below the pointer.
    static constexpr float kGameDragHeightOffset = -137.5f;

    WumbelinControllerEvent wumbelinPickedUp;
    WumbelinDroppedEvent wumbelinDropped;  // target none: dropped on no enabled target
    WumbelinOverEvent wumbelinOver;
    WumbelinOutEvent wumbelinOut;
    WumbelinWalkingEvent wumbelinWalking;
    WumbelinTweenComplete wumbelinTweenComplete;

    // The part objects' clip players, set by the template.
    platform::Ref<platform::ClipPlayer> _body;
    platform::Ref<platform::ClipPlayer> _feet;
    platform::Ref<platform::ClipPlayer> _nose;
    platform::Ref<platform::ClipPlayer> _noseBehind;
    platform::Ref<platform::ClipPlayer> _eyes;
    platform::Ref<platform::ClipPlayer> _hair;

    std::vector<std::string> _wumbelinAnimations;  // labels by animation value (the label table)
    std::vector<WumbelinAnimations> _idleAnimations{WumbelinAnimations::IDLE_BLINK, WumbelinAnimations::IDLE_BOP,
                                                    WumbelinAnimations::IDLE_TURN};
    std::vector<float> _idleProbability{0.5f, 0.25f, 0.25f};
    std::vector<WumbelinSound> _idleSounds{WumbelinSound::Mutter1, WumbelinSound::Mutter2};

    WumbelinController();

    // A new creature from the template "Main/WumbelinController"; none when it cannot be made.
    static WumbelinController* InstantiateNewController();

    // ---- Looks and animation (the on-screen creature) ----
    void InitWithData(std::shared_ptr<Wumbelin> initData, bool isAvailable) override;
    EntityAnimationController* BodyController() override;
    EntityAnimationController* HairController() override;
    EntityAnimationController* NoseController() override;
    EntityAnimationController* EyesController() override;
    EntityAnimationController* FeetController() override;
    EntityAnimationController* NoseBehindController() override;
    void PlayAnimation(WumbelinAnimations animation, bool looping) override;
    void SwapAnimation(WumbelinAnimations animation, bool looping) override;
    void ShowSingleFrame(WumbelinAnimations animation) override;
    void AnimationComplete();
    WumbelinAnimations CurrentAnimation() const { return _currentAnimation; }
    void SetOrientation(Orient orientation) override;
    Orient CurrentOrientation() const { return _currentOrientation; }
    void SetSortingLayer(const std::string& layerName, bool setAsDefault) override;
    void SetSortingOrder(int i, bool setAsDefault) override;
    void ReturnToDefaultSortLayer() override;
    void ReturnToDefaultSortOrder() override;
    bool IdleAllowed() const { return _idleAllowed; }
    void IdleAllowed(bool allowed);
    // The idle a draw v (0 to 1) chooses: idle i when s < v <= s + its chance, s the chances
    // before it; NONE when none does (v = 0).
    WumbelinAnimations ChooseIdle(float v) const;

    // ---- Dragging and walking ----
    bool Draggable() const override { return _draggable; }
    void Draggable(bool draggable) override { _draggable = draggable; }
    void DragRect(const platform::Rect& rect) override { _dragRect = rect; }
    const platform::Rect& DragRect() const { return _dragRect; }
    bool Dragging() const { return _dragging; }
    bool DraggingPositionLocked() const { return _draggingPositionLocked; }
    void DraggingPositionLocked(bool locked) { _draggingPositionLocked = locked; }
    float DragHeightOffset() const { return _dragHeightOffset; }
    DropTargetController* CurrentDropTarget() const { return _currentDropTarget.get(); }
    bool Walking() const override { return _isTweening; }
    void Walking(bool walking) override { _isTweening = walking; }
    float Speed() const override { return _speed; }
    void Speed(float speed) override { _speed = speed; }
    int LastSlot() const override { return _lastSlot; }
    void LastSlot(int slot) override { _lastSlot = slot; }
    void SendBackHome() override;
    void MoveToDragLayer(bool dragLayer) override;
    void TweenAlongPath(const std::vector<platform::Vector3>& path, int targetSlot, float timeToComplete) override;
    void StopTweening() override;
    void ClearOnTweenCompleteEvent() override { wumbelinTweenComplete.Clear(); }
    void OnTweenUpdate();
    void OnTweenComplete();

    // ---- The engine's calls ----
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const platform::PointerEventData& e) override;
    void OnPointerDrag(const platform::PointerEventData& e) override;
    void OnPointerUp(const platform::PointerEventData& e) override;

private:
    // The six part players and controllers in the order every part operation takes.
    std::vector<platform::ClipPlayer*> PartPlayers() const;
    EntityAnimationController* PartController(const platform::Ref<platform::ClipPlayer>& part,
                                              platform::Ref<EntityAnimationController>& cache);
    std::vector<EntityAnimationController*> PartControllers();
    // The label of an animation by _wumbelinAnimations; "" for NONE and SYNCED.
    std::string Label(WumbelinAnimations animation) const;
    void ForEachPartRange(
        WumbelinAnimations animation,
        const std::function<void(EntityAnimationController&, int start, int end, std::function<void()> done)>& play);
    void RestartIdleClock();
    void PlayIdle();
    void EndDrag(bool pointerLost);
    void LeaveDropTarget();
    platform::Vector2 PointerWorld(const platform::PointerEventData& e) const;

    platform::Ref<EntityAnimationController> _feetAnimationController;
    platform::Ref<EntityAnimationController> _bodyAnimationController;
    platform::Ref<EntityAnimationController> _noseAnimationController;
    platform::Ref<EntityAnimationController> _eyesAnimationController;
    platform::Ref<EntityAnimationController> _hairAnimationController;
    platform::Ref<EntityAnimationController> _noseBehindAnimationController;

    WumbelinAnimations _currentAnimation = WumbelinAnimations::FRONT;
    platform::Vector3 _previousPosition{0, 0, 0};
    Orient _currentOrientation = Orient::RIGHT;
    bool _draggable = true;
    float _dragHeightOffset = _baseDragHeightOffset;
    bool _dragging = false;
    bool _draggingPositionLocked = false;
    float _additionalDragHeightOffset = 0;
    platform::Rect _dragRect{-1024, -768, 2048, 1536};
    platform::Vector3 _preDragPosition{0, 0, 0};
    Orient _preDragOrientation = Orient::LEFT;
    int _defaultSortingOrder = 0;
    std::string _defaultSortingLayer = "Wumbelin";
    platform::Ref<DropTargetController> _currentDropTarget;
    float _lastDragX = 0;
    bool _idleAllowed = true;
    float _lastIdleTime = -1;
    float _nextIdleTime = 0;
    int _lastSlot = -1;
    int _tweenSlotTarget = 0;
    bool _isTweening = false;
    float _speed = 500;
};

}  // namespace wbn
