// SoundSwitch: the pause banner's sound button: its operation "ToggleSound" turns the sound on
// or off through GameStore, at once and for the next runs. The game scene's builder puts it on
// the button's own object, which is the button's target. (The menus' sound button is bound by
// name to MenuInput, whose ToggleSound does the same.)
#pragma once

#include "platform/Component.h"

class SoundSwitch : public Behaviour<SoundSwitch> {
public:
    void ToggleSound();

protected:
    void Awake() override;
};
