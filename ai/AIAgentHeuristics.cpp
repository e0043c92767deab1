// The suit-choice heuristics of AIAgent: which suit to lead or to give away, and whether this
// seat or its partner should draw trumps. They read all four hands through the seat contract.
#include "AIAgent.h"

#include "core/PlayingSigns.h"
#include "platform/Debug.h"
#include "platform/Random.h"

#include <algorithm>
#include <string>

namespace {

// The order in which the seat-ranking heuristics enter their suits.
constexpr CardSigns kHeartsDiamondsClubsSpades[] = {CardSigns::Hearts, CardSigns::Diamonds,
                                                    CardSigns::Clubs, CardSigns::Spades};

// The two comparisons, made once and shared: suits by value, largest first, and card values
// lowest first.
bool ByValueHighestFirst(const AIAgent::SuitValue& a, const AIAgent::SuitValue& b) {
    return a.value > b.value;
}
bool ByCardValueAscending(int a, int b) {
    return a < b;
}

}  // namespace

std::vector<AIAgent::SuitValue> AIAgent::RankSuits(std::vector<SuitValue> pairs) {
    // The one exception to a stable order: three pairs whose first two tie below the third.
    if (pairs.size() == 3 && pairs[0].value == pairs[1].value && pairs[2].value > pairs[0].value)
        return {pairs[2], pairs[1], pairs[0]};
    std::stable_sort(pairs.begin(), pairs.end(), ByValueHighestFirst);
    return pairs;
}

bool AIAgent::CheckPullTarneeb() const {
    const CardSigns trump = PlayingSigns::currentTarneebSign;
    const CardSigns previous = PlayingSigns::previousPlayingSign;
    // First set of the round: draw only with four trumps or more headed by the top one.
    if (previous == CardSigns::NoSign && (NumOfTatneebs(me) < 4 || !IsHighestCardOfSuit(trump, me)))
        return false;
    // Every trump still out is already in this hand: nothing left to draw.
    if (NumOfCardsThrownOfSuit(trump) + NumOfTatneebs(me) == 13)
        return false;
    if (previous == trump) {
        const bool leftTrumped =
            defenderLeft != nullptr && defenderLeft->PreviousThrownCardSign() == trump;
        const bool rightTrumped =
            defenderRight != nullptr && defenderRight->PreviousThrownCardSign() == trump;
        if (!leftTrumped && !rightTrumped)
            return false;
    }
    return IsHighestCardOfSuit(trump, me);
}

bool AIAgent::CheckPullTarneebPartner() const {
    return NumOfTatneebs(partner) > 3 && IsHighestCardOfSuit(PlayingSigns::currentTarneebSign, partner);
}

CardSigns AIAgent::SuitPartnerNeeds() const {
    const CardSigns signalled =
        partner != nullptr ? partner->PreviousThrownCardSign() : CardSigns::NoSign;
    return signalled == PlayingSigns::previousPlayingSign ? CardSigns::NoSign : signalled;
}

CardSigns AIAgent::SuitINeed() const {
    for (CardSigns suit :
         {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Spades, CardSigns::Clubs}) {
        if (suit == PlayingSigns::currentTarneebSign)
            continue;
        if (OwnSuit(suit).size() >= 2 && IsHighestCardOfSuit(suit, me))
            return suit;
    }
    return CardSigns::NoSign;
}

CardSigns AIAgent::SuitOutOff(IParticipant* participantToCheck) const {
    if (!HasTarneeb(participantToCheck))
        return CardSigns::NoSign;
    CardSigns answer = CardSigns::NoSign;
    for (CardSigns suit : kHeartsDiamondsClubsSpades) {
        if (!SuitOf(participantToCheck, suit).empty())
            continue;
        const std::size_t mine = OwnSuit(suit).size();
        if (mine == 0)
            continue;
        bool longest = true;
        for (CardSigns other : kHeartsDiamondsClubsSpades)
            if (other != suit && OwnSuit(other).size() > mine)
                longest = false;
        // A later suit that passes replaces an earlier one.
        if (longest)
            answer = suit;
    }
    return answer;
}

