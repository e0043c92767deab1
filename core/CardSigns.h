// CardSigns: the four suits and "no suit". The numbers travel in notifications and are
// compared throughout the game, so they are fixed.
#pragma once

#include <cstdint>

enum class CardSigns : std::int32_t {
    Hearts = 0,
    Diamonds = 1,
    Spades = 2,
    Clubs = 3,
    NoSign = 4,  ///< no suit: none played yet, no trump named yet, or (to play) any suit
};
