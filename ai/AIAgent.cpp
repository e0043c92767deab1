/*
 * Holds a computer seat's view of its hand and turns it into points and a trump choice.
 * CalculateHCP stores pointers to the seat's suit lists and scores each through CalPerType;
 * PickTarneeb compares those stored scores, so it needs CalculateHCP to have run for the round.
 * OwnSuit and SuitOf map a suit to a list and share one empty list as their fallback. Rest drops
 * the list pointers but keeps the seats and the last scores.
 */
#include "AIAgent.h"

#include "core/PlayingSigns.h"

namespace {

// OwnSuit and SuitOf return references, so their empty answer has to outlive the call.
const CardList kNoCards;

}  // namespace

int AIAgent::GetCardValue(const std::string& card) const {
    return Cards::RankOf(card);
}

void AIAgent::SetPlayers(IParticipant* mySeat, IParticipant* partnerSeat, IParticipant* right,
                         IParticipant* left) {
    if (me == nullptr)
        me = mySeat;
    if (partner == nullptr)
        partner = partnerSeat;
    if (defenderRight == nullptr)
        defenderRight = right;
    if (defenderLeft == nullptr)
        defenderLeft = left;
}

void AIAgent::CalculateHCP(CardList& seatHand, CardList& seatHearts, CardList& seatSpades,
                           CardList& seatDiamonds, CardList& seatClubs) {
    hHCP = dHCP = sHCP = cHCP = overallHCP = 0;
    hand = &seatHand;
    hearts = &seatHearts;
    spades = &seatSpades;
    diamonds = &seatDiamonds;
    clubs = &seatClubs;
    hHCP = CalPerType(*hearts);
    dHCP = CalPerType(*diamonds);
    sHCP = CalPerType(*spades);
    cHCP = CalPerType(*clubs);
    overallHCP = hHCP + dHCP + sHCP + cHCP;

    // Note the suit the hand would like to be rid of: a void or singleton first, else a
    // doubleton; a hand with no short suit leaves the last note as it was.
    const CardSigns order[] = {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Spades,
                               CardSigns::Clubs};
    // The first pass accepts only voids and singletons, the second doubletons too. With 5 hearts,
    // 2 diamonds, 1 spade and 5 clubs the result is spades, though diamonds come earlier in the
    // order. OwnSuit reads the pointers stored above, so they must be set before this loop.
    for (std::size_t longest : {std::size_t{1}, std::size_t{2}}) {
        for (CardSigns suit : order) {
            if (OwnSuit(suit).size() <= longest) {
                suitToGetRidOf = suit;
                return;
            }
        }
    }
}

CardSigns AIAgent::PickTarneeb() {
    isDeclarer = true;
    // Each test uses >=, so the earlier suit takes a tie and a hand without points names hearts.
    // Clubs are reached only when they beat the other three outright.
    if (hHCP >= dHCP && hHCP >= sHCP && hHCP >= cHCP)
        return CardSigns::Hearts;
    if (dHCP >= hHCP && dHCP >= sHCP && dHCP >= cHCP)
        return CardSigns::Diamonds;
    if (sHCP >= hHCP && sHCP >= dHCP && sHCP >= cHCP)
        return CardSigns::Spades;
    return CardSigns::Clubs;
}

void AIAgent::Rest() {
    isDeclarer = false;
    PlayingSigns::previousPlayingSign = CardSigns::NoSign;
    hand = hearts = diamonds = clubs = spades = nullptr;
}

int AIAgent::CalPerType(const CardList& typeHand) {
    if (typeHand.empty())
        return 0;
    int points = 0;
    // The list is highest first, so the walk adds exactly the suit's honours.
    for (const std::string& card : typeHand) {
        const int value = Cards::RankOf(card);
        // Stopping here relies on the sort order: an honour placed after a low card would not be
        // counted.
        if (value <= 10)
            break;
        switch (value) {
            case 11:
                points += 1;
                break;
            case 12:
                points += 2;
                break;
            case 13:
                points += 3;
                break;
            case 14:
                points += 4;
                break;
            default:
                break;
        }
    }
    // A K 9 5 3 scores 4 + 3 for the honours and 5 - 4 = 1 for length, 8 in all.
    if (typeHand.size() >= 5)
        points += static_cast<int>(typeHand.size()) - 4;
    return points;
}

const CardList& AIAgent::OwnSuit(CardSigns sign) const {
    const CardList* list = nullptr;
    switch (sign) {
        case CardSigns::Hearts:
            list = hearts;
            break;
        case CardSigns::Diamonds:
            list = diamonds;
            break;
        case CardSigns::Spades:
            list = spades;
            break;
        case CardSigns::Clubs:
            list = clubs;
            break;
        default:
            break;
    }
    return list != nullptr ? *list : kNoCards;
}

const CardList& AIAgent::SuitOf(IParticipant* participant, CardSigns sign) {
    if (participant == nullptr)
        return kNoCards;
    switch (sign) {
        case CardSigns::Hearts:
            return participant->Hearts();
        case CardSigns::Diamonds:
            return participant->Diamonds();
        case CardSigns::Spades:
            return participant->Spades();
        case CardSigns::Clubs:
            return participant->Clubs();
        default:
            return kNoCards;
    }
}
