// AIAgentImpossible: the computer player of the hidden top difficulty, for all three computer
// seats. It bids, leads and plays second like SuperHard, writing none of SuperHard's plan lines,
// and plays third and fourth exactly like Hard. Owned by a computer seat; the seat calls PickCard
// and MakeBid.
#pragma once

#include "AIAgent.h"

#include <string>

class AIAgentImpossible : public AIAgent {
public:
    std::string PickCard(const CardList& seatHand, CardSigns currentPlayingSign,
                         int numberOfThrownCards) override;
    /// SuperHard's plans, silently (GetSuitWithCardToWinSet still writes its own two lines).
    std::string FirstToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string SecondToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    /// Hard's third and fourth seat rule, without SuperHard's sure winner first.
    std::string ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string FourthToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    int MakeBid(int highestBid, bool canPass) override;
};
