#pragma once
// Small value types of the engine: vectors, colours, rectangles.
#include <algorithm>
#include <cmath>

namespace wbn::platform {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const { float m = Magnitude(); return m > 1e-6f ? *this / m : Vector2{}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const { float m = Magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() >= x && o.x <= xMax() && o.yMax() >= y && o.y <= yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Transforms, clips and hit
// areas share it, so that what is drawn, what is hit and where points land agree.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scaled, then turned (degrees, counter-clockwise), then moved.
    static Matrix2D TRS(Vector2 position, float rotationDegrees, Vector2 scale);
    // `inner` first, then this.
    constexpr Matrix2D operator*(const Matrix2D& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d, a * m.tx + c * m.ty + tx,
                b * m.tx + d * m.ty + ty};
    }
    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A direction: the map without its move.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // The map back; a map that flattens an axis gets the nearest thing to one (points go to
    // where the flattened axis is 0).
    Matrix2D Inverse() const;

    // The map as a move, a turn and a scale, as pictures are drawn: a mirroring map gives a
    // negative x scale (a picture flipped left to right) with the turn that goes with it, so a
    // creature that faces left by a negative x scale keeps its turn as it spins. A sheared map
    // (a turned child under an unevenly scaled parent) has no exact such form: the x axis keeps
    // its direction and the y scale its area.
    struct Parts {
        Vector2 position;
        float rotation = 0;  // degrees, -180..180
        Vector2 scale{1, 1};
    };
    Parts Decompose() const;
    Vector2 position() const { return {tx, ty}; }
    float rotation() const { return Decompose().rotation; }
    Vector2 scale() const { return Decompose().scale; }
    constexpr bool operator==(const Matrix2D&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
}  // namespace Mathf

inline Matrix2D Matrix2D::TRS(Vector2 position, float rotationDegrees, Vector2 scale) {
    const float r = rotationDegrees * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

inline Matrix2D Matrix2D::Inverse() const {
    const float det = Determinant();
    Matrix2D inv;
    if (std::fabs(det) > 1e-12f) {
        inv = {d / det, -b / det, -c / det, a / det, 0, 0};
    } else {
        // Flattened: the pseudo-inverse of the linear part (its transpose over its squared size).
        const float n = a * a + b * b + c * c + d * d;
        inv = n > 0 ? Matrix2D{a / n, c / n, b / n, d / n, 0, 0} : Matrix2D{0, 0, 0, 0, 0, 0};
    }
    const Vector2 t = inv.ApplyVector({tx, ty});
    inv.tx = -t.x;
    inv.ty = -t.y;
    return inv;
}

inline Matrix2D::Parts Matrix2D::Decompose() const {
    Parts p;
    p.position = {tx, ty};
    const float sx = std::sqrt(a * a + b * b);
    const float det = Determinant();
    if (sx <= 0) {
        p.scale = {0, std::sqrt(c * c + d * d)};
        p.rotation = std::atan2(-c, d) * Mathf::Rad2Deg + 0.0f;
        return p;
    }
    // Unturned (most of what a frame draws): the angle is 0 without asking atan2, which gives
    // +-0 there, and +-0 plus 0 is 0.
    const bool unturned = b == 0 && (det >= 0 ? a > 0 : a < 0);
    if (det >= 0) {
        p.rotation = unturned ? 0.0f : std::atan2(b, a) * Mathf::Rad2Deg + 0.0f;
        p.scale = {sx, det / sx};
    } else if (unturned) {
        p.scale = {-sx, -det / sx};
    } else {
        p.rotation = std::atan2(-b, -a) * Mathf::Rad2Deg + 0.0f;
        p.scale = {-sx, -det / sx};
    }
    return p;
}

}  // namespace wbn::platform
