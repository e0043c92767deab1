// CardDeck: the game's deck. GameMind owns one per game and, every round, shuffles it and
// deals 13 cards to each seat. The shuffle re-seeds the shared generator from the millisecond
// part of the local time, so at most 1000 different deals occur. The simulator can hand the
// deck its deals instead (SetDealSource); everything after the shuffle stays the same.
#pragma once

#include <functional>
#include <optional>

#include "Cards.h"
#include "IParticipant.h"

class CardDeck {
public:
    /// Supplies the next round's deal (52 card strings in dealing order), or nothing to let the
    /// deck shuffle as usual.
    using DealSource = std::function<std::optional<CardList>()>;

    CardDeck();

    /// A new array with the last shuffle's order.
    CardList ShuffledDeck() const { return shuffledDeck; }

    /// Appends the 52 cards in the fixed order h2..h14, d2..d14, c2..c14, s2..s14.
    void ResetDeck();
    /// Deals the ordered deck into shuffledDeck in random order and restores the deck.
    void ShuffleDeck();
    /// part1 gets positions 0 to 12 of the shuffled deck, part2 13 to 25, part3 26 to 38, part4
    /// 39 to 51, through their SetHand, in that order.
    void DistributeCards(IParticipant& part1, IParticipant& part2, IParticipant& part3, IParticipant& part4);

    /// Installs (or, with an empty function, removes) the process-wide deal source.
    static void SetDealSource(DealSource source);

    CardList deck;
    CardList shuffledDeck;
    /// After every shuffle, the shuffled deck of the deck that shuffled. No game code reads it.
    static inline const CardList* testDeck = nullptr;

private:
    static inline DealSource dealSource_;
};
