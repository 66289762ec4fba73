/*
 * Carries a shard's picture to its views, switches between its flat and standing looks, and runs
 * its drag. Picture calls replace the shard's record and hand it on, while the platform blurs run
 * as routines, one step a frame. A drag goes from press through moves to a single end shared by
 * release and disabling, with _dragging gating each stage. Listeners of the two events decide what
 * a pickup or drop means.
 */
#include "puzzles/vivire_dirodiz/MirrorShard.h"

#include <algorithm>
#include <cmath>

#include "actors/DropTargetController.h"
#include "actors/SortedEntityAnimationController.h"
#include "platform/draw/Camera.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Time.h"
#include "puzzles/vivire_dirodiz/MirrorSpriteController.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {
constexpr const char* kDropTargetLayer = "DropTarget";
}

// ---- The picture ----

std::shared_ptr<Wumbelin> MirrorShard::Data() const {
    // A shard is asked for its picture before it has one (a blank filter, an empty holder).
    if (!_data) const_cast<MirrorShard*>(this)->_data = std::make_shared<Wumbelin>();
    return _data;
}

void MirrorShard::InitWithData(std::shared_ptr<Wumbelin> picture, bool isAvailable) {
    // Copied so that later trait changes stay out of the caller's record. A null picture re-copies
    // the shard's own, which is blank if it had none.
    _data = std::make_shared<Wumbelin>(picture ? *picture : *Data());
    for (MirrorSpriteController* view : {_spriteControllerFlat.get(), _spriteControllerSkewed.get()})
        if (view) view->InitWithData(_data, isAvailable);
}

void MirrorShard::InitWithDataPlatform(std::shared_ptr<const Wumbelin> picture, bool isAvailable) {
    _data = std::make_shared<Wumbelin>(picture ? *picture : *Data());
    if (MirrorSpriteController* skewed = _spriteControllerSkewed.get()) {
        skewed->InitWithData(_data, isAvailable);
        StartCoroutine(BlurIn(isAvailable));
        skewed->gameObject()->SetActive(true);
    }
}

void MirrorShard::ClearDataPlatform(std::function<void()> callback, bool isAvailable) {
    if (!_spriteControllerSkewed) {
        // Without a standing view there is nothing to blur, so the callback runs at once and the
        // caller is not left waiting.
        if (callback) callback();
        return;
    }
    StartCoroutine(BlurOut(std::move(callback), isAvailable));
}

Routine MirrorShard::BlurIn(bool isAvailable) {
    float blur = BLUR_START;
    // From 0.01 at 0.05 a second the blur lasts about 0.2 seconds. The last step usually
    // overshoots below zero, which is why exactly 0 is set after the loop.
    while (blur >= 0) {
        // Fetched again every frame, since the view may be gone by the time the routine resumes.
        MirrorSpriteController* skewed = _spriteControllerSkewed.get();
        if (!skewed) co_return;
        skewed->blurAmount = blur;
        blur -= static_cast<float>(Time::deltaTime) * BLUR_RATE;
        skewed->UpdateDeformers(isAvailable);
        co_await NextFrame();
    }
    if (MirrorSpriteController* skewed = _spriteControllerSkewed.get()) {
        skewed->blurAmount = 0;
        skewed->UpdateDeformers(isAvailable);
    }
}

Routine MirrorShard::BlurOut(std::function<void()> callback, bool isAvailable) {
    float blur = 0;
    while (blur <= BLUR_START) {
        MirrorSpriteController* skewed = _spriteControllerSkewed.get();
        if (!skewed) co_return;
        skewed->blurAmount = blur;
        blur += static_cast<float>(Time::deltaTime) * BLUR_RATE;
        skewed->UpdateDeformers(isAvailable);
        co_await NextFrame();
    }
    if (MirrorSpriteController* skewed = _spriteControllerSkewed.get()) {
        skewed->blurAmount = BLUR_START;
        skewed->UpdateDeformers(isAvailable);
        skewed->gameObject()->SetActive(false);
        // The picture opens whole: a record with an id would refuse its traits.
        if (skewed->wbnData) {
            skewed->wbnData->id(-1);
            // Writes into the view's record itself, so whoever shares that record sees the traits
            // open too.
            for (int a = 0; a < 4; ++a) skewed->wbnData->SetAttributeValue(static_cast<WumbelinAttributes>(a), -1);
        }
        skewed->InitWithData(nullptr, true);
    }
    if (callback) callback();
}

void MirrorShard::InitWithRandom() {
    const std::vector<Wumbelin> made = Wumbelin::GenerateRandomSet(1);
    // If generation yields nothing, the null makes InitWithData keep the current picture.
    InitWithData(made.empty() ? nullptr : std::make_shared<Wumbelin>(made.front()), true);
}

void MirrorShard::StartCyclingAttribute(WumbelinAttributes attribute, int trait) {
    Data()->SetAttributeValue(attribute, trait);
    _cyclingAttribute = attribute;
    for (MirrorSpriteController* view : {_spriteControllerFlat.get(), _spriteControllerSkewed.get()})
        if (view) view->StartCyclingAttribute(attribute, trait);
    _isCycling = true;
}

void MirrorShard::StopCyclingAttribute(int inheritedTrait) {
    // Stopping leaves _cyclingAttribute set and clears just the flag, so IsCycling turns false
    // while CyclingAttribute still names the attribute.
    if (_cyclingAttribute == WumbelinAttributes::NONE) return;
    for (MirrorSpriteController* view : {_spriteControllerFlat.get(), _spriteControllerSkewed.get()})
        if (view) {
            // Set first so that the view stops on the shard's attribute, whatever it held itself.
            // The inherited trait is passed to the views; the shard writes none here.
            view->_cyclingAttribute = _cyclingAttribute;
            view->StopCyclingAttribute(inheritedTrait);
        }
    _isCycling = false;
}

