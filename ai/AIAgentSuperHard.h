// AIAgentSuperHard: the opponents' computer player (seats 1 and 3) at the SuperHard difficulty, a
// partnership that sees the partner's cards: it leads by a list of plans, leaves the set to a
// partner who can take it, plays a sure winner first and passes while its partner holds the bid.
// Owned by a computer seat, which calls PickCard and MakeBid; its rules are static for Impossible.
#pragma once

#include "AIAgent.h"

#include <string>

class AIAgentSuperHard : public AIAgent {
public:
    // --- Rules shared with the Impossible strategy -------------------------------------------

    /// The lead: the first plan that yields a card decides. With `writeLog` each plan tried
    /// writes its debug line (its text followed at once by the plan's card, maybe empty).
    static std::string LeadPlans(const AIAgent& agent, bool writeLog);
    /// The second seat: follows as Hard does, but void in the led suit it gives a card away
    /// when the partner can take the set, and trumps only with its top or second-highest trump.
    static std::string SecondSeatRule(const AIAgent& agent, CardSigns currentPlayingSign,
                                      int numberOfThrownCards);
    /// Passes (logging "My partner won bid") while the partner is marked as bid winner, else
    /// bids by the Hard ladder.
    static int BidUnlessPartnerWon(const AIAgent& agent, int highestBid, bool canPass);

    // --- Decisions -----------------------------------------------------------------------------

    std::string PickCard(const CardList& seatHand, CardSigns currentPlayingSign,
                         int numberOfThrownCards) override;
    std::string FirstToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string SecondToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    /// The third and fourth seats: as Hard, but a sure winner of the led suit is played first.
    std::string ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string FourthToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    int MakeBid(int highestBid, bool canPass) override;

private:
    std::string ThirdOrFourthWithSureWinner(CardSigns currentPlayingSign,
                                            int numberOfThrownCards) const;
};
