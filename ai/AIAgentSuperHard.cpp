/*
 * Chooses cards and bids by asking the agent's queries in a fixed order and taking the first
 * usable answer. A card request goes through Hard's dispatcher, which calls back one of the
 * position methods; those lead to the plan list, the second seat's rule or the common rule for the
 * last two seats. An empty string means "no card from this step" throughout, so control moves on
 * to the next choice. The static rules take the agent as a parameter, and trump is read afresh
 * from PlayingSigns on each decision.
 */
#include "AIAgentSuperHard.h"

#include "AIAgentHard.h"
#include "core/PlayingSigns.h"
#include "platform/Debug.h"

namespace {

// The card winning the set so far, as the position rules read it.
struct WinningCard {
    IParticipant* seat = nullptr;
    bool partnerIsWinning = false;
    CardSigns sign = CardSigns::NoSign;
    // Zero lies below every card value, so without a known winner GetHigherOfSuit yields the
    // lowest card of the suit.
    int number = 0;
};

// SetWinnerSoFar can return null when the leading seat is not set; the defaults then stand, and
// the rules treat the partner as not winning.
WinningCard WinnerOf(const AIAgent& agent, int numberOfThrownCards) {
    WinningCard result;
    result.seat = agent.SetWinnerSoFar(numberOfThrownCards);
    if (result.seat == nullptr)
        return result;
    result.partnerIsWinning =
        agent.partner != nullptr && result.seat->PlayerNumber() == agent.partner->PlayerNumber();
    result.sign = result.seat->CurrentThrownCardSign();
    result.number = result.seat->CurrentThrownCardNumber();
    return result;
}

// The first card of the two that is not the empty card, else the cheapest card to give away.
std::string FirstOf(const AIAgent& agent, const std::string& card) {
    // The last fallback is the lowest card of the shortest side suit, or the highest trump once
    // only trumps are left.
    return card.empty() ? agent.GetLowestCardPossible() : card;
}
std::string FirstOf(const AIAgent& agent, const std::string& card, const std::string& next) {
    return !card.empty() ? card : FirstOf(agent, next);
}

}  // namespace

// --- Shared rules --------------------------------------------------------------------------------

std::string AIAgentSuperHard::LeadPlans(const AIAgent& agent, bool writeLog) {
    // The order of the plans is the strategy: a plan without a card falls through to the next, so
    // moving one changes which card is led.
    const CardSigns trump = PlayingSigns::currentTarneebSign;
    // The line is written when its plan is tried, before its card is tested.
    const auto log = [writeLog](const char* text, const std::string& card) {
        if (writeLog)
            Debug::Log(text + card);
    };

    // A true answer means this hand holds the highest trump still unplayed, so leading it cannot
    // lose to another trump.
    if (agent.CheckPullTarneeb()) {
        const std::string card = agent.GetHighestOfSuit(trump);
        log("Check Pull Tarneeb and throw : ", card);
        if (!card.empty())
            return card;
    }
    // The partner has at least four trumps including the top one, so a low trump from here is
    // enough. Without an own trump the card is empty and the search goes on.
    if (agent.CheckPullTarneebPartner()) {
        const std::string card = agent.GetLowestOfSuit(trump);
        log("Pull tarneeb according to partner and throw : ", card);
        if (!card.empty())
            return card;
    }
    // Needs five or more trumps: Q J 8 5 3 leads the J, while Q J 8 5 gives no card.
    if (const std::string card = agent.GetSecondHighestOfPlayerTarneeb(trump); !card.empty()) {
        log("Pull Highest tarneeb by throwning your second highest and throw : ", card);
        return card;
    }
    // The partner is void in this suit but holds trumps, so a low lead lets it trump. No suit in
    // the own hand may be longer than the one chosen.
    if (const CardSigns partnerVoid = agent.SuitOutOff(agent.partner);
        partnerVoid != CardSigns::NoSign) {
        const std::string card = agent.GetLowestOfSuit(partnerVoid);
        log("Hand game to partner if he he's out of suit and has tarneeb and throw : ", card);
        if (!card.empty())
            return card;
    }
    // A king qualifies once the ace of its suit is in the record. The own winner is led from the
    // top, the partner's is reached with the lowest card.
    if (const CardSigns winning = agent.GetSuitWithCardToWinSet(agent.me);
        winning != CardSigns::NoSign) {
        const std::string card = agent.GetHighestOfSuit(winning);
        log("Check highest/winning card that is not tarneeb and throw : ", card);
        if (!card.empty())
            return card;
        // An own winning suit without its card: the partner's suits are not tried then.
    } else if (const CardSigns partnersWinning = agent.GetSuitWithCardToWinSet(agent.partner);
               partnersWinning != CardSigns::NoSign) {
        const std::string card = agent.GetLowestOfSuit(partnersWinning);
        log("Check Partner's highest/winning card that is not tarneeb and throw : ", card);
        if (!card.empty())
            return card;
    }
    // Among suits with a single card the highest such card goes, and a lone trump counts too.
    if (const std::string card = agent.GetLastCardOfSuit(); !card.empty()) {
        log("Throw last card of suit : ", card);
        return card;
    }
    // This query draws from the game's random generator, so it must run only after the plans above
    // have failed; calling it earlier would shift the draws of a seeded game.
    if (const CardSigns dominated = agent.GetSuitPartnerDominatesWith();
        dominated != CardSigns::NoSign) {
        if (const std::string card = agent.GetLowestOfSuit(dominated); !card.empty()) {
            log("throw lowest card from suit my partner dominates : ", card);
            return card;
        }
    }
    // The suit of the partner's previous card counts as a signal only when it differs from
    // previousPlayingSign.
    if (const CardSigns signalled = agent.SuitPartnerNeeds(); signalled != CardSigns::NoSign) {
        if (const std::string card = agent.GetLowestOfSuit(signalled); !card.empty()) {
            log("Check if partner needs a high card and throw + : ", card);
            return card;
        }
    }
    const std::string lowest = agent.GetLowestCardPossible();
    log("throw Your Lowest ", lowest);
    return lowest;
}

