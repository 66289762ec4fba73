/*
 * Gives bodies their shared base behaviour: the creature record, whole-number positions and walks
 * that run as tweens on the body's object. StartWalk turns a path and a duration or speed into
 * tween options, and OnDestroy stops the tweens.
 */
#include "actors/MultipartBodyController.h"

#include <cmath>

#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"

namespace wbn {

using namespace platform;

void MultipartBodyController::InitWithData(std::shared_ptr<Wumbelin> initData, bool /*isAvailable*/) {
    _data = std::move(initData);
}

Vector2 MultipartBodyController::GetPreciseLocation() const {
    const Vector3 p = transform()->position();
    // (-12.7, 45.9) gives (-12, 45), where rounding down would give -13 for x.
    return {std::trunc(p.x), std::trunc(p.y)};
}

void MultipartBodyController::OnDestroy() { Tween::Stop(gameObject()); }

void MultipartBodyController::StartWalk(const std::vector<Vector3>& path, float timeToComplete, float speed,
                                        const std::string& kind, std::function<void()> onUpdate,
                                        std::function<void()> onComplete) {
    TweenOptions options;
    options.ease = EaseType::Linear;
    // A duration wins over a speed: 2 seconds given with speed 300 sets only the time.
    if (timeToComplete > 0) {
        options.time = timeToComplete;
    } else if (speed > 0) {
        options.speed = speed;
    } else {
        Log::Warning("The " + kind + " " + gameObject()->name + " has no walking speed: its walk ends at once");
        options.time = 0;
    }
    options.onUpdate = std::move(onUpdate);
    options.onComplete = std::move(onComplete);
    // A walk along no points still ends (where the body stands), or the body would refuse every later walk.
    std::vector<Vector3> points = path;
    if (points.empty()) {
        points.push_back(transform()->position());
        // Overrides the time or speed chosen above, so a 2 second walk along no points does not
        // last 2 seconds.
        options.time = 0;
        options.speed = 0;
    }
    Tween::MoveAlongPath(gameObject(), std::move(points), std::move(options));
}

}  // namespace wbn
