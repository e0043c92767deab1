// Button: a pressable object bound by name. A press (the mouse or a finger goes down on the
// button and comes up on it) invokes `operation` on every component of `target` that offers it;
// the menus bind a button to the root of its hierarchy with the button's own name. The button is
// hit through its BoxCollider, by the nearest hit of the pointer ray (see UnderPointer).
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
    /// A button copied from a template retargets itself to its copy's counterpart of the target.
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // Whether the nearest hit of the pointer ray at this screen point is this button's object
    // or one of its children. Only cameras that show the button's layer look; the one of highest
    // depth that hits anything decides, so a nearer collider (a blocking panel) keeps the press
    // from the button behind it. A point in the letterbox bars is over nothing.
    bool UnderPointer(float screenX, float screenY) const;

    bool pressed_ = false;
};
