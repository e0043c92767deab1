// AIAgentEasy: the computer player of the lowest difficulty. It bids from the hand's points alone
// and plays by a fixed rule on the order of its hand, never looking at the trump, the partner or
// the cards played. Owned by a computer seat at the Easy difficulty; the seat calls PickCard and
// MakeBid (the trump is the shared AIAgent::PickTarneeb).
#pragma once

#include "AIAgent.h"

#include <string>

class AIAgentEasy : public AIAgent {
public:
    /// The first card of `seatHand` of the led suit (the highest, as each suit is held highest
    /// first), else the first card of the hand. `numberOfThrownCards` is not used.
    std::string PickCard(const CardList& seatHand, CardSigns currentPlayingSign,
                         int numberOfThrownCards) override;
    /// Easy has no seat-by-seat rules: the four position operations throw std::logic_error.
    std::string FirstToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string SecondToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string FourthToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    /// Bids from overallHCP in steps of five points; `canPass` does not change the answer, and
    /// with 30 points or more the answer (11 or 13) may not beat the standing bid.
    int MakeBid(int highestBid, bool canPass) override;
};
