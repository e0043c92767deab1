#include "CardDeck.h"

#include "platform/LocalClock.h"
#include "platform/Random.h"

CardDeck::CardDeck() { ResetDeck(); }

void CardDeck::ResetDeck() {
    for (CardSigns sign : {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Clubs, CardSigns::Spades})
        for (int rank = 2; rank <= 14; ++rank) deck.push_back(Cards::Make(sign, rank));
}

void CardDeck::ShuffleDeck() {
    shuffledDeck.clear();
    std::optional<CardList> given = dealSource_ ? dealSource_() : std::nullopt;
    if (given) {
        shuffledDeck = std::move(*given);
        deck.clear();
    } else {
        Random::InitState(LocalClock::Millisecond());
        while (!deck.empty()) {
            const int at = Random::Int(0, static_cast<int>(deck.size()) - 1);
            shuffledDeck.push_back(deck[static_cast<std::size_t>(at)]);
            deck.erase(deck.begin() + at);
        }
    }
    testDeck = &shuffledDeck;
    ResetDeck();
}

void CardDeck::DistributeCards(IParticipant& part1, IParticipant& part2, IParticipant& part3,
                               IParticipant& part4) {
    IParticipant* parts[] = {&part1, &part2, &part3, &part4};
    for (std::size_t p = 0; p < 4; ++p) {
        const auto from = shuffledDeck.begin() + static_cast<std::ptrdiff_t>(13 * p);
        parts[p]->SetHand(CardList(from, from + 13));
    }
}

void CardDeck::SetDealSource(DealSource source) { dealSource_ = std::move(source); }
