// Quaternion: a rotation. Objects keep their local rotation as a unit quaternion and derive
// the world rotation through their parents.
#pragma once

#include <cmath>

#include "Vector3.h"

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    /// A rotation of `degrees` about `axis` (right-handed, counter-clockwise seen from the tip).
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const Vector3 a = axis.normalized();
        const float half = degrees * 3.14159265358979f / 360.0f;
        const float s = std::sin(half);
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }
    /// Rotation about z, the axis that looks into the table: turns a card on the table.
    static Quaternion RollZ(float degrees) { return AngleAxis(degrees, {0, 0, 1}); }

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    /// Rotates a vector.
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion conjugate() const { return {-x, -y, -z, w}; }
    /// The inverse of a unit quaternion.
    Quaternion inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        return n > 1e-12f ? Quaternion{-x / n, -y / n, -z / n, w / n} : identity();
    }
    Quaternion normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n > 1e-12f ? Quaternion{x / n, y / n, z / n, w / n} : identity();
    }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Normalised linear interpolation along the shorter arc.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    /// Spherical interpolation along the shorter arc.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        float d = Dot(a, b);
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        if (d > 0.9995f) return Lerp(a, b, t);
        const float theta = std::acos(d);
        const float sa = std::sin((1 - t) * theta) / std::sin(theta);
        const float sb = std::sin(t * theta) / std::sin(theta);
        return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb,
                          a.w * sa + b.w * sb}
            .normalized();
    }
};
