#include "Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "BoxCollider.h"
#include "Engine.h"
#include "GameObject.h"
#include "Scene.h"

namespace {

// Where a ray meets one box, by the slab test in the box's own frame (rotated with its object,
// extents scaled into world units). The ray's direction is of unit length, so distances along
// it are world units. A ray starting inside the box hits it at distance 0, at its origin: a
// pointer pressed inside a thick collider still picks it.
bool HitBox(const Ray& ray, const BoxCollider& box, float maxDistance, float& distance) {
    const GameObject& o = box.gameObject();
    const Quaternion toBox = o.rotation().inverse();
    const Vector3 scale = o.lossyScale();
    const Vector3 centre = o.TransformPoint(box.center);
    const Vector3 half = Vector3::Scale(box.size, scale) * 0.5f;
    const Vector3 from = toBox * (ray.origin - centre);
    const Vector3 along = toBox * ray.direction;

    const float fromAxis[3] = {from.x, from.y, from.z};
    const float alongAxis[3] = {along.x, along.y, along.z};
    const float halfAxis[3] = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(alongAxis[i]) < 1e-9f) {
            // Parallel to this pair of faces: inside the slab or never.
            if (std::fabs(fromAxis[i]) > halfAxis[i]) return false;
            continue;
        }
        float t0 = (-halfAxis[i] - fromAxis[i]) / alongAxis[i];
        float t1 = (halfAxis[i] - fromAxis[i]) / alongAxis[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (leave < 0) return false;  // the box lies behind the ray
    distance = std::max(enter, 0.0f);
    return distance <= maxDistance;
}

// Calls `found` for every collider hit, in scene order. Inactive objects, objects waiting to be
// destroyed (and everything below them), disabled colliders and layers outside the mask are
// skipped.
template <class F>
void CastFrom(const GameObject& o, const Ray& ray, float maxDistance, LayerMask mask, F& found) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    if (mask.Contains(o.layer())) {
        for (const auto& c : o.components()) {
            auto* box = ComponentCast<BoxCollider>(c.get());
            float distance = 0;
            if (box && box->isActiveAndEnabled() && HitBox(ray, *box, maxDistance, distance)) found(box, distance);
        }
    }
    for (const auto& child : o.children()) CastFrom(*child, ray, maxDistance, mask, found);
}

template <class F>
void Cast(Ray ray, float maxDistance, LayerMask mask, F&& found) {
    if (!(maxDistance >= 0)) return;
    ray.direction = ray.direction.normalized();
    if (ray.direction == Vector3{}) return;
    for (const auto& root : Engine::current().scene().roots()) CastFrom(*root, ray, maxDistance, mask, found);
}

RaycastHit MakeHit(const Ray& ray, BoxCollider* box, float distance) {
    return {box, &box->gameObject(), distance, ray.origin + ray.direction.normalized() * distance};
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    BoxCollider* nearest = nullptr;
    float nearestDistance = 0;
    Cast(ray, maxDistance, mask, [&](BoxCollider* box, float distance) {
        if (!nearest || distance < nearestDistance) {  // the first in scene order wins a tie
            nearest = box;
            nearestDistance = distance;
        }
    });
    if (!nearest) return false;
    hit = MakeHit(ray, nearest, nearestDistance);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    Cast(ray, maxDistance, mask,
         [&](BoxCollider* box, float distance) { hits.push_back(MakeHit(ray, box, distance)); });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}
