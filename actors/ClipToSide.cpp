/*
 * Computes the object's x once at wake-up: with a right edge at 500 and a distance of -100 it
 * becomes 600.
 */
#include "actors/ClipToSide.h"

#include "platform/draw/Camera.h"

namespace wbn {

using namespace platform;

void ClipToSide::Awake() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const bool left = _whichSide == SIDE::LEFT;
    const float edge = camera->ViewportToWorldPoint(Vector3(left ? 0.0f : 1.0f, 0.5f, 0)).x;
    Vector3 p = transform()->position();
    p.x = left ? edge + _distance : edge - _distance;
    transform()->SetPosition(p);
}

}  // namespace wbn
