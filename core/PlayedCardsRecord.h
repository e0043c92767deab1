// PlayedCardsRecord: the process-wide record of the cards of the completed sets of the round,
// as card strings. The seats append to it when a set closes, the game flow clears it; the
// computer strategies read it as AIAgent::thrownSoFar (the same list).
#pragma once

#include "Cards.h"

struct PlayedCardsRecord {
    static inline CardList cards;
};
