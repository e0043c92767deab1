/*
 * Moves an object one step per frame, looking it up through its handle each time because it may be
 * destroyed between frames.
 */
#include "Slide.h"

#include <algorithm>

#include "platform/Engine.h"

Body SlideLocal(Handle<GameObject> object, Vector3 a, Vector3 b, float time, bool destroy) {
    float t = 0;
    for (;;) {
        GameObject* g = object.get();
        if (!g) co_return;
        t += static_cast<float>(Time::deltaTime()) / time;
        // With time 0.5 and frames of 0.2 s, t runs 0.4, 0.8, 1.2; the clamp makes the last step
        // land exactly on b.
        g->SetLocalPosition(a + (b - a) * std::clamp(t, 0.0f, 1.0f));
        co_yield {};
        if (t >= 1) {
            if (destroy && object) GameObject::Destroy(*object);
            co_return;
        }
    }
}
