#pragma once
// The local fields of a Transform: localPosition, localRotation and localScale. Game code sets
// them directly (`t->localPosition.x = 5`, `t->localScale = {-1, 1, 1}`, `t->localRotation += 30`)
// and reads them as a Vector3 or a float. Every write that changes a value tells the transform, so
// the world matrix it keeps is remade only after a change, and a query between two changes costs
// nothing however deep the object sits.
//
// Contracts: a field is never copied out as a field, nor bound as a plain `Vector3&` or `float&`
// (either would let a write past its transform); take its value (`Vector3 p = t->localPosition;`,
// `float turn = t->localRotation;`) or hold the field itself (`auto& s = t->localScale;`). A
// LocalFloat made from a bare number belongs to no transform and tells nobody.
#include "platform/object/Math.h"

namespace wbn::platform {

class Transform;

class LocalFloat {
public:
    // Implicit on purpose: `t ? t->localRotation : 0` must not compile as an int (with a float
    // field it would be a float); with this it is ambiguous, and the compiler says so.
    LocalFloat(float v) : v_(v) {}
    LocalFloat(Transform* owner, float v) : owner_(owner), v_(v) {}
    LocalFloat(const LocalFloat&) = delete;

    LocalFloat& operator=(const LocalFloat& o) { return *this = o.v_; }
    inline LocalFloat& operator=(float v);
    LocalFloat& operator+=(float d) { return *this = v_ + d; }
    LocalFloat& operator-=(float d) { return *this = v_ - d; }
    LocalFloat& operator*=(float f) { return *this = v_ * f; }
    LocalFloat& operator/=(float f) { return *this = v_ / f; }

    operator float() const { return v_; }
    float value() const { return v_; }

private:
    Transform* owner_ = nullptr;
    float v_;
};

class LocalVector3 {
public:
    LocalFloat x, y, z;

    LocalVector3(Transform* owner, Vector3 v) : x(owner, v.x), y(owner, v.y), z(owner, v.z) {}
    LocalVector3(const LocalVector3&) = delete;

    LocalVector3& operator=(const LocalVector3& o) { return *this = o.value(); }
    LocalVector3& operator=(Vector3 v) {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }
    LocalVector3& operator+=(Vector3 d) { return *this = value() + d; }
    LocalVector3& operator-=(Vector3 d) { return *this = value() - d; }

    Vector3 value() const { return {x.value(), y.value(), z.value()}; }
    operator Vector3() const { return value(); }
    Vector2 xy() const { return {x.value(), y.value()}; }
    float Magnitude() const { return value().Magnitude(); }

    friend Vector3 operator+(const LocalVector3& a, Vector3 b) { return a.value() + b; }
    friend Vector3 operator-(const LocalVector3& a, Vector3 b) { return a.value() - b; }
    friend Vector3 operator*(const LocalVector3& a, float s) { return a.value() * s; }
    friend Vector3 operator/(const LocalVector3& a, float s) { return a.value() / s; }
    friend Vector3 operator-(const LocalVector3& a) { return -a.value(); }
    friend bool operator==(const LocalVector3& a, const Vector3& b) { return a.value() == b; }
};

}  // namespace wbn::platform
