// SdlInput: turns the window's SDL events into each frame's InputState: the mouse, touches, the
// back key, the keys the game plays with, and the window's own requests (close, resize). The
// window owns it; the engine calls Collect once a frame, in its input step. Each physical
// contact counts once: the mouse events SDL makes up for a touch are ignored, and so are the
// touches it makes up for the mouse. SDL reports the mouse and the window's size in points; the
// game sees them in the drawing area's pixels (twice the points on a screen of twice the
// density), as it draws.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/InputState.h"

class Engine;
union SDL_Event;

class SdlInput : public InputDevice {
public:
    /// Reports resizes to `engine` (SetScreenSize, MarkChanged).
    explicit SdlInput(Engine& engine);
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput() override;

    /// The window was closed or the system asked the app to quit; the window's loop ends on it.
    bool closeRequested() const { return closeRequested_; }
    /// Events taken from SDL but kept for the next frame (the second half of a quick click).
    bool holdsEvents() const { return !waiting_.empty(); }

    /// Takes every waiting SDL event. A contact that goes down and comes up again before a frame
    /// (a quick click) is reported over two frames, so the game sees the press and the release;
    /// the events after such a second change wait for the next frame.
    void Collect(InputState& state) override;

    /// The game's key (InputState::keysPressed) for an SDL key symbol and scancode, 0 for a key
    /// the game does not read; `shift` tells '?' from '/'. The digits of the keyboard's top row
    /// are digits on every layout.
    static int GameKey(int sym, bool shift, int scancode);

private:
    struct Finger {
        std::int64_t sdlId = 0;
        int id = 0;          // the lowest number not in use when it went down
        float x = 0, y = 0;
        Touch::Phase phase = Touch::Phase::Began;
    };

    /// Applies one event; false when it must wait for the next frame.
    bool Apply(const SDL_Event& event, InputState& state);
    Finger* FindFinger(std::int64_t sdlId);
    int FreeTouchId() const;

    Engine& engine_;
    std::deque<std::unique_ptr<SDL_Event>> waiting_;
    std::vector<Finger> fingers_;
    bool mouseHeld_ = false;
    bool mouseWentDown_ = false, mouseWentUp_ = false;  // in this frame
    bool closeRequested_ = false;
};
