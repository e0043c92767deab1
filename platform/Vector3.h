// Vector3: a point or direction in world units (the pixels of the 1920 x 1080 table).
#pragma once

#include <cmath>

// Float vector arithmetic, passed by value; the operators return new vectors, and only += and -=
// change their left operand. Distance and normalising both rest on magnitude(), which is built on
// Dot.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    /// Component-wise product (scales one vector by another).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: {1, 0, 0} with {0, 1, 0} gives {0, 0, 1}, and swapping them flips the
    // sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

    float magnitude() const { return std::sqrt(Dot(*this, *this)); }
    Vector3 normalized() const {
        const float m = magnitude();
        // Near-zero lengths give the zero vector, not a division by almost nothing; {3, 0, 4}
        // becomes {0.6, 0, 0.8}.
        return m > 1e-12f ? *this / m : Vector3{};
    }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
