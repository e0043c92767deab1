// Button: a pressable object bound by name. A press (the primary pointer goes down on the
// button and comes up on it again) invokes the operation called `operation` on every component
// of `target` that offers it (Component::RegisterOperation). The menus bind a button to the
// root of its hierarchy with the button's own name as the operation. The button is hit through
// its BoxCollider, by the nearest hit of the pointer ray of the cameras that show its layer.
#pragma once

#include <string>

#include "Component.h"
#include "GameObject.h"
#include "Handle.h"

class Button : public Behaviour<Button> {
public:
    /// Invokes the operation on the target now. A target that offers no operation of that name,
    /// or no target, is logged as an error and nothing happens.
    void Press();

    Handle<GameObject> target;
    std::string operation;

protected:
    void Update() override;

private:
    bool pressed_ = false;
};
