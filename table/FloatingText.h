// FloatingText: makes its object rise, whiten and fade over five seconds, then removes it (the
// +1 signs of a won set). It runs directly on its object, so the game's pause does not hold it.
#pragma once

#include "platform/Body.h"
#include "platform/Component.h"

class FloatingText : public Behaviour<FloatingText> {
protected:
    void Start() override;

private:
    Body FlyAndFade(float time);
};
