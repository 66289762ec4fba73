// The on-screen creature picked up, dragged over drop targets and dropped, and
// walking along point paths (WumbelinController's motion).
#include <algorithm>

#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/draw/Camera.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {
constexpr const char* kDropTargetLayer = "DropTarget";
}

// ---- Dragging ----

Vector2 WumbelinController::PointerWorld(const PointerEventData& e) const {
    // Prefers the module camera's view of the screen point; the event's own world position serves
    // when there is no shell or no such camera.
    if (MainController* shell = MainController::Instance())
        if (Camera* camera = shell->ModuleCamera()) return camera->ScreenToWorldPoint(e.screenPosition).xy();
    return e.worldPosition;
}

void WumbelinController::OnPointerDown(const PointerEventData&) {
    // A second press during a drag must not get through, as it would overwrite the position and
    // facing to which the creature returns.
    if (!_draggable || _dragging || DataManager::GameIsPaused()) return;
    _dragging = true;
    // Saved before the event is raised, because listeners may already move the creature.
    // SendBackHome uses the position, EndDrag the facing.
    _preDragPosition = transform()->position();
    _preDragOrientation = _currentOrientation;
    _lastDragX = _preDragPosition.x;
    wumbelinPickedUp.Raise(this);
    if (HUDController* hud = HUDController::Instance()) hud->ShowActiveWumbelinName(_data.get());
}

void WumbelinController::OnPointerDrag(const PointerEventData& e) {
    if (!_dragging || _draggingPositionLocked) return;
    const Vector2 p = PointerWorld(e);
    const float a = _additionalDragHeightOffset;
    const float x = std::max(_dragRect.xMin(), std::min(p.x, _dragRect.xMax()));
    // The limits move against the additional offset, which is part of _dragHeightOffset and so
    // cancels out. With the default rectangle and -137.5, the pointer's y is held to -630.5 to
    // 905.5, and adding -225 puts the creature between -855.5 and 680.5.
    const float y = std::max(_dragRect.yMin() - a, std::min(p.y, _dragRect.yMax() - a));
    const Vector3 at{x, y + _dragHeightOffset, transform()->position().z};
    transform()->SetPosition(at);

    // Compares the limited x, so a creature held against the edge or moved straight up keeps its
    // facing.
    if (x < _lastDragX && _currentOrientation == Orient::RIGHT)
        SetOrientation(Orient::LEFT);
    else if (x > _lastDragX && _currentOrientation != Orient::RIGHT)
        SetOrientation(Orient::RIGHT);
    _lastDragX = x;

    // Tested at the creature's own point, which hangs below the pointer, so what counts is where
    // the creature is seen.
    Collider2D* hit = Physics2D::OverlapPoint(at.xy(), LayerMask::GetMask({kDropTargetLayer}));
    DropTargetController* target = hit ? hit->GetComponent<DropTargetController>() : nullptr;
    if (target && target->DropEnabled()) {
        // Going straight from one target to another raises out for the old one before over for the
        // new one.
        if (_currentDropTarget && _currentDropTarget.get() != target) LeaveDropTarget();
        // Still over the same target: over is raised once per entry, not at every drag step.
        if (_currentDropTarget) return;
        _currentDropTarget = target;
        target->Show();
        wumbelinOver.Raise(this, target);
    } else if (_currentDropTarget) {
        LeaveDropTarget();
    }
}

void WumbelinController::LeaveDropTarget() {
    if (DropTargetController* t = _currentDropTarget.get()) t->Hide();
    // Cleared before the event, so a listener asking for CurrentDropTarget gets none.
    _currentDropTarget.reset();
    wumbelinOut.Raise(this);
}

void WumbelinController::OnPointerUp(const PointerEventData& e) { EndDrag(e.cancelled); }

// A drag whose object goes away while held has lost its pointer as well.
void WumbelinController::OnDisable() { EndDrag(true); }

