/*
 * Turns queued page events into one frame's input state. Collect first ages the touch and clears
 * the mouse's change flags, then feeds events to Apply in arrival order until one must wait; that
 * event and those behind it stay queued. The held button and the touch carry over between frames.
 */
#include "WebInput.h"

void WebInput::Collect(InputState& state) {
    // A finger that came up last frame is gone; one that stays down is stationary unless moved.
    if (touching_ && touch_.phase == Touch::Phase::Ended) touching_ = false;
    if (touching_) touch_.phase = Touch::Phase::Stationary;
    mouseWentDown_ = mouseWentUp_ = false;

    while (!waiting_.empty()) {
        if (!Apply(waiting_.front(), state)) break;
        waiting_.pop_front();
    }

    state.mouseHeld = mouseHeld_;
    state.mousePressed = mouseWentDown_;
    state.mouseReleased = mouseWentUp_;
    if (touching_) state.touches.push_back(touch_);
}

bool WebInput::Apply(const Event& event, InputState& state) {
    switch (event.kind) {
        case Kind::Back:
            state.backReleased = true;
            return true;
        case Kind::Key:
            state.keysPressed.push_back(static_cast<int>(event.x));
            return true;
        case Kind::MouseMove:
            state.mouseX = event.x;
            state.mouseY = event.y;
            return true;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: break;
    }
    if (event.mouse) {
        if (event.kind == Kind::Move) {
            state.mouseX = event.x;
            state.mouseY = event.y;
            return true;
        }
        const bool down = event.kind == Kind::Down;
        // For a quick click the up is refused here; the next Collect clears the flags and lets it
        // through.
        if (down ? mouseWentUp_ : mouseWentDown_) return false;  // a second change waits a frame
        state.mouseX = event.x;
        state.mouseY = event.y;
        // A repeat of the current button state only moves the pointer and reports no new change.
        if (down == mouseHeld_) return true;
        mouseHeld_ = down;
        (down ? mouseWentDown_ : mouseWentUp_) = true;
        return true;
    }
    if (event.kind == Kind::Down) {
        // A second Down while the finger is still down is dropped; only one after an Up in this
        // frame waits.
        if (touching_) return touch_.phase != Touch::Phase::Ended;  // the finger again: next frame
        touching_ = true;
        touch_ = Touch{0, event.x, event.y, Touch::Phase::Began};
        return true;
    }
    if (!touching_ || touch_.phase == Touch::Phase::Ended) return true;  // never saw it go down
    // Began must last one frame; by the next Collect the phase is Stationary and the Up passes.
    if (event.kind == Kind::Up && touch_.phase == Touch::Phase::Began) return false;
    touch_.x = event.x;
    touch_.y = event.y;
    // A move in the touch's first frame updates its position but leaves the phase Began, so the
    // press is not lost.
    if (event.kind == Kind::Up)
        touch_.phase = Touch::Phase::Ended;
    else if (touch_.phase != Touch::Phase::Began)
        touch_.phase = Touch::Phase::Moved;
    return true;
}
