#include "Random.h"

#include <cstddef>  // size_t, which the browser compiler's sys/random.h uses without including
#include <sys/random.h>

#include <random>

namespace {
constinit MersenneTwister generator(0u);
std::uint64_t seededWith = 0;
std::uint64_t drawn = 0;

/// The next word of the shared generator, counted.
std::uint32_t shared() {
    ++drawn;
    return generator();
}
}  // namespace

void Random::InitState(int seed) { InitStateWide(static_cast<std::uint32_t>(seed)); }

void Random::InitStateWide(std::uint64_t seed) {
    generator.SeedWide(seed);
    seededWith = seed;
    drawn = 0;
}

Random::Position Random::Where() { return {seededWith, drawn}; }

void Random::Restore(const Position& position) {
    InitStateWide(position.seed);
    for (std::uint64_t i = 0; i < position.draws; ++i) shared();
}

std::uint64_t Random::EntropySeed() {
    unsigned char bytes[8];
    std::uint64_t seed = 0;
    if (getentropy(bytes, sizeof bytes) == 0) {
        for (unsigned char b : bytes) seed = (seed << 8) | b;
        return seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int Random::Int(int lo, int hi) {
    if (hi <= lo) return lo;
    // Rejection sampling: the standard distributions differ between libraries, this does not.
    // The draws at or above the largest multiple of the span below 2^32 are drawn again; the
    // rest map to lo + draw % span.
    const std::uint64_t span64 = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    if (span64 > 0xffffffffull) return static_cast<int>(static_cast<std::int64_t>(lo) + shared());
    const std::uint32_t span = static_cast<std::uint32_t>(span64);
    std::uint32_t draw = shared();
    // The excess (2^32 mod span) is below the span, so only a draw within a span of the top can
    // be one to draw again: the division that finds the excess is made for those alone.
    if (draw > 0u - span) {
        const std::uint32_t excess = (0u - span) % span;
        while (excess != 0 && draw >= 0u - excess) draw = shared();
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() { return static_cast<float>(shared() >> 8) / 16777216.0f; }
