// The card and trick queries of AIAgent: small exact questions about a seat's cards, the record
// of played cards and the set in progress. None of them changes any state.
#include "AIAgent.h"

#include "core/PlayingSigns.h"

namespace {

constexpr CardSigns kHeartsDiamondsSpadesClubs[] = {CardSigns::Hearts, CardSigns::Diamonds,
                                                    CardSigns::Spades, CardSigns::Clubs};

}  // namespace

// --- Another seat's hand -------------------------------------------------------------------------

int AIAgent::NumOfCardOfSuit(CardSigns sign, IParticipant* participantToCheck) const {
    return static_cast<int>(SuitOf(participantToCheck, sign).size());
}

int AIAgent::NumOfTatneebs(IParticipant* participantToCheck) const {
    return NumOfCardOfSuit(PlayingSigns::currentTarneebSign, participantToCheck);
}

bool AIAgent::HasTarneeb(IParticipant* participantToCheck) const {
    return !SuitOf(participantToCheck, PlayingSigns::currentTarneebSign).empty();
}

bool AIAgent::HasHigherOfSuit(IParticipant* participantToCheck, CardSigns sign,
                              int winningNumber) const {
    const CardList& list = SuitOf(participantToCheck, sign);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (GetCardValue(*it) > winningNumber)
            return true;
    return false;
}

bool AIAgent::IsHighestCardOfSuit(CardSigns sign, IParticipant* participantToCheck) const {
    const CardList& list = SuitOf(participantToCheck, sign);
    if (list.empty())
        return false;
    const int top = GetCardValue(list.front());
    int playedAbove = 0;
    for (const std::string& card : thrownSoFar)
        if (Cards::SignOf(card) == sign && GetCardValue(card) > top)
            ++playedAbove;
    // Every card above `top` must already lie in the record: the ace needs none, the king one.
    return 14 - playedAbove == top;
}

// --- The record of played cards ------------------------------------------------------------------

int AIAgent::NumOfCardsThrownOfSuit(CardSigns sign) const {
    if (sign == CardSigns::NoSign)
        return 0;
    int count = 0;
    for (const std::string& card : thrownSoFar)
        if (Cards::SignOf(card) == sign)
            ++count;
    return count;
}

// --- The own hand --------------------------------------------------------------------------------

std::string AIAgent::GetHighestOfSuit(CardSigns sign) const {
    const CardList& list = OwnSuit(sign);
    return list.empty() ? std::string() : list.front();
}

std::string AIAgent::GetLowestOfSuit(CardSigns sign) const {
    const CardList& list = OwnSuit(sign);
    return list.empty() ? std::string() : list.back();
}

std::string AIAgent::GetHigherOfSuit(CardSigns sign, int winningNumber) const {
    const CardList& list = OwnSuit(sign);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (GetCardValue(*it) > winningNumber)
            return *it;
    return {};
}

std::string AIAgent::GetSecondHighestOfPlayerTarneeb(CardSigns sign) const {
    if (sign == CardSigns::NoSign || sign != PlayingSigns::currentTarneebSign)
        return {};
    const CardList& list = OwnSuit(sign);
    return list.size() >= 5 ? list[1] : std::string();
}

std::string AIAgent::GetLastCardOfSuit() const {
    std::string best;
    for (CardSigns suit : kHeartsDiamondsSpadesClubs) {
        const CardList& list = OwnSuit(suit);
        // Strictly higher only: of equal singletons the one collected first stays.
        if (list.size() == 1 && (best.empty() || GetCardValue(list.front()) > GetCardValue(best)))
            best = list.front();
    }
    return best;
}

CardSigns AIAgent::SuitWithLowestCountExcludingTarneeb() const {
    const CardSigns trump = PlayingSigns::currentTarneebSign;
    if (trump == CardSigns::NoSign)
        return CardSigns::NoSign;
    CardSigns shortest = CardSigns::NoSign;
    std::size_t fewest = 0;
    for (CardSigns suit : kHeartsDiamondsSpadesClubs) {
        if (suit == trump)
            continue;
        const std::size_t count = OwnSuit(suit).size();
        if (count == 0)
            continue;
        if (shortest == CardSigns::NoSign || count < fewest) {
            shortest = suit;
            fewest = count;
        }
    }
    return shortest;
}

std::string AIAgent::GetLowestCardPossible() const {
    const int handSize = hand != nullptr ? static_cast<int>(hand->size()) : 0;
    if (NumOfTatneebs(me) < handSize)
        return GetLowestOfSuit(SuitWithLowestCountExcludingTarneeb());
    // Only trumps are left: give the highest, not the lowest.
    return GetHighestOfSuit(PlayingSigns::currentTarneebSign);
}

// --- The set in progress -------------------------------------------------------------------------

IParticipant* AIAgent::SetWinnerSoFar(int numOfThrownCards) const {
    // Seats play to the right: with one card out the leader is the seat right before this one.
    if (numOfThrownCards <= 1)
        return defenderLeft;
    IParticipant* leader = numOfThrownCards == 2 ? partner : defenderRight;
    if (leader == nullptr)
        return nullptr;

    // The seats that have thrown in this set are the leader and those after it, in order; the
    // referee's rule for a finished set decides among them.
    IParticipant* seats[4] = {leader, nullptr, nullptr, nullptr};
    Cards::PlayedCard played[4];
    std::size_t thrown = 0;
    for (IParticipant* seat = leader; seat && thrown < 4; seat = seat->PlayerOnRight()) {
        if (seat->CurrentThrownCardSign() == CardSigns::NoSign) break;  // not thrown yet in this set
        seats[thrown] = seat;
        played[thrown++] = {seat->CurrentThrownCardSign(), seat->CurrentThrownCardNumber()};
    }
    if (thrown == 0) return leader;
    return seats[Cards::WinnerOfSet(played, thrown, PlayingSigns::currentTarneebSign)];
}
