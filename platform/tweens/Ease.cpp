/*
 * Turns linear progress into eased progress with a closed formula per type. The in-out types join
 * two half-size curves at t = 0.5, the second mirroring the first.
 */
#include "platform/tweens/Ease.h"

#include <algorithm>
#include <cmath>

namespace wbn::platform {

float Ease(EaseType type, float t) {
    // Outside this range the circular curves could take the root of a negative number: at t = 1.2,
    // 1 - t * t is -0.44.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::EaseInQuad: return t * t;
        case EaseType::EaseOutQuad: return 1 - (1 - t) * (1 - t);
        case EaseType::EaseInOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case EaseType::EaseInCubic: return t * t * t;
        case EaseType::EaseOutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case EaseType::EaseInOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        // The exponential and circular curves are exact at both ends.
        case EaseType::EaseInExpo: return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
        case EaseType::EaseOutExpo: return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case EaseType::EaseInOutExpo:
            // The formula below gives about 0.0005 at 0, so both ends are returned outright.
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case EaseType::EaseInCirc: return 1 - std::sqrt(1 - t * t);
        case EaseType::EaseOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::EaseInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
    }
    return t;
}

}  // namespace wbn::platform
