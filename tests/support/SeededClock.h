// SeededClock: the shuffles seed themselves from the local time's millisecond; while one of
// these lives, a sequence drawn from a seed stands in for the clock, as in a tournament, so that
// every run plays the same games.
#pragma once

#include <cstdint>
#include <random>

#include "platform/LocalClock.h"

class SeededClock {
public:
    explicit SeededClock(std::uint32_t seed) : rng_(seed) {
        LocalClock::SetSource([this] { return static_cast<int>(rng_() % 1000u); });
    }
    ~SeededClock() { LocalClock::SetSource({}); }
    SeededClock(const SeededClock&) = delete;
    SeededClock& operator=(const SeededClock&) = delete;

private:
    std::mt19937 rng_;
};
