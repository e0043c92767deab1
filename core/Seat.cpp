/*
 * Keeps a seat's cards in two forms, the whole hand and four suit lists, and records what the seat
 * throws. TakeCards fills both forms through SortHand, and ThrowCard takes a card out of both so
 * that they stay in step. After a set, ResetSet moves the current card to the previous one and
 * adds it to the shared PlayedCardsRecord. ResetRound clears the bid, the won sets and the thrown
 * cards but leaves the card lists alone.
 */
#include "Seat.h"

#include <algorithm>

#include "PlayedCardsRecord.h"

Seat::Seat(int number) : playerNumber(number) {}

void Seat::SortHand(CardList& hand, CardList& hearts, CardList& diamonds, CardList& clubs,
                    CardList& spades) {
    hearts.clear();
    diamonds.clear();
    clubs.clear();
    spades.clear();
    for (const std::string& card : hand) {
        switch (Cards::SignOf(card)) {
            case CardSigns::Clubs: clubs.push_back(card); break;
            case CardSigns::Diamonds: diamonds.push_back(card); break;
            case CardSigns::Hearts: hearts.push_back(card); break;
            case CardSigns::Spades: spades.push_back(card); break;
            default: break;  // an unknown suit letter drops out of the hand
        }
    }
    // The exchange sort over adjacent pairs of the game: ranks as numbers, highest first.
    for (CardList* suit : {&hearts, &clubs, &diamonds, &spades}) {
        CardList& list = *suit;
        // The old value of i is compared with 1 before it is lowered, so an empty or one-card list
        // skips the loop. Ranks 5, 9, 12 become 9, 12, 5 in the first pass and 12, 9, 5 in the
        // second.
        for (std::size_t i = list.size(); i-- > 1;)
            for (std::size_t j = 0; j < i; ++j)
                if (Cards::RankOf(list[j]) < Cards::RankOf(list[j + 1])) std::swap(list[j], list[j + 1]);
    }
    hand.clear();
    for (CardList* suit : {&hearts, &clubs, &diamonds, &spades})
        hand.insert(hand.end(), suit->begin(), suit->end());
}

void Seat::TakeCards(const CardList& cards) {
    // `cards` must not be `hand` itself, which is emptied before the copy.
    hand.clear();
    hand.insert(hand.end(), cards.begin(), cards.end());
    SortHand(hand, hearts, diamonds, clubs, spades);
}

void Seat::ThrowCard(const std::string& card) {
    const CardSigns sign = Cards::SignOf(card);
    CardList* suit = nullptr;
    switch (sign) {
        case CardSigns::Clubs: suit = &clubs; break;
        case CardSigns::Diamonds: suit = &diamonds; break;
        case CardSigns::Hearts: suit = &hearts; break;
        case CardSigns::Spades: suit = &spades; break;
        default: break;
    }
    if (suit) {
        currentThrownCardSign = sign;
        if (auto it = std::find(suit->begin(), suit->end(), card); it != suit->end()) suit->erase(it);
    }
    currentThrownCardNum = Cards::RankOf(card);
    if (auto it = std::find(hand.begin(), hand.end(), card); it != hand.end()) hand.erase(it);
}

void Seat::ResetRound() {
    numberOfWonSets = 0;
    currentBid = 0;
    previousThrownCardSign = currentThrownCardSign = CardSigns::NoSign;
    previousThrownCardNum = currentThrownCardNum = 0;
}

void Seat::ResetSet() {
    previousThrownCardSign = currentThrownCardSign;
    previousThrownCardNum = currentThrownCardNum;
    // Has to come before the clearing below, because the record is rebuilt from the current suit
    // and rank.
    PlayedCardsRecord::cards.push_back(Cards::Make(currentThrownCardSign, currentThrownCardNum));
    currentThrownCardSign = CardSigns::NoSign;
    currentThrownCardNum = 0;
}
