/*
 * Moves, whitens and fades its object a step each frame, and destroys the object in the frame
 * after the time has run out.
 */
#include "FloatingText.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

void FloatingText::Start() { StartBody(FlyAndFade(5)); }

Body FloatingText::FlyAndFade(float time) {
    float t = 0;
    SpriteRenderer* sprite = gameObject().GetComponent<SpriteRenderer>();
    for (;;) {
        if (t >= 1) {
            GameObject::Destroy(gameObject());
            co_return;
        }
        t += static_cast<float>(Time::deltaTime()) / time;
        // The rise is counted per frame: 3 world units a frame with a time of 5.
        gameObject().SetPosition(gameObject().position() + Vector3{0, 3, 0} * std::clamp(time, 0.0f, 1.0f));
        if (sprite) {
            const Color c = sprite->color();
            const float k = std::clamp(t, 0.0f, 1.0f);
            // Each step blends from the present colour, so the change builds up: at k 0.5 a red of
            // 0.6 becomes 0.8, and alpha loses 0.015.
            sprite->SetColor({c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k,
                              c.a + ((c.a - 0.03f) - c.a) * k});
        }
        co_yield {};
    }
}
