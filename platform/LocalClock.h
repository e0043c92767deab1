// LocalClock: the local time of day as the game reads it. The deck seeds its shuffle from
// the millisecond part; tests and the simulator replace the source with a fixed sequence.
#pragma once

#include <functional>

class LocalClock {
public:
    using Source = std::function<int()>;

    /// The millisecond part (0 to 999) of the current local time of day.
    static int Millisecond();
    /// Replaces the source; an empty source restores the system clock.
    static void SetSource(Source source);
};
