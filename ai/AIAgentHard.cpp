/*
 * Chooses cards by fixed rules for the seat's position in the set, and bids from a ladder of
 * points. PickCard passes the number of cards on the table to DispatchToPosition, which calls one
 * of the four position methods; the third and fourth share ThirdOrFourthRule. The rules are built
 * from the base class's queries and read the current trump from PlayingSigns at each decision. The
 * shared rules take the agent as a parameter, so they work on any AIAgent. The seats and the
 * evaluated hand must be set beforehand.
 */
#include "AIAgentHard.h"

#include "core/PlayingSigns.h"

namespace {

// The card winning the set so far, as the position rules read it.
struct WinningCard {
    bool partnerIsWinning = false;
    CardSigns sign = CardSigns::NoSign;
    int number = 0;
};

WinningCard WinnerOf(const AIAgent& agent, int numberOfThrownCards) {
    WinningCard result;
    const IParticipant* winner = agent.SetWinnerSoFar(numberOfThrownCards);
    // Without a winner the defaults stand: not the partner, no suit, and number 0, which any card
    // beats.
    if (winner == nullptr)
        return result;
    result.partnerIsWinning =
        agent.partner != nullptr && winner->PlayerNumber() == agent.partner->PlayerNumber();
    result.sign = winner->CurrentThrownCardSign();
    result.number = winner->CurrentThrownCardNumber();
    return result;
}

// Both arguments are evaluated before the test, so the fallback query runs even when its result is
// not used.
std::string OrElse(std::string card, const std::string& fallback) {
    return card.empty() ? fallback : card;
}

}  // namespace

// --- Shared rules --------------------------------------------------------------------------------

std::string AIAgentHard::DispatchToPosition(AIAgent& agent, CardSigns currentPlayingSign,
                                            int numberOfThrownCards) {
    // These are virtual calls, so each strategy gets its own position rules. Any count other than
    // 0, 1 or 2 is treated as the last position.
    switch (numberOfThrownCards) {
        case 0:
            return agent.FirstToThrow(currentPlayingSign, numberOfThrownCards);
        case 1:
            return agent.SecondToThrow(currentPlayingSign, numberOfThrownCards);
        case 2:
            return agent.ThirdToThrow(currentPlayingSign, numberOfThrownCards);
        default:
            return agent.FourthToThrow(currentPlayingSign, numberOfThrownCards);
    }
}

// Throws low from a suit whose top card is the highest still out, keeping that card for a later
// set: from ace and 4 of diamonds the 4 goes.
std::string AIAgentHard::StandardDiscard(const AIAgent& agent) {
    const CardSigns controlled = agent.SuitINeed();
    if (controlled == CardSigns::NoSign)
        return agent.GetLowestCardPossible();
    // SuitINeed names only suits of two own cards or more, so the lowest is always there; the
    // fallback is the empty-card test of the stronger strategies.
    return OrElse(agent.GetLowestOfSuit(controlled), agent.GetLowestCardPossible());
}

std::string AIAgentHard::ThirdOrFourthRule(const AIAgent& agent, CardSigns currentPlayingSign,
                                           int numberOfThrownCards) {
    const CardSigns trump = PlayingSigns::currentTarneebSign;
    const CardSigns led = currentPlayingSign;
    const WinningCard winner = WinnerOf(agent, numberOfThrownCards);
    const bool holdsLed = agent.NumOfCardOfSuit(led, agent.me) > 0;
    const bool holdsTrump = agent.NumOfTatneebs(agent.me) > 0;

    // This comes before every attempt to win, so no high card or trump is spent over the partner's
    // winning card.
    if (winner.partnerIsWinning)
        return holdsLed ? agent.GetLowestOfSuit(led) : StandardDiscard(agent);
    if (led == trump) {
        if (!holdsTrump)
            return StandardDiscard(agent);
        // Wins as cheaply as possible. Against a winning 11, trumps 14, 12 and 5 give the 12; with
        // only 9 and 5 nothing beats it and the 5 goes.
        return OrElse(agent.GetHigherOfSuit(led, winner.number), agent.GetLowestOfSuit(trump));
    }
    if (holdsLed) {
        // The set has already been trumped, so no card of the led suit can win it and the lowest
        // is enough.
        if (winner.sign == trump)
            return agent.GetLowestOfSuit(led);
        // The winning card is of the led suit here, since the trump case has returned, so
        // comparing numbers alone is valid.
        return OrElse(agent.GetHigherOfSuit(led, winner.number), agent.GetLowestOfSuit(led));
    }
    if (holdsTrump) {
        // Any trump beats a side suit, so the lowest one will do.
        if (winner.sign != trump)
            return agent.GetLowestOfSuit(trump);
        const std::string overTrump = agent.GetHigherOfSuit(trump, winner.number);
        // When no own trump is high enough, the hand discards by the usual rule instead of playing
        // a lower trump on purpose.
        return overTrump.empty() ? StandardDiscard(agent) : overTrump;
    }
    return StandardDiscard(agent);
}

