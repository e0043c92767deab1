// Ray: a half-line in world units, from a camera through a screen point.
#pragma once

#include "Vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  ///< unit length

    /// The point `distance` world units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
