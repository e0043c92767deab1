// PressCounter: the component the test table's "Deal" button is bound to by name. It counts the
// presses, and quits the engine when the back key is released so a test can close the window
// the way a player does.
#pragma once

#include "platform/Engine.h"
#include "platform/GameObject.h"

class PressCounter : public Behaviour<PressCounter> {
public:
    int presses = 0;
    bool quitOnBack = true;

protected:
    void Awake() override {
        RegisterOperation("Deal", [this] { ++presses; });
    }
    void Update() override {
        if (quitOnBack && Engine::current().input().backReleased) Engine::current().Quit();
    }
};