int AIAgentHard::BidLadder(const AIAgent& agent, int highestBid, bool canPass) {
    const int points = agent.overallHCP;
    const int partnerBid = agent.partner != nullptr ? agent.partner->CurrentBid() : 0;
    // "The partner holds it": the partner's own bid is the bid this row names.
    const auto partnerHolds = [&](int bid) { return partnerBid == bid; };

    // The rows run from most points to fewest and each one returns, so a row needs to test only
    // its lower limit.
    if (points >= 37)
        return 13;
    if (points >= 30) {
        // The highestBid > 0 test matters before anyone has bid: the partner's bid of 0 would
        // otherwise equal the standing 0 and look like the partner holding it.
        return highestBid <= 9 && !(highestBid > 0 && partnerHolds(highestBid)) ? 11 : 0;
    }
    if (points >= 25) {
        if (highestBid <= 9)
            return 10;
        // With 26 points a standing 10 is passed; with 28 it is raised to 11 unless the partner
        // holds it. The partner is spared only in this raise: a partner's 9 is still overbid with
        // 10 above.
        return highestBid == 10 && !partnerHolds(10) && points > 27 ? 11 : 0;
    }
    if (points >= 20) {
        if (highestBid <= 8)
            return 9;
        return highestBid == 9 && !partnerHolds(9) && points > 22 ? 10 : 0;
    }
    if (points >= 15) {
        if (highestBid <= 7)
            return 8;
        return highestBid == 8 && !partnerHolds(8) && points > 17 ? 9 : 0;
    }
    if (points >= 12)
        return highestBid <= 7 ? 8 : 0;
    // 11 points or fewer: open with 7 when nothing higher stands, bid or not.
    if (!canPass)
        return highestBid <= 6 ? 7 : 0;
    if (highestBid <= 6)
        return 7;
    // Only 10 or 11 points get this far with a raise, because 12 or more returned earlier.
    return highestBid == 7 && points > 9 && !partnerHolds(7) ? 8 : 0;
}

// --- Decisions -----------------------------------------------------------------------------------

std::string AIAgentHard::PickCard(const CardList& /*seatHand*/, CardSigns currentPlayingSign,
                                  int numberOfThrownCards) {
    return DispatchToPosition(*this, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentHard::FirstToThrow(CardSigns /*currentPlayingSign*/,
                                      int /*numberOfThrownCards*/) {
    const CardSigns trump = PlayingSigns::currentTarneebSign;
    // Leading trumps is settled here, which is why the loop below skips the trump suit.
    if (CheckPullTarneeb())
        return GetHighestOfSuit(trump);
    for (CardSigns suit :
         {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Spades, CardSigns::Clubs}) {
        if (suit == trump)
            continue;
        // The first suit in this order whose top card is the highest still out is led, without
        // comparing the remaining suits.
        if (IsHighestCardOfSuit(suit, me))
            return GetHighestOfSuit(suit);
    }
    const CardSigns signalled = SuitPartnerNeeds();
    if (signalled != CardSigns::NoSign) {
        const std::string card = GetLowestOfSuit(signalled);
        // The hand may be void in the signalled suit; the empty card then falls through to the
        // cheapest lead.
        if (!card.empty())
            return card;
    }
    return GetLowestCardPossible();
}

std::string AIAgentHard::SecondToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    const CardSigns trump = PlayingSigns::currentTarneebSign;
    const CardSigns led = currentPlayingSign;
    // Only the leader, an opponent, has played, so there is no partner's card to protect and
    // partnerIsWinning is not consulted.
    const WinningCard winner = WinnerOf(*this, numberOfThrownCards);

    if (led == trump) {
        if (NumOfTatneebs(me) == 0)
            return StandardDiscard(*this);
        if (IsHighestCardOfSuit(led, me))
            return GetHighestOfSuit(led);
        return OrElse(GetHigherOfSuit(trump, winner.number), GetLowestOfSuit(trump));
    }
    if (NumOfCardOfSuit(led, me) > 0) {
        // The top card is played when nothing still out can beat it in suit. Holding 13, 11 and 4
        // over a led 10, the hand plays the 11 while the ace is out, and the 13 once the ace is in
        // thrownSoFar.
        if (IsHighestCardOfSuit(led, me))
            return GetHighestOfSuit(led);
        return OrElse(GetHigherOfSuit(led, winner.number), GetLowestOfSuit(led));
    }
    // The led card is of a side suit here, so the lowest trump is enough to take the lead in the
    // set, though a later seat may still play a higher one.
    if (NumOfTatneebs(me) > 0)
        return GetLowestOfSuit(trump);
    return StandardDiscard(*this);
}

std::string AIAgentHard::ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    return ThirdOrFourthRule(*this, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentHard::FourthToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    return ThirdOrFourthRule(*this, currentPlayingSign, numberOfThrownCards);
}

int AIAgentHard::MakeBid(int highestBid, bool canPass) {
    return BidLadder(*this, highestBid, canPass);
}
