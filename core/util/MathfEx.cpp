#include "core/util/MathfEx.h"

namespace wbn {

float MathfEx::Clerp(float start, float end, float value) {
    const float d = end - start;
    if (d < -180.0f) return start + ((360.0f - start) + end) * value;
    if (d > 180.0f) return start - ((360.0f - end) + start) * value;
    return start + d * value;
}

int MathfEx::BetterMod(int x, int m) {
    // C++'s % keeps the sign of x, as the rule expects.
    return ((x % m) + m) % m;
}

std::string MathfEx::IntVector2::ToString() const {
    std::string s = "[";
    s += std::to_string(x);
    s += ", ";
    s += std::to_string(y);
    s += ']';
    return s;
}

bool MathfEx::IntVector2::Equals(const IntVector2* other) const {
    if (!other) return false;
    if (other == this) return true;
    return x == other->x && y == other->y;
}

std::int32_t MathfEx::IntVector2::GetHashCode() const {
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    const std::uint32_t ux = static_cast<std::uint32_t>(x);
    const std::uint32_t uy = static_cast<std::uint32_t>(y);
    return static_cast<std::int32_t>(ux + uy * uy);
}

}  // namespace wbn
