/*
 * Splits the real time between frames into skipped idle time and a bounded step, with Wait leaving
 * the idle span for the following Next.
 */
#include "WebFrameClock.h"

#include <algorithm>
#include <cmath>

WebFrameClock::WebFrameClock(int clock) : clock_(std::clamp(clock, 1, 50)) {}

WebFrameClock::Step WebFrameClock::Next(double nowMs) {
    const double elapsed = lastMs_ < 0 ? kFrame : std::max(0.0, (nowMs - lastMs_) / 1000.0);
    lastMs_ = nowMs;
    // After a 2 s idle span with 1.5 s elapsed, about 1.483 s is skipped and 1/60 s is stepped.
    const double skipped = std::clamp(elapsed - kFrame, 0.0, idleFor_);
    return {skipped * clock_, std::clamp(elapsed - skipped, 0.0, kMaxFrame) * clock_};
}

double WebFrameClock::Wait(double secondsUntilDue, bool inputWaiting) {
    idleFor_ = inputWaiting ? 0 : std::max(0.0, secondsUntilDue) / clock_;
    return std::isinf(idleFor_) ? -1 : idleFor_;
}
