#include "actors/MultipartBodyController.h"

#include <cmath>

#include "platform/tweens/Tween.h"

namespace wbn {

using namespace platform;

void MultipartBodyController::InitWithData(std::shared_ptr<Wumbelin> initData, bool /*isAvailable*/) {
    _data = std::move(initData);
}

Vector2 MultipartBodyController::GetPreciseLocation() const {
    const Vector3 p = transform()->position();
    return {std::trunc(p.x), std::trunc(p.y)};
}

void MultipartBodyController::OnDestroy() { Tween::Stop(gameObject()); }

}  // namespace wbn