CardSigns AIAgent::GetSuitWithCardToWinSet(IParticipant* CheckedParticipant) const {
    std::vector<SuitValue> pairs;
    for (CardSigns suit : kHeartsDiamondsClubsSpades) {
        const CardList& list = SuitOf(CheckedParticipant, suit);
        if (!list.empty())
            pairs.push_back({suit, GetCardValue(list.front())});
    }
    for (const SuitValue& ranked : RankSuits(pairs)) {
        if (ranked.suit == PlayingSigns::currentTarneebSign)
            continue;
        if (!IsHighestCardOfSuit(ranked.suit, CheckedParticipant))
            continue;
        const std::string number = std::to_string(CheckedParticipant->PlayerNumber());
        Debug::Log("Sign with highest card value in Enemy Number " + number +
                   "hand is :" + Cards::SignName(ranked.suit));
        Debug::Log("Highest card value in Enemy Number " + number +
                   " is :" + std::to_string(ranked.value));
        return ranked.suit;
    }
    return CardSigns::NoSign;
}

CardSigns AIAgent::SuitWithHighestCount(IParticipant* CheckedParticipant) const {
    std::vector<SuitValue> pairs;
    for (CardSigns suit : kHeartsDiamondsClubsSpades)
        pairs.push_back({suit, NumOfCardOfSuit(suit, CheckedParticipant)});
    return RankSuits(pairs).front().suit;
}

CardSigns AIAgent::GetSuitWithHighestCardValue(IParticipant* CheckedParticipant) const {
    std::vector<SuitValue> pairs;
    for (CardSigns suit : kHeartsDiamondsClubsSpades) {
        const CardList& list = SuitOf(CheckedParticipant, suit);
        if (!list.empty())
            pairs.push_back({suit, GetCardValue(list.front())});
    }
    if (pairs.empty())
        return CardSigns::NoSign;  // outside the contract: a seat with no cards
    const CardSigns best = RankSuits(pairs).front().suit;
    return NumOfCardOfSuit(best, CheckedParticipant) < 5 ? CardSigns::NoSign : best;
}

CardSigns AIAgent::GetSuitWithHighestPoints(IParticipant* CheckedParticipant) const {
    std::vector<SuitValue> pairs;
    for (CardSigns suit : kHeartsDiamondsClubsSpades) {
        const CardList& list = SuitOf(CheckedParticipant, suit);
        if (!list.empty())
            pairs.push_back({suit, CalPerType(list)});
    }
    if (pairs.empty())
        return CardSigns::NoSign;  // outside the contract: a seat with no cards
    const SuitValue best = RankSuits(pairs).front();
    return best.value < 6 ? CardSigns::NoSign : best.suit;
}

int AIAgent::CountEnemyWinningSets(CardSigns suitToCheck) const {
    if (suitToCheck == CardSigns::NoSign)
        return 0;
    const CardList& partners = SuitOf(partner, suitToCheck);
    const CardList& own = OwnSuit(suitToCheck);
    if (partners.empty())
        return -1;
    if (own.empty())
        return -1;
    const int mine = GetCardValue(own.front());
    const int theirs = GetCardValue(partners.front());

    // L starts as the left opponent's values and keeps that length. Each of the right
    // opponent's cards is offered at every position in turn, and may enter more than once.
    std::vector<int> threats;
    for (const std::string& card : SuitOf(defenderLeft, suitToCheck))
        threats.push_back(GetCardValue(card));
    std::sort(threats.begin(), threats.end(), ByCardValueAscending);
    for (const std::string& card : SuitOf(defenderRight, suitToCheck)) {
        const int value = GetCardValue(card);
        for (std::size_t k = 0; k < threats.size(); ++k) {
            if (value > threats[k]) {
                threats.erase(threats.begin());
                threats.push_back(value);
                std::sort(threats.begin(), threats.end(), ByCardValueAscending);
            }
        }
    }
    return static_cast<int>(std::count_if(
        threats.begin(), threats.end(), [&](int value) { return value > mine && value > theirs; }));
}

CardSigns AIAgent::GetSuitPartnerDominatesWith() const {
    CardSigns order[] = {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Clubs,
                         CardSigns::Spades};
    // The game's own shuffle of the four suits, draw for draw, so a seeded game replays.
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i) {
        int r = Random::Int(0, 3);
        while (r == i && std::find(drawn.begin(), drawn.end(), r) != drawn.end())
            r = Random::Int(0, 3);
        drawn.push_back(r);
        std::swap(order[i], order[r]);
    }
    for (CardSigns suit : order) {
        const int enemyWinners = CountEnemyWinningSets(suit);
        if (enemyWinners == -1)
            continue;
        if (enemyWinners < NumOfCardOfSuit(suit, partner))
            return suit;
    }
    return CardSigns::NoSign;
}
