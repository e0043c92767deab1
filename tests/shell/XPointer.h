// XPointer: plays a SyntheticInput script on the X server's real pointer and keyboard through
// xdotool, so the window's SDL events come from the X server as a person's would. Call
// BeforeFrame before every frame: it issues the script's next step once the window's input has
// seen the last one, one step at a time, so no press, move or release is merged with another.
// Coordinates are the window's drawing area; `originX`, `originY` is its place on the screen.
#pragma once

#include <cmath>
#include <string>

#include "tests/support/XServer.h"
#include "platform/Engine.h"
#include "platform/headless/SyntheticInput.h"

class XPointer {
public:
    XPointer(Engine& engine, SyntheticInput& script, int originX, int originY)
        : engine_(engine), script_(script), originX_(originX), originY_(originY) {}

    /// Nothing queued and the last step seen.
    bool idle() const { return script_.idle() && expect_ == Expect::Nothing; }
    /// A step the window never saw, or xdotool failed.
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

    void BeforeFrame() {
        if (expect_ != Expect::Nothing) {
            if (!Seen(engine_.input())) {
                if (++waited_ < kPatience) return;
                const InputState& in = engine_.input();
                Fail("the window never saw " + std::string(Name(expect_)) + " at " + std::to_string(x_) + ", " +
                     std::to_string(y_) + " (its pointer at " + std::to_string(in.mouseX) + ", " +
                     std::to_string(in.mouseY) + ", button " + (in.mouseHeld ? "down" : "up") + ")");
            }
            expect_ = Expect::Nothing;
        }
        if (script_.idle() || failed_) return;
        InputState step;
        script_.Collect(step);
        const int x = originX_ + static_cast<int>(std::lround(step.mouseX));
        const int y = originY_ + static_cast<int>(std::lround(step.mouseY));
        const std::string at = " " + std::to_string(x) + " " + std::to_string(y);
        if (step.backReleased) {
            Do("key Escape", Expect::Back);
        } else if (step.mousePressed) {
            Do("mousemove" + at + " mousedown 1", Expect::Down);
        } else if (step.mouseReleased) {
            Do("mouseup 1", Expect::Up);
        } else if (step.mouseX != x_ || step.mouseY != y_) {
            Do("mousemove" + at, Expect::Move);
        }
        x_ = step.mouseX;
        y_ = step.mouseY;
    }

private:
    enum class Expect { Nothing, Down, Up, Move, Back };
    static constexpr int kPatience = 120;  // frames to wait for the X server's event

    static const char* Name(Expect e) {
        switch (e) {
            case Expect::Down: return "a press";
            case Expect::Up: return "a release";
            case Expect::Move: return "a move";
            case Expect::Back: return "the back key";
            default: return "nothing";
        }
    }
    bool Seen(const InputState& in) const {
        switch (expect_) {
            case Expect::Down: return in.mousePressed;
            case Expect::Up: return in.mouseReleased;
            case Expect::Move: return std::fabs(in.mouseX - x_) < 1.5f && std::fabs(in.mouseY - y_) < 1.5f;
            case Expect::Back: return in.backReleased;
            default: return true;
        }
    }
    void Do(const std::string& command, Expect expect) {
        if (Run("xdotool", command) != 0) Fail("xdotool " + command + " failed");
        expect_ = expect;
        waited_ = 0;
    }
    void Fail(const std::string& why) {
        if (!failed_) failure_ = why;
        failed_ = true;
    }

    Engine& engine_;
    SyntheticInput& script_;
    int originX_, originY_;
    float x_ = -1, y_ = -1;
    Expect expect_ = Expect::Nothing;
    int waited_ = 0;
    bool failed_ = false;
    std::string failure_;
};
