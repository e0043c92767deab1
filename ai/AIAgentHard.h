// AIAgentHard: the computer player of the Hard difficulty (and the human's partner at SuperHard).
// It chains the agent's queries into a bid and a card for each seat position, from its own hand,
// the cards on the table and the cards already played. Owned by a computer seat; the seat calls
// PickCard and MakeBid. Its rules are also static, so the stronger strategies can share them.
#pragma once

#include "AIAgent.h"

#include <string>

class AIAgentHard : public AIAgent {
public:
    // --- Rules shared with the stronger strategies -------------------------------------------

    /// Hands the decision to the agent's position operation: 0 cards on the table to
    /// FirstToThrow, 1 to SecondToThrow, 2 to ThirdToThrow, any other number to FourthToThrow.
    static std::string DispatchToPosition(AIAgent& agent, CardSigns currentPlayingSign,
                                          int numberOfThrownCards);
    /// The standard discard: the lowest card of the side suit the seat controls (SuitINeed),
    /// else GetLowestCardPossible.
    static std::string StandardDiscard(const AIAgent& agent);
    /// The third and fourth seats' rule: never over the partner, otherwise win as cheaply as
    /// the cards allow, trumping with the lowest trump over a side card.
    static std::string ThirdOrFourthRule(const AIAgent& agent, CardSigns currentPlayingSign,
                                         int numberOfThrownCards);
    /// The bidding ladder on overallHCP, which never bids over the partner's standing bid.
    static int BidLadder(const AIAgent& agent, int highestBid, bool canPass);

    // --- Decisions -----------------------------------------------------------------------------

    /// Dispatches on the cards on the table; the seat's hand is read from the agent's own lists.
    std::string PickCard(const CardList& seatHand, CardSigns currentPlayingSign,
                         int numberOfThrownCards) override;
    std::string FirstToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string SecondToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string FourthToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    int MakeBid(int highestBid, bool canPass) override;
};
