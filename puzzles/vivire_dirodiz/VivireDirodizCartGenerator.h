#pragma once
// The pool of the mirror machine's carts, one per possible creature. At levels
// 0 and 1 it runs as a conveyor: the cart at the machine is the ready one
// (index next - 2), the one behind it waits (next - 1) and the next one is off
// screen (next); each sent cart lets the waiting one move up to the machine and
// the off-screen one to the waiting place. At levels 2 and 3 each creature
// rides the cart with its own index.
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn {

class VivireDirodizCartAnimationController;

class VivireDirodizCartGenerator : public platform::Component {
public:
    static constexpr int CART_COUNT = 16;
    static constexpr float SECOND_CART_DELAY = 0.5f;

    // Editor-set, in order.
    std::vector<platform::Ref<VivireDirodizCartAnimationController>> _cartPool;

    // Names each cart after its index ("Cart_3").
    void InitCartGenerator();
    VivireDirodizCartAnimationController* GetCartAtIndex(int index) const;
    // The off-screen cart (none past the pool), and the next one becomes off-screen in any case.
    VivireDirodizCartAnimationController* GetNextCart();
    VivireDirodizCartAnimationController* GetReadyCart() const { return GetCartAtIndex(_currentCart - 2); }
    VivireDirodizCartAnimationController* GetWaitingCart() const { return GetCartAtIndex(_currentCart - 1); }
    VivireDirodizCartAnimationController* GetOffscreenCart() const { return GetCartAtIndex(_currentCart); }
    void AdvanceWaitingCarts();
    void AllocateInitialCarts();
    int CurrentCart() const { return _currentCart; }

private:
    platform::Routine AllocateFirstCarts();

    int _currentCart = 0;
};

}  // namespace wbn
