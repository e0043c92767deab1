#include "Random.h"

#include <random>

namespace {
std::mt19937& generator() {
    static std::mt19937 g(0u);
    return g;
}
}  // namespace

void Random::InitState(int seed) { generator().seed(static_cast<std::uint32_t>(seed)); }

int Random::Int(int lo, int hi) {
    if (hi <= lo) return lo;
    // Rejection sampling: the standard distributions differ between libraries, this does not.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    const std::uint64_t range = 0x100000000ull;
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw;
    do {
        draw = generator()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() { return static_cast<float>(generator()() >> 8) / 16777216.0f; }
