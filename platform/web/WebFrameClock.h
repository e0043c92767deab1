// WebFrameClock: the web loop's arithmetic of time (rules 2 to 4 of WebLoop.h), apart from the
// page so that it is tested natively. Given the page's time of each animation frame it says how
// much game time to skip without a frame and how long the frame's clock step is; given what the
// engine has due after the frame it says how long the page may wait. The web loop owns one.
#pragma once

class WebFrameClock {
public:
    /// The page time per frame at the start and after a pause, seconds.
    static constexpr double kFrame = 1.0 / 60.0;
    /// The longest clock step of one frame (a stalled page counts as this much), seconds.
    static constexpr double kMaxFrame = 0.1;

    /// What to do before and in one frame, game-clock seconds.
    struct Step {
        double skip = 0;   ///< passes on the game clock without a frame (Engine::SkipIdleTime)
        double frame = 0;  ///< the frame's clock step (Engine::RunFrame)
    };

    /// `clock`: the game clock's speed-up, kept within 1 to 50.
    explicit WebFrameClock(int clock);

    int clock() const { return clock_; }

    /// The frame at page time `nowMs`: the real time since the last frame (one frame's length for
    /// the first, and for the first after a pause), of which what passed beyond a frame while
    /// nothing was due is skipped and the rest, at most kMaxFrame, is the step; both times the
    /// clock factor.
    Step Next(double nowMs);
    /// After the frame: `secondsUntilDue` is Engine::SecondsUntilDue() (game seconds, infinity
    /// when only input moves the game on); `inputWaiting`, whether events wait for the next
    /// frame. Returns the page's wait in seconds: 0 for the next animation frame, more for a
    /// timer, -1 for none (only an event wakes the loop).
    double Wait(double secondsUntilDue, bool inputWaiting);
    /// The page stopped calling (hidden, upright): the next frame steps one frame's length.
    void Pause() { lastMs_ = -1; }

private:
    int clock_;
    double lastMs_ = -1;   // page time of the last frame, ms; -1: none yet, or a pause since
    double idleFor_ = 0;   // real seconds the engine had nothing due after the last frame
};
