/*
 * Drives a toad through dragging, sorting, carrying a rider and leaving the pond. Pointer events
 * move it and track the row start beneath it, and the end of a drag hands the decision to the
 * listeners of ToadDropped. After the crossing HitRight begins a chain in which each step starts
 * the next from its completion callback: hop ashore, dismount, then swim home or away. The sorting
 * order is recomputed from _layerIndex at each layer switch, so switches can follow one another in
 * any order without adding up.
 */
#include "puzzles/toads/ToadController.h"

#include <algorithm>

#include "actors/WumbelinController.h"
#include "platform/draw/Camera.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Random.h"
#include "puzzles/frame/PuzzleRecord.h"
#include "puzzles/toads/ToadsAudioManager.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsDropTarget.h"
#include "puzzles/toads/ToadsTileMovementController.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;

namespace {

// Added to the toad's layer index: index 3 sorts at 23 on land, 104 while dragged and -17 on the
// grid. The drag order also applies within a different sorting layer.
constexpr int kLayerOffsetLand = 20;
constexpr int kLayerOffsetDrag = 101;
constexpr int kLayerOffsetGrid = -20;

// Converts the screen position through the module's camera, and uses the event's own world
// position when there is no shell or no camera.
Vector2 PointerWorld(const PointerEventData& e) {
    if (MainController* shell = MainController::Instance())
        if (Camera* camera = shell->ModuleCamera()) return camera->ScreenToWorldPoint(e.screenPosition).xy();
    return e.worldPosition;
}

// A missing scene point yields the fallback. AfterDismount passes the toad's own position, so the
// move then ends where it began and its callback can still carry the chain on.
Vector2 PositionOf(GameObject* point, Vector2 fallback) {
    return point ? point->transform()->position().xy() : fallback;
}

}  // namespace

void ToadController::Start() {
    // Both offsets replace the header's initial -87.5 and 0. They must stay equal, because
    // OnPointerDrag shifts the clamp by one and the toad by the other.
    _dragHeightOffset = kGameDragHeightOffset;
    _additionalDragHeightOffset = kGameDragHeightOffset;
    ToadsTileMovementEntity::Start();
}

void ToadController::InitMovieClip() {
    ToadsTileMovementEntity::InitMovieClip();
    AddHopSounds();
}

void ToadController::AddHopSounds() {
    for (int f : {2, 11, 16, 62, 111, 126, 132, 155}) AddFrameCommand([] { ToadsAudioManager::PlayRandomFrogJump(); }, f);
    for (int f : {5, 13, 18, 64, 113, 158}) AddFrameCommand([] { ToadsAudioManager::PlayRandomFrogLand(); }, f);
    for (int f : {37, 92, 136}) AddFrameCommand([] { ToadsAudioManager::PlayRandomFrogSpring(); }, f);
    for (int f : {47, 95, 139}) AddFrameCommand([] { ToadsAudioManager::PlayRandomSplash(); }, f);
}

// ---- Sorting and the rider ----

void ToadController::SetLayerIndex(int index) {
    _layerIndex = index;
    SwitchToLandLayer();
}

void ToadController::SwitchToLandLayer() {
    _sortingLayerName = NORMAL_LAYER_NAME;
    _orderInLayer = _layerIndex + kLayerOffsetLand;
    UpdateLayerSorting();
}

void ToadController::SwitchToDragLayer() {
    _sortingLayerName = DRAG_LAYER_NAME;
    _orderInLayer = _layerIndex + kLayerOffsetDrag;
    UpdateLayerSorting();
}

void ToadController::SwitchToGridLayer() {
    _sortingLayerName = NORMAL_LAYER_NAME;
    _orderInLayer = _layerIndex + kLayerOffsetGrid;
    UpdateLayerSorting();
}

void ToadController::SendBackHome() {
    // Valid only after a pick-up, since OnPointerDown is what records this position.
    transform()->SetPosition(_preDragPosition);
    SwitchToLandLayer();
}

void ToadController::SetRidingWumbelin(WumbelinController* wumbelin) {
    _ridingWumbelin = wumbelin;
    // As a child of the toad the rider moves along with it. A null rider is accepted: it clears
    // the reference and still switches the layer.
    if (wumbelin) wumbelin->transform()->SetParent(transform());
    SwitchToGridLayer();
}

void ToadController::RemoveRidingWumbelin() {
    if (WumbelinController* rider = _ridingWumbelin.get()) {
        // The rider goes back under the scene root so that it no longer follows the toad, which
        // may soon be deactivated. With no root it is left without a parent.
        GameObject* root = ModuleControllerBase::SceneRootObject.get();
        rider->transform()->SetParent(root ? root->transform() : nullptr);
    }
    _ridingWumbelin.reset();
}

// ---- Hop clips ----

void ToadController::PlayRightAnimation() { GoToAndPlay("hop_right", "hop_right_end", false); }
void ToadController::PlayUpAnimation() { GoToAndPlay("hop_up", "hop_up_end", false); }
void ToadController::PlayDownAnimation() { GoToAndPlay("hop_down", "hop_down_end", false); }

// ---- Leaving the pond ----

bool ToadController::HitRight() {
    const Vector3 here = transform()->position();
    // The hop is purely horizontal, so a toad at x 300 lands at x 500. The dismount waits for the
    // landing, and the swim waits for the dismount.
    MoveTo(Vector2{here.x + kLeaveHopLength, here.y}, JumpDirection::RIGHT, [this] {
        ToadsController::DismountWumbelin(this, [this] { AfterDismount(); });
    });
    return true;
}