// A lost pointer ends as a drop on nothing: the target is left first, so every listener sends
// the creature back as for any drop on nothing, and it never stays stuck to a vanished finger.
void WumbelinController::EndDrag(bool pointerLost) {
    if (!_dragging) return;
    // Cleared before any event, so a listener that deactivates the creature, and thereby calls
    // OnDisable, does not cause a second drop.
    _dragging = false;
    if (_currentOrientation != _preDragOrientation) SetOrientation(_preDragOrientation);
    if (pointerLost) {
        Log::Info("The drag of " + gameObject()->name + " lost its pointer: it is dropped on nothing");
        if (_currentDropTarget) LeaveDropTarget();
    }
    // The target is still set while listeners handle the drop and is left only afterwards, so out
    // follows dropped here. After a lost pointer it is already none.
    wumbelinDropped.Raise(this, _currentDropTarget.get());
    if (_currentDropTarget) LeaveDropTarget();
    if (HUDController* hud = HUDController::Instance()) hud->HideActiveWumbelinName();
}

void WumbelinController::SendBackHome() { transform()->SetPosition(_preDragPosition); }

void WumbelinController::MoveToDragLayer(bool dragLayer) {
    const char* layer = dragLayer ? DRAG_LAYER_NAME : NORMAL_LAYER_NAME;
    // Writes the layer directly and keeps the default, unlike SetSortingLayer with setAsDefault.
    for (ClipPlayer* p : PartPlayers())
        if (p) p->sortingLayerName = layer;
}

// ---- Walking ----

void WumbelinController::TweenAlongPath(const std::vector<Vector3>& path, int targetSlot, float timeToComplete) {
    if (_isTweening) return;
    _isTweening = true;
    _tweenSlotTarget = targetSlot;
    // The first update measures its step from here; an older position would give a false
    // direction.
    _previousPosition = transform()->position();
    StartWalk(path, timeToComplete, _speed, "creature", [this] { OnTweenUpdate(); }, [this] { OnTweenComplete(); });
    PlayAnimation(WumbelinAnimations::WALK_PROFILE, true);
    wumbelinWalking.Raise(this, true);
}

void WumbelinController::OnTweenUpdate() {
    const Vector3 here = transform()->position();
    const Vector3 d = here - _previousPosition;
    // An update that has not moved the creature tells no direction.
    if (d.x == 0 && d.y == 0) return;
    // A purely vertical step counts as facing right.
    SetOrientation(d.x < 0 ? Orient::LEFT : Orient::RIGHT);
    WumbelinAnimations cycle = WumbelinAnimations::WALK_PROFILE;
    // The thresholds apply to the height gained since the last update: 2 gives the back view, 0.5
    // the profile, -2 the first front angle and -5 the second. Steep is tested before shallow
    // because -5 satisfies both.
    if (d.y >= WALK_34_THRESHOLD_SHALLOW)
        cycle = WumbelinAnimations::WALK_34BACK;
    else if (d.y <= -WALK_34_THRESHOLD_STEEP)
        cycle = WumbelinAnimations::Walk_34FRONT_ANGLE2;
    else if (d.y <= -WALK_34_THRESHOLD_SHALLOW)
        cycle = WumbelinAnimations::WALK_34FRONT_ANGLE1;
    SwapAnimation(cycle, true);
    _previousPosition = here;
}

void WumbelinController::OnTweenComplete() {
    // Cleared before the events, so a listener may start the next walk from within them; the slot
    // is recorded first for the same reason.
    _isTweening = false;
    LastSlot(_tweenSlotTarget);
    wumbelinWalking.Raise(this, false);
    wumbelinTweenComplete.Raise();
    PlayAnimation(WumbelinAnimations::FRONT34, false);
}

void WumbelinController::StopTweening() {
    // Drops all subscribers, not just for this walk: whoever wants to hear of a later one must
    // subscribe again.
    wumbelinTweenComplete.Clear();
    Tween::Stop(gameObject());
    // Lets the next PlayAnimation through even if it asks for the same cycle. The parts' clips are
    // not touched here.
    _currentAnimation = WumbelinAnimations::NONE;
    _isTweening = false;
}

}  // namespace wbn
