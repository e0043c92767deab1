// SyntheticInput: scripted input for a headless engine. A test or tool queues pointer steps at
// screen points (down, move, up), back-key and key presses; the engine's input step applies one
// queued step per frame. One pointer: the mouse, or a single touch contact (id 0).
#pragma once

#include <cstddef>
#include <deque>

#include "platform/InputState.h"

class SyntheticInput : public InputDevice {
public:
    enum class Pointer { Mouse, Touch };

    explicit SyntheticInput(Pointer pointer = Pointer::Mouse) : pointer_(pointer) {}

    Pointer pointer() const { return pointer_; }
    /// Steps still queued; each takes one frame.
    std::size_t pendingSteps() const { return steps_.size(); }
    bool idle() const { return steps_.empty(); }
    /// Whether the pointer is down after the steps applied so far.
    bool pointerDown() const { return down_; }

    // ---- single steps, one frame each
    void Down(float x, float y) { steps_.push_back({Kind::Down, x, y}); }
    void MoveTo(float x, float y) { steps_.push_back({Kind::Move, x, y}); }
    /// Lifts the pointer where it is.
    void Up() { steps_.push_back({Kind::Up, 0, 0}); }
    /// The back key (Escape) released.
    void PressBack() { steps_.push_back({Kind::Back, 0, 0}); }
    /// A key pressed (a Keys code or a printable key's character), one frame.
    void PressKey(int key) { steps_.push_back({Kind::Key, static_cast<float>(key), 0}); }
    /// Frames with no step (a held pointer stays where it is).
    void Wait(int frames = 1) {
        for (int i = 0; i < frames; ++i) steps_.push_back({Kind::Wait, 0, 0});
    }

    // ---- gestures
    /// Down at (x, y), up in the next frame: two frames.
    void TapAt(float x, float y) {
        Down(x, y);
        Up();
    }
    /// Down at the start, then `frames` even moves ending at the end point; the pointer stays
    /// down (Release lifts it). 1 + frames frames.
    void Drag(float fromX, float fromY, float toX, float toY, int frames) {
        Down(fromX, fromY);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            MoveTo(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        }
    }
    void Release() { Up(); }

    /// Applies the next queued step to this frame's state.
    void Collect(InputState& state) override {
        bool pressed = false, released = false, moved = false;
        if (!steps_.empty()) {
            const Step step = steps_.front();
            steps_.pop_front();
            switch (step.kind) {
                case Kind::Down:
                    if (!down_) pressed = true;
                    down_ = true;
                    x_ = step.x;
                    y_ = step.y;
                    break;
                case Kind::Move:
                    moved = x_ != step.x || y_ != step.y;
                    x_ = step.x;
                    y_ = step.y;
                    break;
                case Kind::Up:
                    released = down_;
                    down_ = false;
                    break;
                case Kind::Back: state.backReleased = true; break;
                case Kind::Key: state.keysPressed.push_back(static_cast<int>(step.x)); break;
                case Kind::Wait: break;
            }
        }
        if (pointer_ == Pointer::Mouse) {
            state.mouseX = x_;
            state.mouseY = y_;
            state.mouseHeld = down_;
            state.mousePressed = pressed;
            state.mouseReleased = released;
        } else if (down_ || released) {
            const Touch::Phase phase = pressed    ? Touch::Phase::Began
                                       : released ? Touch::Phase::Ended
                                       : moved    ? Touch::Phase::Moved
                                                  : Touch::Phase::Stationary;
            state.touches.push_back({0, x_, y_, phase});
        }
    }

private:
    enum class Kind { Down, Move, Up, Back, Key, Wait };
    struct Step {
        Kind kind;
        float x, y;
    };

    Pointer pointer_;
    std::deque<Step> steps_;
    bool down_ = false;
    float x_ = 0, y_ = 0;
};
