// Where the shared generator stands and putting it back there: after Restore the generator
// draws exactly what followed that position in the original stream, for seeds of 32 and 64 bits
// and positions before, at and past the end of the first block of state words.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Random.h"

namespace {

/// The next draws, of three kinds, so that a position counts words and not calls.
std::vector<double> NextDraws() {
    std::vector<double> draws;
    for (int i = 0; i < 40; ++i) {
        draws.push_back(Random::Int(0, 51));
        draws.push_back(Random::Value());
        draws.push_back(Random::Int(-1000000007, 2000000000));
    }
    return draws;
}

TEST(RandomPosition, RestoredDrawsWhatFollowedIt) {
    const std::uint64_t seeds[] = {0, 5489, 4294967295u, 4294967296u, 0x9E3779B97F4A7C15ull, UINT64_MAX};
    const std::uint64_t words[] = {0, 1, 52, 623, 624, 625, 1400};
    for (std::uint64_t seed : seeds) {
        for (std::uint64_t drawn : words) {
            Random::InitStateWide(seed);
            for (std::uint64_t i = 0; i < drawn; ++i) Random::Value();  // one word each
            const Random::Position at = Random::Where();
            EXPECT_EQ(at, (Random::Position{seed, drawn}));
            const std::vector<double> original = NextDraws();
            Random::InitStateWide(seed ^ 0x5555);  // elsewhere in between
            NextDraws();
            Random::Restore(at);
            EXPECT_EQ(Random::Where(), at) << "seed " << seed << ", " << drawn << " words";
            EXPECT_EQ(NextDraws(), original) << "seed " << seed << ", " << drawn << " words";
        }
    }
}

TEST(RandomPosition, CountsFromTheLastSeedingAndKeepsANegativeSeedAsItsThirtyTwoBits) {
    Random::InitState(-7);
    EXPECT_EQ(Random::Where(), (Random::Position{4294967289u, 0}));
    const float first = Random::Value();
    EXPECT_EQ(Random::Where().draws, 1u);
    Random::Restore({4294967289u, 0});
    EXPECT_EQ(Random::Value(), first) << "InitState(-7) and InitStateWide(2^32 - 7) are one stream";
}

}  // namespace