// ---- Looks ----

void MirrorShard::ShowLook(bool flat) {
    _flat = flat;
    for (SpriteRenderer* face : {_backCrystalFaceFlat.get(), _frontCrystalFaceFlat.get()})
        if (face) face->gameObject()->SetActive(flat);
    if (SpriteRenderer* face = _backCrystalFaceSkewed.get()) face->gameObject()->SetActive(!flat);
    if (SortedEntityAnimationController* sparkle = _sparkleAnimation.get()) sparkle->gameObject()->SetActive(!flat);
    if (MirrorSpriteController* view = _spriteControllerFlat.get()) view->gameObject()->SetActive(flat);
    if (MirrorSpriteController* view = _spriteControllerSkewed.get()) view->gameObject()->SetActive(!flat);
}

void MirrorShard::FlattenImage() { ShowLook(true); }

void MirrorShard::DropOnPlatform(Orient orientation) {
    ShowLook(false);
    SetOrientation(orientation);
}

void MirrorShard::SetOrientation(Orient orientation) {
    Vector3& scale = transform()->localScale;
    // Taking the absolute value first makes repeated calls harmless and keeps the size: a scale of
    // -2 becomes 2 for RIGHT and stays -2 otherwise.
    scale.x = orientation == Orient::RIGHT ? std::fabs(scale.x) : -std::fabs(scale.x);
}

void MirrorShard::MoveToDragLayer(bool drag) {
    const std::string layer = drag ? DRAG_LAYER : DEFAULT_LAYER;
    // Both looks change layer, hidden or not, so a switch of look during a drag keeps the shard on
    // the right one.
    for (MirrorSpriteController* view : {_spriteControllerFlat.get(), _spriteControllerSkewed.get()})
        if (view) view->UpdateLayerName(layer);
    for (SpriteRenderer* face : {_backCrystalFaceFlat.get(), _backCrystalFaceSkewed.get(), _frontCrystalFaceFlat.get()})
        if (face) face->sortingLayerName = layer;
    if (SortedEntityAnimationController* sparkle = _sparkleAnimation.get()) {
        sparkle->_sortingLayerName = layer;
        sparkle->UpdateLayerSorting();
    }
}

void MirrorShard::SendBackHome() { transform()->SetPosition(_preDragPosition); }

// ---- Dragging ----

void MirrorShard::OnPointerDown(const PointerEventData&) {
    if (!_draggable || _dragging || DataManager::GameIsPaused()) return;
    _dragging = true;
    // Stored before the event is raised, so a listener that moves the shard cannot change where
    // SendBackHome puts it.
    _preDragPosition = transform()->position();
    shardPickedUp.Raise(this);
}

void MirrorShard::OnPointerDrag(const PointerEventData& e) {
    if (!_dragging) return;
    Vector2 p = e.worldPosition;
    // The module camera's conversion of the screen point is preferred; the event's own world
    // position serves when there is no shell or camera.
    if (MainController* shell = MainController::Instance())
        if (Camera* camera = shell->ModuleCamera()) p = camera->ScreenToWorldPoint(e.screenPosition).xy();
    const float x = std::clamp(p.x, _dragRect.xMin(), _dragRect.xMax());
    const float y = std::clamp(p.y, _dragRect.yMin(), _dragRect.yMax());
    // The offset is added after clamping, so the limits apply to the pointer and not the shard.
    // With the default rectangle and offset, a pointer at (1200, 300) puts the shard at (1024,
    // 200).
    const Vector3 at{x, y + _dragHeightOffset, transform()->position().z};
    transform()->SetPosition(at);
    // Tested at the shard's shifted position rather than under the pointer, and on the drop target
    // layer alone so that other colliders do not hide a target.
    Collider2D* hit = Physics2D::OverlapPoint(at.xy(), LayerMask::GetMask({kDropTargetLayer}));
    DropTargetController* target = hit ? hit->GetComponent<DropTargetController>() : nullptr;
    if (!target) {
        LeaveTarget();
        return;
    }
    if (!target->DropEnabled()) return;
    // Moving straight from one target to another hides the old one before the new one shows.
    // Staying on the same target returns below, so Show is not repeated each move.
    if (_currentDropTarget && _currentDropTarget.get() != target) LeaveTarget();
    if (_currentDropTarget) return;
    _currentDropTarget = target;
    target->Show();
}

void MirrorShard::LeaveTarget() {
    if (DropTargetController* t = _currentDropTarget.get()) t->Hide();
    _currentDropTarget.reset();
}

void MirrorShard::OnPointerUp(const PointerEventData& e) { EndDrag(e.cancelled); }

// A shard disabled in mid-drag ends it as a drop on nothing; when no drag is on, EndDrag returns
// at once.
void MirrorShard::OnDisable() { EndDrag(true); }

void MirrorShard::EndDrag(bool pointerLost) {
    if (!_dragging) return;
    // Cleared before the event, so a listener that disables the shard re-enters here without
    // raising a second drop.
    _dragging = false;
    DropTargetController* target = pointerLost ? nullptr : _currentDropTarget.get();
    // Raised before LeaveTarget, so the target is still the current one while listeners run.
    shardDropped.Raise(this, target);
    LeaveTarget();
    if (HUDController* hud = HUDController::Instance()) hud->HideActiveWumbelinName();
}

}  // namespace wbn
