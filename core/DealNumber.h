// DealNumber: a deal's number as the player reads it, the 64-bit seed of its shuffle written in
// base 32 (digits and capital letters without I, L, O and U, so that none is taken for another),
// most significant first and without leading zeros: at most 13 characters. The score banner
// shows it; the simulator's --deal reads it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DealNumber {
public:
    /// The number of `seed`: "0" for 0, "FZZZZZZZZZZZZ" for the largest seed.
    static std::string Text(std::uint64_t seed);
    /// The seed a number names. Small letters count as capitals, and O, I and L as 0, 1 and 1
    /// (what a person copying the number may write); nothing when the text is empty, longer
    /// than 13 characters, holds any other character or names a value past 64 bits.
    static std::optional<std::uint64_t> Seed(std::string_view text);
};
