// HeadlessDriver: runs an engine without a window at a fixed time step, for tests, the
// simulator and screenshots. It steps whole frames; nothing sleeps.
#pragma once

#include <cstdint>
#include <functional>

#include "../Engine.h"

class HeadlessDriver {
public:
    /// Steps `engine` at `step` game-clock seconds a frame (60 frames a second by default).
    explicit HeadlessDriver(Engine& engine, double step = 1.0 / 60.0) : engine_(engine), step_(step) {}

    double step() const { return step_; }

    void runFrames(std::int64_t frames) {
        for (std::int64_t i = 0; i < frames; ++i) engine_.RunFrame(step_);
    }
    /// Runs frames until at least `seconds` of game time have passed.
    void runSeconds(double seconds) {
        const double end = engine_.time() + seconds - 1e-9;
        while (engine_.time() < end) engine_.RunFrame(step_);
    }
    /// Runs frames until `done` holds (checked before every frame) or `maxFrames` have run;
    /// returns whether `done` held.
    bool runUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
        for (std::int64_t i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine_.RunFrame(step_);
        }
        return done();
    }

private:
    Engine& engine_;
    double step_;
};
