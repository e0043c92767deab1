// SceneFixture: a headless engine with captured logs, for the tests of the scene services
// (cameras, ray casts, buttons, sounds, the device). The platform tests link the platform layer
// alone, so this is a trimmed EngineFixture without the game's bus and records.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputState.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/support/LogCapture.h"

/// Input for one frame at a time: what is queued is what the next frame sees, then it is gone.
class TestPointer : public InputDevice {
public:
    void MouseDown(float x, float y) {
        next_.mouseX = x;
        next_.mouseY = y;
        next_.mousePressed = true;
        held_ = true;
    }
    void MouseUp(float x, float y) {
        next_.mouseX = x;
        next_.mouseY = y;
        next_.mouseReleased = true;
        held_ = false;
    }
    void AddTouch(Touch::Phase phase, float x, float y, int id = 0) { next_.touches.push_back({id, x, y, phase}); }

    void Collect(InputState& state) override {
        state.mouseX = next_.mouseX;
        state.mouseY = next_.mouseY;
        state.mousePressed = next_.mousePressed;
        state.mouseReleased = next_.mouseReleased;
        state.mouseHeld = held_;
        state.touches = next_.touches;
        next_.mousePressed = next_.mouseReleased = false;
        next_.touches.clear();
    }

private:
    InputState next_;
    bool held_ = false;
};

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() { engine.SetInputDevice(&pointer); }

    /// The table's camera: at the table's centre (the world origin here), 500 units in front.
    Camera& AddTableCamera(const std::string& name = "table camera") {
        GameObject& eye = GameObject::Create(name);
        eye.SetPosition({0, 0, -500});
        return eye.AddComponent<Camera>();
    }
    void runFrames(std::int64_t n) { driver.runFrames(n); }

    LogCapture logs;  // first in, last out: the engine's teardown still logs into it
    TestPointer pointer;
    Engine engine;
    HeadlessDriver driver{engine};
};