std::string AIAgentSuperHard::SecondSeatRule(const AIAgent& agent, CardSigns currentPlayingSign,
                                             int numberOfThrownCards) {
    const CardSigns trump = PlayingSigns::currentTarneebSign;
    const CardSigns led = currentPlayingSign;
    const WinningCard winner = WinnerOf(agent, numberOfThrownCards);
    IParticipant* const me = agent.me;

    if (led == trump) {
        if (agent.NumOfTatneebs(me) == 0)
            return AIAgentHard::StandardDiscard(agent);
        if (agent.IsHighestCardOfSuit(led, me))
            return agent.GetHighestOfSuit(led);
        // The cheapest trump that beats the table, else the lowest. With Q 10 4 and the ace still
        // out, a led 9 draws the 10 and a led K draws the 4.
        return FirstOf(agent, agent.GetHigherOfSuit(trump, winner.number),
                       agent.GetLowestOfSuit(trump));
    }
    if (agent.NumOfCardOfSuit(led, me) > 0) {
        if (agent.IsHighestCardOfSuit(led, me))
            return FirstOf(agent, agent.GetHighestOfSuit(led));
        return FirstOf(agent, agent.GetHigherOfSuit(led, winner.number),
                       agent.GetLowestOfSuit(led));
    }
    // Void in the led suit. The partner, who plays last, can take the set: give a card away.
    if (agent.IsHighestCardOfSuit(led, agent.partner))
        return agent.GetLowestCardPossible();
    // The partner need not hold the suit's top card: against a winning 9, its J is enough to save
    // a trump here.
    if (agent.HasHigherOfSuit(agent.partner, led, winner.number))
        return agent.GetLowestCardPossible();
    if (agent.NumOfTatneebs(me) > 0) {
        if (agent.IsHighestCardOfSuit(trump, me))
            return FirstOf(agent, agent.GetHighestOfSuit(trump));
        // With fewer than five trumps this query is empty, so a hand with Q J 8 5 keeps its trumps
        // and gives away a side card if it has one.
        return FirstOf(agent, agent.GetSecondHighestOfPlayerTarneeb(trump));
    }
    // Neither the led suit nor a trump is held here. A suit worth at least 6 points is preferred,
    // then the suit with the highest top card if it has five cards or more; its lowest card goes.
    CardSigns strongest = agent.GetSuitWithHighestPoints(me);
    if (strongest == CardSigns::NoSign)
        strongest = agent.GetSuitWithHighestCardValue(me);
    if (strongest == CardSigns::NoSign)
        return agent.GetLowestCardPossible();
    return FirstOf(agent, agent.GetLowestOfSuit(strongest));
}

