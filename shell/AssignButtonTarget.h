// AssignButtonTarget: binds the button beside it by name. On its first frame, a button that has
// no target yet gets the root object of its own hierarchy as target (in the menu scene, the
// object carrying MenuInput) and its own object's name as the operation. The menu builder puts
// one next to every menu button, so a button named "Exit" calls MenuInput's Exit.
#pragma once

#include "platform/Component.h"

class AssignButtonTarget : public Behaviour<AssignButtonTarget> {
protected:
    void Start() override;
};
