// BoxCollider: the box that ray casts hit, in the object's local frame (rotated and scaled with
// it). A disabled collider, or one on an inactive object, is never hit.
#pragma once

#include "Component.h"
#include "Vector3.h"

class BoxCollider final : public Behaviour<BoxCollider> {
public:
    Vector3 center;             ///< local units
    Vector3 size{1, 1, 1};      ///< local units; a card is its picture's size with a small depth
};
