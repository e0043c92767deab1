// Physics: ray casts against the box colliders of the loaded scene. The input picks cards with
// it and the buttons find what lies under the pointer. Nothing is cached: every cast walks the
// scene as it is at the moment of the call.
#pragma once

#include <vector>

#include "LayerMask.h"
#include "Ray.h"

class BoxCollider;
class GameObject;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* object = nullptr;  ///< the collider's object
    float distance = 0;            ///< along the ray, world units
    Vector3 point;
};

class Physics {
public:
    /// The nearest hit of `ray` within `maxDistance` on the layers of `mask`: enabled colliders
    /// on active objects of the loaded scene only, not on objects waiting to be destroyed. A ray
    /// that starts inside a box hits it at distance 0, at the ray's origin. Of equally near hits
    /// the first in scene order wins. Returns false (and leaves `hit` alone) when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask = LayerMask::Everything());
    /// Every hit, nearest first (equally near ones in scene order).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask = LayerMask::Everything());
};
