/*
 * Two coroutines, advanced a step per yield, drive the arrow: the approach ends by starting a bob,
 * and each bob ends by starting the next. `target` must be set before either starts.
 */
#include "ArrowScene.h"

#include <algorithm>

#include "platform/Engine.h"

void ArrowScene::Awake() { RegisterOperation("ChangeTarget", [this] { ChangeTarget(); }); }

void ArrowScene::ChangeTarget() { StartBody(moveToTarget()); }

void ArrowScene::Ping() { StartBody(PingPong()); }

float ArrowScene::DistanceToTarget() const {
    return Vector3::Distance(target->position(), gameObject().position());
}

Body ArrowScene::moveToTarget() {
    while (DistanceToTarget() > distance) {
        // A fraction of the remaining gap, so steps shrink on nearing: 1/60 s at speed 4 gives
        // about 0.067. The clamp keeps a long frame from overshooting.
        const float k = std::clamp(static_cast<float>(Time::smoothDeltaTime()) * speed, 0.0f, 1.0f);
        gameObject().SetPosition(Vector3::Lerp(gameObject().position(), target->position(), k));
        co_yield {};
    }
    Ping();
}

Body ArrowScene::PingPong() {
    while (DistanceToTarget() > distance) {
        const float k = std::clamp(static_cast<float>(Time::smoothDeltaTime()) * pingSpeed, 0.0f, 1.0f);
        gameObject().SetPosition(Vector3::Lerp(gameObject().position(), target->position(), k));
        co_yield {};
    }
    // With `distance` 40 this ends at 60 or more, leaving the next bob a gap to close.
    while (DistanceToTarget() < distance + 20) {
        const float k = std::clamp(static_cast<float>(Time::smoothDeltaTime()) * pingSpeed, 0.0f, 1.0f);
        gameObject().SetPosition(gameObject().TransformPoint({0, 0, -pongSpeed * k}));
        co_yield {};
    }
    Ping();
}
