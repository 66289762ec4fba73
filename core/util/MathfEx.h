#pragma once
// Small maths helpers: angle interpolation, a remainder that is never
// negative, and an integer grid point.
#include <cstdint>
#include <functional>
#include <string>

namespace wbn {

class MathfEx {
public:
    // Interpolates between two angles in degrees along the shorter arc; the result is not
    // wrapped into 0..360.
    static float Clerp(float start, float end, float value);
    // ((x rem m) + m) rem m: the remainder in 0..m-1 for a positive m.
    static int BetterMod(int x, int m);

    class IntVector2 {
    public:
        int x = 0;
        int y = 0;

        IntVector2() = default;
        IntVector2(int x_, int y_) : x(x_), y(y_) {}

        // "[x, y]"
        std::string ToString() const;
        // false for none, true for this same object, else both coordinates equal.
        bool Equals(const IntVector2* other) const;
        bool Equals(const IntVector2& other) const { return Equals(&other); }
        // x + y * y in wrapping 32-bit arithmetic.
        std::int32_t GetHashCode() const;

        bool operator==(const IntVector2& other) const { return x == other.x && y == other.y; }
    };
};

}  // namespace wbn

template <>
struct std::hash<wbn::MathfEx::IntVector2> {
    std::size_t operator()(const wbn::MathfEx::IntVector2& v) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
    }
};
