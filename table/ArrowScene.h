// ArrowScene: moves an arrow up to a target and keeps it bobbing there, between `distance` and
// `distance` + 20 world units away. Runs directly on the arrow, untouched by the game's pause.
#pragma once

#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

class ArrowScene : public Behaviour<ArrowScene> {
public:
    /// Starts the first approach to `target`.
    void ChangeTarget();
    /// Starts one bob: towards the target, then backing off along the arrow's own -z.
    void Ping();

    GameObject* target = nullptr;
    float speed = 4;       ///< homing rate of the first approach, per second
    float distance = 40;   ///< how close the arrow comes, world units
    float pingSpeed = 3;   ///< rate of the later approaches and of the backing off, per second
    float pongSpeed = 60;  ///< scale of each backing-off step, local units

protected:
    void Awake() override;

private:
    float DistanceToTarget() const;
    Body moveToTarget();
    Body PingPong();
};
