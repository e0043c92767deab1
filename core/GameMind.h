// GameMind: the referee of the game scene (its flow comes with the computer players).
#pragma once

#include "CardSigns.h"

class GameMind {
public:
    /// The trump suit of the current round; NoSign until it is named.
    static inline CardSigns currentTarneebSign = CardSigns::NoSign;
    /// NoSign until the round's first set has closed, then the trump suit.
    static inline CardSigns previousPlayingSign = CardSigns::NoSign;
};
