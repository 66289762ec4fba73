// The mirror machine's carts and their pool.
#include "platform/clips/MovieClip.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartAnimationController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartGenerator.h"

namespace wbn {

using namespace platform;

// ---- A cart ----

void VivireDirodizCartAnimationController::InitMovieClip() {
    SortedEntityAnimationController::InitMovieClip();
    MovieClip* clip = Clip();
    if (!clip) return;
    // Remembered so that CleanupMovieClip takes the listeners off this very clip, whatever Clip()
    // gives by then.
    listenedClip_ = clip;
    foreground_ = clip->AddEventListener(kMoveToForeground, [this](const ClipEvent&) { OnMoveToForeground(); });
    further_ = clip->AddEventListener(kMoveToForegroundFurther, [this](const ClipEvent&) { OnMoveToForegroundFurther(); });
    smack_ = clip->AddEventListener(kSmackGem, [this](const ClipEvent&) { OnWBNHitGem(); });
}

void VivireDirodizCartAnimationController::CleanupMovieClip() {
    SortedEntityAnimationController::CleanupMovieClip();
    // The base clean-up has already run, so the clip may be gone; then there is nothing to remove.
    if (MovieClip* clip = listenedClip_.get()) {
        clip->RemoveEventListener(kMoveToForeground, foreground_);
        clip->RemoveEventListener(kMoveToForegroundFurther, further_);
        clip->RemoveEventListener(kSmackGem, smack_);
    }
    listenedClip_.reset();
}

// The new sorting is applied before the event, so listeners find the cart already in its new
// layer.
void VivireDirodizCartAnimationController::OnMoveToForeground() {
    _sortingLayerName = kForegroundLayer;
    _orderInLayer = kForegroundOrder;
    UpdateLayerSorting();
    OnLayerSwitch.Raise();
}

// Changes only the order and keeps the layer: after OnMoveToForeground the cart goes from 101 to
// 110 within "Foreground".
void VivireDirodizCartAnimationController::OnMoveToForegroundFurther() {
    _orderInLayer = kFurtherOrder;
    UpdateLayerSorting();
    OnLayerSwitchFurther.Raise();
}

void VivireDirodizCartAnimationController::OnWBNHitGem() { OnWBNSmackGem.Raise(); }

// ---- The pool ----

void VivireDirodizCartGenerator::InitCartGenerator() {
    // The index is added to the present name, so a second call would add a second suffix.
    for (std::size_t i = 0; i < _cartPool.size(); ++i)
        if (VivireDirodizCartAnimationController* cart = _cartPool[i].get())
            cart->gameObject()->name = cart->gameObject()->name + "_" + std::to_string(i);
}

// Indices outside the pool are normal here: before a cart is taken the ready index is 0 - 2 = -2,
// and after the last one the off-screen index lies past the end.
VivireDirodizCartAnimationController* VivireDirodizCartGenerator::GetCartAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_cartPool.size())) return nullptr;
    return _cartPool[static_cast<std::size_t>(index)].get();
}

VivireDirodizCartAnimationController* VivireDirodizCartGenerator::GetNextCart() {
    VivireDirodizCartAnimationController* cart = GetCartAtIndex(_currentCart);
    ++_currentCart;
    return cart;
}

void VivireDirodizCartGenerator::AdvanceWaitingCarts() {
    if (VivireDirodizCartAnimationController* waiting = GetWaitingCart())
        waiting->GoToAndPlay("position1", "position2", false);
    if (VivireDirodizCartAnimationController* offscreen = GetOffscreenCart())
        offscreen->GoToAndPlay("enter", "position1", false);
    // The count moves last because both lookups above start from it. With it at 2, cart 1 goes to
    // the machine, cart 2 to the waiting place, and 3 becomes the off-screen index.
    GetNextCart();
}

void VivireDirodizCartGenerator::AllocateInitialCarts() { StartCoroutine(AllocateFirstCarts()); }

Routine VivireDirodizCartGenerator::AllocateFirstCarts() {
    if (VivireDirodizCartAnimationController* first = GetNextCart()) {
        first->GoToAndPlay("enter", "position2", false);
        // During this wait the count is 1, so GetReadyCart gives none; taking the second cart
        // makes it 2 and cart 0 the ready one.
        co_await Seconds(SECOND_CART_DELAY);
    }
    if (VivireDirodizCartAnimationController* second = GetNextCart()) second->GoToAndPlay("enter", "position1", false);
}

}  // namespace wbn
