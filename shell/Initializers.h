// Initializers: a placeholder for start-up work on the start scene. It does nothing on its
// first frame and offers nothing else; the start scene's builder puts it beside the push
// start-up.
#pragma once

#include "platform/Component.h"

class Initializers : public Behaviour<Initializers> {
protected:
    /// Nothing to do: every start-up step has its own component.
    void Start() override {}
};
