// InputState: what the player did in the current frame, collected in the frame's input step
// from the device. Positions are screen pixels, origin at the top left. The SDL device and the
// headless synthetic device both fill it; the game reads it through Engine::input().
#pragma once

#include <vector>

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int id = 0;
    float x = 0, y = 0;
    Phase phase = Phase::Began;
};

/// The keys the game reads, as InputState::keysPressed holds them: a printable key is its
/// character (digits, lowercase letters, '?'), the others are these codes.
namespace Keys {
constexpr int Left = 0x101, Right = 0x102, Up = 0x103, Down = 0x104, Enter = 0x105, Backspace = 0x106;
constexpr int Space = ' ';
}  // namespace Keys

struct InputState {
    std::vector<Touch> touches;
    float mouseX = 0, mouseY = 0;
    bool mouseHeld = false;          ///< the primary button is down
    bool mousePressed = false;       ///< went down in this frame
    bool mouseReleased = false;      ///< went up in this frame
    bool backReleased = false;       ///< the back key (Escape) was released in this frame
    /// The keys that went down in this frame, in the order they were pressed (a key held down
    /// repeats as the system repeats it); the back key is backReleased, never here.
    std::vector<int> keysPressed;
};

/// Supplies one frame's input; the engine calls Collect once per frame, in the input step.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual void Collect(InputState& state) = 0;
};
