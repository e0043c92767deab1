// PlayingSigns: the round's two shared suits, the trump and the suit of the previous set. The
// referee (GameMind, which derives from this) writes them; the strategies read them. They live
// here, below both, so that the computer players never need the referee's header.
#pragma once

#include "CardSigns.h"

struct PlayingSigns {
    /// The trump suit of the current round; NoSign until it is named.
    static inline CardSigns currentTarneebSign = CardSigns::NoSign;
    /// NoSign until the round's first set has closed, then the trump suit.
    static inline CardSigns previousPlayingSign = CardSigns::NoSign;
};
