// WebInput: the page's pointer, keys and back gesture as each frame's InputState. The page
// (page.js) follows one contact at a time and hands each of its events over at once
// (tarneeb_event); the engine takes them in its input step. A mouse is the mouse (mouseX/Y,
// mouseHeld), a finger or a pen is touch 0; positions are the canvas's pixels, the engine's
// screen. The web loop owns it.
#pragma once

#include <deque>

#include "platform/InputState.h"

class WebInput : public InputDevice {
public:
    /// What the page reports; the numbers are page.js's. A Key's x is the game's key
    /// (InputState::keysPressed).
    enum class Kind { Down = 0, Move = 1, Up = 2, Back = 3, MouseMove = 4, Key = 5 };
    struct Event {
        Kind kind = Kind::Move;
        float x = 0, y = 0;
        bool mouse = false;
    };

    /// Queues an event for the next frame.
    void Push(const Event& event) { waiting_.push_back(event); }
    /// Events kept for a later frame (the second half of a quick tap).
    bool holdsEvents() const { return !waiting_.empty(); }

    /// Takes the waiting events. A contact that goes down and comes up again before a frame (a
    /// quick tap) is reported over two frames, so the game sees the press and the release; the
    /// events after such a second change wait for the next frame.
    void Collect(InputState& state) override;

private:
    /// Applies one event; false when it must wait for the next frame.
    bool Apply(const Event& event, InputState& state);

    std::deque<Event> waiting_;
    bool mouseHeld_ = false;
    bool mouseWentDown_ = false, mouseWentUp_ = false;  // in this frame
    bool touching_ = false;                             // the finger is down (or came up this frame)
    Touch touch_;
};
