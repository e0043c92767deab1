// ShellFixture: the headless engine of EngineFixture with what the app shell needs around it: a
// recording device installed, a synthetic pointer (a finger by default) as the engine's input,
// a fresh push service and Western digits. Helpers tap scene objects where a person would.
#pragma once

#include <string>

#include "platform/ArabicShaper.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/PushService.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/SyntheticInput.h"
#include "tests/support/EngineFixture.h"

class ShellFixture : public EngineFixture {
protected:
    explicit ShellFixture(SyntheticInput::Pointer kind = SyntheticInput::Pointer::Touch) : pointer(kind) {
        PushService::ResetForTests();
        ArabicShaper::SetDigits(ArabicShaper::Digits::Western);
        Device::SetBackend(&device);
        Device::SetScreenSleepEnabled(true);
        engine->SetInputDevice(&pointer);
    }
    ~ShellFixture() override {
        engine->SetInputDevice(nullptr);
        Device::SetBackend(nullptr);
        Device::SetScreenSleepEnabled(true);
        PushService::ResetForTests();
        ArabicShaper::SetDigits(ArabicShaper::Digits::Western);
    }

    /// The first camera of the scene; every scene of ours has one.
    Camera* SceneCamera() const {
        const auto cameras = Camera::AllCameras();
        return cameras.empty() ? nullptr : cameras.front();
    }
    /// The screen point of `object`'s middle.
    Vector3 ScreenOf(const GameObject& object) const { return SceneCamera()->WorldToScreenPoint(object.position()); }
    /// Taps the active object named `name` (down, then up a frame later) and runs the two
    /// frames; false when there is no such object or it is off the screen, where no finger goes.
    bool Tap(const std::string& name) {
        GameObject* o = engine->scene().Find(name);
        return o && Tap(*o);
    }
    bool Tap(const GameObject& o) {
        if (!SceneCamera()) return false;
        const Vector3 at = ScreenOf(o);
        if (at.x < 0 || at.y < 0 || at.x >= float(engine->screenWidth()) || at.y >= float(engine->screenHeight()))
            return false;
        pointer.TapAt(at.x, at.y);
        runFrames(2);
        return true;
    }
    void PressBack() {
        pointer.PressBack();
        runFrames(1);
    }

    HeadlessDevice device;
    SyntheticInput pointer;
};
