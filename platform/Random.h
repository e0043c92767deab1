// Random: the process-wide pseudo-random generator of the game. The deck seeds it before
// every shuffle, with a 64-bit seed drawn from the operating system's entropy (EntropySeed);
// the strategies and the table draw from it. Deterministic on every machine for a given seed
// (the 32-bit Mersenne Twister, word for word the stream of std::mt19937 for a seed below 2^32,
// with our own unbiased range mapping), so a seeded game replays exactly.
//
// Seeding is cheap: a round draws a few dozen numbers between two seedings, so the generator
// prepares its state words only as the draws reach them (MersenneTwister below) instead of
// filling and regenerating all 624 words at every shuffle.
#pragma once

#include <cstdint>

class Random {
public:
    /// Where the shared generator stands: the value it was last seeded with (InitState's seed
    /// as an unsigned 32-bit value, InitStateWide's whole) and the 32-bit words drawn since.
    /// A round's record keeps one after each decision, so that a replay puts the generator back
    /// exactly where the game had it (Restore), whatever the table drew in between.
    struct Position {
        std::uint64_t seed = 0;
        std::uint64_t draws = 0;
        friend bool operator==(const Position&, const Position&) = default;
    };

    /// Re-seeds the shared generator.
    static void InitState(int seed);
    /// Re-seeds the shared generator with all 64 bits of `seed` (MersenneTwister::SeedWide): a
    /// seed below 2^32 gives the same stream as InitState with that value.
    static void InitStateWide(std::uint64_t seed);
    /// 64 bits from the operating system's entropy (getentropy: the kernel's random source; in
    /// the browser the page's crypto.getRandomValues). Should the system refuse, the standard
    /// library's random_device fills them instead.
    static std::uint64_t EntropySeed();
    /// A uniformly distributed whole number from lo to hi, both included (lo <= hi).
    static int Int(int lo, int hi);
    /// A uniformly distributed float in [0, 1).
    static float Value();

    /// The shared generator's position now.
    static Position Where();
    /// Re-seeds the shared generator with `position.seed` and draws `position.draws` words, so
    /// that the next draw is the one that followed at that position.
    static void Restore(const Position& position);
};

/// The 32-bit Mersenne Twister (MT19937), giving exactly the numbers of std::mt19937 seeded with
/// the same value, but lazily: seeding stores the seed alone, and each draw twists only the one
/// state word it returns, extending the seeding sequence as far as that word needs. The work of a
/// full seeding and regeneration is spread over the draws that are actually made.
class MersenneTwister {
public:
    constexpr explicit MersenneTwister(std::uint32_t seed = 5489u) { Seed(seed); }

    constexpr void Seed(std::uint32_t seed) {
        x_[0] = seed;
        seeded_ = 1;
        next_ = 0;
        firstRound_ = true;
    }

    /// Seeds with 64 bits: the low half seeds as Seed does, and the high half is added to the
    /// second word of the seeding sequence, from which every later word follows. A high half of
    /// 0 leaves the stream of Seed(low); different seeds give different states.
    constexpr void SeedWide(std::uint64_t seed) {
        Seed(static_cast<std::uint32_t>(seed));
        const auto high = static_cast<std::uint32_t>(seed >> 32);
        if (high == 0) return;
        SeedUpTo(2);
        x_[1] += high;
    }

    constexpr std::uint32_t operator()() {
        if (next_ == kWords) {
            next_ = 0;
            firstRound_ = false;
        }
        const int i = next_++;
        // Twisting word i reads words i + 1 and i + 397 as the seeding left them (or, past the
        // end, the words already twisted in this round, as the eager regeneration does).
        if (firstRound_) {
            const int needed = i + kShift + 1 < kWords ? i + kShift + 1 : kWords;
            if (seeded_ < needed) SeedUpTo(needed);
        }
        const std::uint32_t y = (x_[i] & 0x80000000u) | (x_[i + 1 < kWords ? i + 1 : 0] & 0x7fffffffu);
        const int far = i + kShift < kWords ? i + kShift : i + kShift - kWords;
        const std::uint32_t word = x_[far] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        x_[i] = word;
        std::uint32_t z = word;
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        return z;
    }

private:
    static constexpr int kWords = 624, kShift = 397;

    constexpr void SeedUpTo(int count) {
        for (int k = seeded_; k < count; ++k)
            x_[k] = 1812433253u * (x_[k - 1] ^ (x_[k - 1] >> 30)) + static_cast<std::uint32_t>(k);
        seeded_ = count;
    }

    std::uint32_t x_[kWords]{};
    int seeded_ = 0;  ///< words 0 to seeded_ - 1 hold their seeding values (or are twisted)
    int next_ = 0;    ///< the word the next draw twists and returns
    bool firstRound_ = true;  ///< no draw has yet gone past the last word since the seeding
};
