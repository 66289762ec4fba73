/*
 * Carries one launch from the drop to the start of the flight. LaunchWumbelin puts the creature
 * into the waiting bubble and raises the hoop, the hoop's callback starts the clip, and the clip's
 * end hands creature and bubble to the controller and readies the pad again. The steps share the
 * creature through _wumbelinOnPlatform, so a pad serves one launch at a time. Start looks up the
 * hoop and passes on the sorting index, so SetDirection and SetSortingLayerIndex have to be called
 * before it.
 */
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidPad.h"

#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidAnimations.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"

namespace wbn {

using namespace platform;
using Dir = ZozuzidivureRedidDirection;

namespace {

constexpr const char* kLaunchLayer = "Midground";
constexpr int kFlightOrder = 15;
// While it passes into the hoop the creature and its bubble stand just behind the hoop.
constexpr int kBehindHoop = 3;

}  // namespace

void ZozuzidivureRedidTilePlatformButton::Awake() { FindParts(); }

// Fills only references that are still empty, so Awake, SetDirection and Start can each call it,
// in whatever order they run.
void ZozuzidivureRedidTilePlatformButton::FindParts() {
    if (!_animationController)
        _animationController = gameObject()->GetComponentInChildren<ZozuzidivureRedidButtonAnimationController>(true);
    if (!_dropTarget) _dropTarget = gameObject()->GetComponent<DropTargetController>();
}

// A refused direction returns before anything is made, so the pad keeps the direction it had. Each
// accepted call adds a hoop as a child.
bool ZozuzidivureRedidTilePlatformButton::SetDirection(Dir direction) {
    if (direction != Dir::Up && direction != Dir::Right) {
        Log::Error("Direction not supported.");
        return false;
    }
    FindParts();
    if (GameObject* hoop = ZozuzidivureRedidGrid::SpawnBubbleHoopObject(direction, transform())) {
        hoop->transform()->SetParent(transform(), false);
        hoop->transform()->localPosition = Vector3(_hoopPosition);
    }
    _direction = direction;
    if (auto* clip = _animationController.get()) clip->SetDirection(direction);
    return true;
}

void ZozuzidivureRedidTilePlatformButton::Start() {
    FindParts();
    if (auto* clip = _animationController.get()) {
        clip->_orderInLayer = _sortingLayerIndex;
        clip->UpdateLayerSorting();
        clip->SetWumbelinPassedThroughHoopCallback([this] { WumbelinPassedThroughHoop(); });
    }
    // The hoop has to be found before SpawnBubble runs, because the bubble's place on the pad is
    // read from the hoop's _bubbleOffset.
    _hoopController = gameObject()->GetComponentInChildren<ZozuzidivureRedidHoopController>(true);
    if (auto* hoop = _hoopController.get()) hoop->SetSortingLayerIndex(_sortingLayerIndex);
    SpawnBubble();
}

void ZozuzidivureRedidTilePlatformButton::SpawnBubble() {
    ZozuzidivureRedidController* puzzle = ZozuzidivureRedidController::Instance();
    GameObject* go = puzzle ? puzzle->SpawnBubblePrefab(transform()) : nullptr;
    auto* bubble = go ? go->GetComponent<ZozuzidivureRedidBubbleAnimationController>() : nullptr;
    if (!bubble) {
        Log::Error("The launch pad at " + std::to_string(Cell()) + " has no bubble to fill");
        return;
    }
    go->transform()->SetParent(transform(), false);
    const Vector2 offset = _hoopController ? _hoopController->_bubbleOffset : Vector2(0, 0);
    go->transform()->localPosition = Vector3(offset.x, offset.y, 0);
    _bubble = bubble;
    if (auto* clip = _animationController.get()) clip->SetBubble(bubble);
}

// The creature is stored first because without a hoop HoopInPosition runs at once and reads it.
// The caller has already switched the drop target off, so no second creature can take its place
// meanwhile.
void ZozuzidivureRedidTilePlatformButton::LaunchWumbelin(WumbelinController* wc) {
    _wumbelinOnPlatform = wc;
    if (auto* bubble = _bubble.get()) bubble->AssignWumbelin(wc);
    if (auto* hoop = _hoopController.get())
        hoop->Show([this] { HoopInPosition(); });
    else
        HoopInPosition();
}

void ZozuzidivureRedidTilePlatformButton::HoopInPosition() {
    WumbelinController* wc = _wumbelinOnPlatform.get();
    auto* clip = _animationController.get();
    // With no creature or no clip there is no clip end to wait for. Finishing at once still gives
    // the pad a new bubble and its drop target back.
    if (!wc || !clip) {
        WumbelinLaunched();
        return;
    }
    clip->PlayFormAnimation(wc, [this] { WumbelinLaunched(); });
    if (auto* hoop = _hoopController.get()) hoop->ShowMask();
}

void ZozuzidivureRedidTilePlatformButton::WumbelinPassedThroughHoop() {
    // Creature and bubble get the same layer and order: with a sorting index of 20 both stand at
    // 17.
    const int order = _sortingLayerIndex - kBehindHoop;
    if (auto* bubble = _bubble.get()) {
        bubble->_sortingLayerName = kLaunchLayer;
        bubble->_orderInLayer = order;
        bubble->UpdateLayerSorting();
    }
    if (WumbelinController* wc = _wumbelinOnPlatform.get()) {
        wc->SetSortingLayer(kLaunchLayer, false);
        wc->SetSortingOrder(order, false);
    }
}

void ZozuzidivureRedidTilePlatformButton::WumbelinLaunched() {
    if (auto* hoop = _hoopController.get()) hoop->Hide(nullptr);
    WumbelinController* wc = _wumbelinOnPlatform.get();
    // The local pointer keeps hold of the bubble that is leaving, since SpawnBubble below puts the
    // next one into _bubble.
    auto* bubble = _bubble.get();
    if (wc) {
        wc->PlayAnimation(WumbelinAnimations::DANGLE, true);
        wc->SetOrientation(Orient::RIGHT);
        ZozuzidivureRedidController::WumbelinLaunched(wc, bubble);
    }
    if (bubble) {
        bubble->transform()->Translate(Vector3(_bubblePostAnimAdjustment.x, _bubblePostAnimAdjustment.y, 0));
        bubble->_orderInLayer = kFlightOrder;
        bubble->UpdateLayerSorting();
    }
    if (wc) wc->SetSortingOrder(kFlightOrder, false);
    // The pad is emptied and given its next bubble before the target accepts drops again; a drop
    // let in earlier would find the old creature or the old bubble.
    _wumbelinOnPlatform.reset();
    SpawnBubble();
    if (DropTargetController* target = _dropTarget.get()) target->DropEnabled(true);
}

void ZozuzidivureRedidTilePlatformButton::Triggered(WumbelinBubble&) {
    Log::Error("A launch pad was reached by a flight, which pads do not support");
}

}  // namespace wbn
