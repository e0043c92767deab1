// Random: the process-wide pseudo-random generator of the game. The deck seeds it before
// every shuffle; the strategies and the table draw from it. Deterministic on every machine
// for a given seed (Mersenne Twister with our own unbiased range mapping), so a seeded game
// replays exactly.
#pragma once

#include <cstdint>

class Random {
public:
    /// Re-seeds the shared generator.
    static void InitState(int seed);
    /// A uniformly distributed whole number from lo to hi, both included (lo <= hi).
    static int Int(int lo, int hi);
    /// A uniformly distributed float in [0, 1).
    static float Value();
};
