/*
 * Turns each seat position and the bid into one call to a static rule of the Hard or SuperHard
 * strategy, passing this agent as the source of cards and queries. PickCard gives the agent to
 * Hard's dispatcher, which calls back one of the four position methods by the number of cards on
 * the table. No decision leaves state behind in this class.
 */
#include "AIAgentImpossible.h"

#include "AIAgentHard.h"
#include "AIAgentSuperHard.h"

std::string AIAgentImpossible::PickCard(const CardList& /*seatHand*/, CardSigns currentPlayingSign,
                                        int numberOfThrownCards) {
    return AIAgentHard::DispatchToPosition(*this, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentImpossible::FirstToThrow(CardSigns /*currentPlayingSign*/,
                                            int /*numberOfThrownCards*/) {
    // The flag silences only the log; plan order and random draws stay the same.
    return AIAgentSuperHard::LeadPlans(*this, false);
}

std::string AIAgentImpossible::SecondToThrow(CardSigns currentPlayingSign,
                                             int numberOfThrownCards) {
    return AIAgentSuperHard::SecondSeatRule(*this, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentImpossible::ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    return AIAgentHard::ThirdOrFourthRule(*this, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentImpossible::FourthToThrow(CardSigns currentPlayingSign,
                                             int numberOfThrownCards) {
    return AIAgentHard::ThirdOrFourthRule(*this, currentPlayingSign, numberOfThrownCards);
}

int AIAgentImpossible::MakeBid(int highestBid, bool canPass) {
    return AIAgentSuperHard::BidUnlessPartnerWon(*this, highestBid, canPass);
}
