// SeededClock: the shuffles seed themselves from the system's entropy; while one of these
// lives, a sequence drawn from a seed (values 0 to 999, as a tournament draws them) gives the
// shuffles' seeds instead, so that every run plays the same games.
#pragma once

#include <cstdint>
#include <random>

#include "core/CardDeck.h"

class SeededClock {
public:
    explicit SeededClock(std::uint32_t seed) : rng_(seed) {
        CardDeck::SetSeedSource([this] { return static_cast<int>(rng_() % 1000u); });
    }
    ~SeededClock() { CardDeck::SetSeedSource({}); }
    SeededClock(const SeededClock&) = delete;
    SeededClock& operator=(const SeededClock&) = delete;

private:
    std::mt19937 rng_;
};