void ToadController::AfterDismount() {
    SwitchToLandLayer();
    const Vector2 here = transform()->position().xy();
    // The first use ends with a swim back to the start; any other count ends with the toad leaving
    // for good.
    if (_timesUsed == 1) {
        MoveTo(PositionOf(ToadsController::ToadJumpToPoint(), here), JumpDirection::UP, [this] { OnSwamUp(); });
        LogSwim(true);
    } else {
        MoveTo(PositionOf(ToadsController::ToadJumpToWater(), here), JumpDirection::DOWN, [this] { OnSwamAway(); });
        LogSwim(false);
    }
}

void ToadController::LogSwim(bool back) {
    PuzzleRecord(back ? WBNLogEventType::TOAD_SWIM_BACK : WBNLogEventType::TOAD_SWIM_AWAY,
                 ToadsController::PuzzleWumbelins())
        .Set("objectID", ToTraceHavenObjectID())
        .Set("instanceID", _timesUsed)
        .PreviousLocation(WBNLogLocation::PUZZLE_EXIT_AREA)
        .Send();
}

void ToadController::OnSwamUp() {
    const std::string exit = "exit" + std::to_string(Random::Range(1, 4));
    GoToAndPlay(exit, exit + "_end", false, [this] {
        // The toad is placed at the return point only after its exit clip has ended, then hops
        // from there to its start point. Without a return point it is placed on the start point
        // directly.
        transform()->SetPosition(Vector3(PositionOf(ToadsController::ToadReturnToShore(), _worldStartPoint.xy())));
        MoveTo(_worldStartPoint.xy(), JumpDirection::DOWN, [this] { OnHomeAgain(); });
    });
}

void ToadController::OnHomeAgain() {
    JumpTo(JumpDirection::RIGHT);
    _draggable = true;
    ToadsTileMovementController::RemoveFromGridNavigation(this);  // and the resting frames 3 to 5
    PuzzleRecord(WBNLogEventType::ANIMATION_END, ToadsController::PuzzleWumbelins())
        .Set("objectID", ToTraceHavenObjectID())
        .Set("instanceID", _timesUsed)
        .Location(WBNLogLocation::PUZZLE_START_AREA)
        .Send();
}

void ToadController::OnSwamAway() {
    ToadsTileMovementController::RemoveFromGridNavigation(this);
    // An inactive toad is no longer counted by ToadsController::CountAvailableToads.
    gameObject()->SetActive(false);
}

// ---- Dragging ----

void ToadController::OnPointerDown(const PointerEventData&) {
    if (!_draggable || _dragging || DataManager::GameIsPaused()) return;
    SwitchToDragLayer();
    _dragging = true;
    // Saved before the event is raised, so a listener can already rely on SendBackHome.
    _preDragPosition = transform()->position();
    ToadPickedUp.Raise(this);
}

void ToadController::OnPointerDrag(const PointerEventData& e) {
    if (!_dragging) return;
    const Vector2 p = PointerWorld(e);
    const float a = _additionalDragHeightOffset;
    const float x = std::clamp(p.x, _dragRect.xMin(), _dragRect.xMax());
    // The clamp range is shifted by the offset that is added afterwards, so the toad itself, not
    // the pointer, stays inside the rectangle. With the default rectangle the pointer is held to
    // -630.5 to 905.5, which puts the toad at -768 to 768.
    const float y = std::clamp(p.y, _dragRect.yMin() - a, _dragRect.yMax() - a) + _dragHeightOffset;
    transform()->SetPosition({x, y, transform()->position().z});

    // The row start is looked up at the toad's own position, not under the pointer.
    Collider2D* hit = Physics2D::OverlapPoint({x, y}, LayerMask::GetMask({"DropTarget"}));
    auto* target = hit ? hit->GetComponent<ToadsDropTarget>() : nullptr;
    if (!target || !target->DropEnabled()) {
        LeaveTarget();
        return;
    }
    if (_currentDropTarget && _currentDropTarget.get() != target) LeaveTarget();
    // Still over the same target: the tile check below runs once on entry, not on every move.
    if (_currentDropTarget) return;
    _currentDropTarget = target;
    // The target is remembered even when the pad cannot be occupied. Only the highlight depends on
    // the check, so ToadDropped can carry a row that was never shown.
    const int row = ToadsDropTargetController::GetDropTargetIndex(target);
    if (ToadsTileMovementController::CanOccupyTile(_tileType, 0, row)) target->Show();
}

void ToadController::LeaveTarget() {
    if (ToadsDropTarget* t = _currentDropTarget.get()) t->Hide();
    _currentDropTarget.reset();
}

void ToadController::OnPointerUp(const PointerEventData& e) {
    if (e.cancelled) LeaveTarget();  // a lost pointer drops the toad on nothing: it goes home
    EndDrag();
}

void ToadController::OnDisable() {
    // Clearing the target first makes an interrupted drag end as a drop on nothing. With no drag
    // under way, EndDrag raises no event.
    LeaveTarget();
    EndDrag();
}

void ToadController::EndDrag() {
    if (!_dragging) return;
    // Raised before the state is cleared, so listeners still see Dragging() as true and can read
    // CurrentDropTarget().
    ToadDropped.Raise(this, _currentDropTarget.get());
    _dragging = false;
    LeaveTarget();
}

}  // namespace wbn
