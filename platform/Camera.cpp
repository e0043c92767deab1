#include "Camera.h"

#include <algorithm>

#include "Engine.h"
#include "GameObject.h"
#include "Physics.h"

namespace {

// The cameras that are enabled on active objects, in the order they were enabled. A camera
// joins in OnEnable and leaves in OnDisable (which the engine also calls before destroying it);
// the destructor removes it too, for a camera whose object goes without its hooks.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) {
    auto& cameras = Registry();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

// Whether the object, or one above it, waits to be destroyed at the end of the frame.
bool Dying(const GameObject& o) {
    for (const GameObject* at = &o; at; at = at->parent())
        if (at->destroyPending()) return true;
    return false;
}

// Screen pixels per world unit for a viewport (the view is scaled uniformly).
float PixelsPerUnit(const Camera::Viewport& vp) { return vp.width / Camera::kViewWidth; }

}  // namespace

Camera::~Camera() { Forget(this); }

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> enabled;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && !Dying(c->gameObject())) enabled.push_back(c);
    return enabled;
}

Camera::Viewport Camera::LetterboxFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    Viewport vp;
    if (w * kViewHeight > h * kViewWidth) {  // wider than the table: bars left and right
        vp.height = h;
        vp.width = h * kViewWidth / kViewHeight;
        vp.x = (w - vp.width) / 2;
    } else {                                 // taller (or exact): bars above and below
        vp.width = w;
        vp.height = w * kViewHeight / kViewWidth;
        vp.y = (h - vp.height) / 2;
    }
    return vp;
}

Ray Camera::ScreenPointToRay(float screenX, float screenY) const {
    const Engine& engine = Engine::current();
    const Viewport vp = LetterboxFor(engine.screenWidth(), engine.screenHeight());
    const float scale = PixelsPerUnit(vp);
    // In the camera's frame: x right, y up, z forward; the view's centre is the camera itself.
    Vector3 local;
    if (scale > 0) {
        local.x = (screenX - (vp.x + vp.width / 2)) / scale;
        local.y = -(screenY - (vp.y + vp.height / 2)) / scale;
    }
    const GameObject& eye = gameObject();
    const Quaternion turn = eye.rotation();
    return {eye.position() + turn * local, (turn * Vector3{0, 0, 1}).normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Engine& engine = Engine::current();
    const Viewport vp = LetterboxFor(engine.screenWidth(), engine.screenHeight());
    const float scale = PixelsPerUnit(vp);
    const GameObject& eye = gameObject();
    const Vector3 local = eye.rotation().inverse() * (world - eye.position());
    return {vp.x + vp.width / 2 + local.x * scale, vp.y + vp.height / 2 - local.y * scale, local.z};
}

void Camera::OnEnable() {
    Forget(this);
    Registry().push_back(this);
    Engine::current().MarkChanged();
}

void Camera::OnDisable() {
    Forget(this);
    Engine::current().MarkChanged();
}

bool Camera::PointerIsOver(const GameObject& object, float screenX, float screenY) {
    const Engine& engine = Engine::current();
    const Viewport view = LetterboxFor(engine.screenWidth(), engine.screenHeight());
    if (screenX < view.x || screenY < view.y || screenX >= view.x + view.width || screenY >= view.y + view.height)
        return false;
    std::vector<Camera*> cameras = AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    const int layer = object.layer();
    for (const Camera* camera : cameras) {
        if (!camera->cullingMask.Contains(layer)) continue;
        RaycastHit hit;
        // The cameras sit a few hundred units before the table: the ray reaches well past it.
        constexpr float kReach = 10000.0f;
        if (!Physics::Raycast(camera->ScreenPointToRay(screenX, screenY), hit, kReach, camera->cullingMask))
            continue;
        for (const GameObject* o = hit.object; o; o = o->parent())
            if (o == &object) return true;
        return false;
    }
    return false;
}