int AIAgentSuperHard::BidUnlessPartnerWon(const AIAgent& agent, int highestBid, bool canPass) {
    // Tested before the ladder, so highestBid and canPass play no part once the partner is marked.
    if (agent.partner != nullptr && agent.partner->IsBidWinner()) {
        Debug::Log("My partner won bid");
        return 0;
    }
    return AIAgentHard::BidLadder(agent, highestBid, canPass);
}

// --- Decisions -----------------------------------------------------------------------------------

std::string AIAgentSuperHard::PickCard(const CardList& /*seatHand*/, CardSigns currentPlayingSign,
                                       int numberOfThrownCards) {
    // Passing this object lets the dispatcher reach the overrides below; the hand argument is
    // unused because the queries read the agent's own lists.
    return AIAgentHard::DispatchToPosition(*this, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentSuperHard::FirstToThrow(CardSigns /*currentPlayingSign*/,
                                           int /*numberOfThrownCards*/) {
    return LeadPlans(*this, true);
}

std::string AIAgentSuperHard::SecondToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    return SecondSeatRule(*this, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentSuperHard::ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    return ThirdOrFourthWithSureWinner(currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentSuperHard::FourthToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    return ThirdOrFourthWithSureWinner(currentPlayingSign, numberOfThrownCards);
}

int AIAgentSuperHard::MakeBid(int highestBid, bool canPass) {
    return BidUnlessPartnerWon(*this, highestBid, canPass);
}

std::string AIAgentSuperHard::ThirdOrFourthWithSureWinner(CardSigns currentPlayingSign,
                                                          int numberOfThrownCards) const {
    const CardSigns trump = PlayingSigns::currentTarneebSign;
    const CardSigns led = currentPlayingSign;
    const WinningCard winner = WinnerOf(*this, numberOfThrownCards);
    const bool holdsLed = NumOfCardOfSuit(led, me) > 0;
    const bool holdsTrump = NumOfTatneebs(me) > 0;

    // Must come first, since the branches below try to beat the winning card and would overtake
    // the partner.
    if (winner.partnerIsWinning) {
        return holdsLed ? FirstOf(*this, GetLowestOfSuit(led))
                        : AIAgentHard::StandardDiscard(*this);
    }
    if (led == trump && !holdsTrump)
        return AIAgentHard::StandardDiscard(*this);
    if (led == trump) {
        if (IsHighestCardOfSuit(led, me)) {
            if (const std::string top = GetHighestOfSuit(led); !top.empty())
                return top;
        }
        // Without the top trump, the cheapest one that beats the winner is played, else the
        // lowest.
        return FirstOf(*this, GetHigherOfSuit(led, winner.number), GetLowestOfSuit(trump));
    }
    if (holdsLed) {
        // A side suit was led and already trumped, so no card of the led suit can win; the lowest
        // is given up.
        if (winner.sign == trump)
            return FirstOf(*this, GetLowestOfSuit(led));
        // Tested before the cheapest winner: with A Q 4 against a 10 the ace is played, since the
        // Q could still fall to a K from the fourth seat.
        if (IsHighestCardOfSuit(led, me)) {
            if (const std::string top = GetHighestOfSuit(led); !top.empty())
                return top;
        }
        // The winner's number can be compared here because a winning trump was handled above,
        // which leaves a card of the led suit.
        return FirstOf(*this, GetHigherOfSuit(led, winner.number), GetLowestOfSuit(led));
    }
    if (holdsTrump) {
        // Any trump beats a side card, so the lowest is enough.
        if (winner.sign != trump)
            return FirstOf(*this, GetLowestOfSuit(trump));
        // Against a winning trump 8, J 9 3 plays the 9. A hand with only the 3 cannot win, so it
        // turns to the standard discard instead of following a rule to trump.
        const std::string overTrump = GetHigherOfSuit(trump, winner.number);
        return overTrump.empty() ? AIAgentHard::StandardDiscard(*this) : overTrump;
    }
    return AIAgentHard::StandardDiscard(*this);
}
