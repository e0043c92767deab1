// CardDeck: the game's deck. GameMind owns one per game and, every round, shuffles it and
// deals 13 cards to each seat. The shuffle re-seeds the shared generator from the millisecond
// part of the local time, so at most 1000 different deals occur. The simulator can hand the
// deck its deals instead (SetDealSource); everything after the shuffle stays the same.
// A shuffle draws positions over small card numbers and copies each card string once from the
// 52 made once a process; the full, ordered deck stays as it is. So a round's shuffle and deal
// build no string and, after the first round, allocate nothing.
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
    /// Deals the ordered deck into shuffledDeck in random order and restores the deck: seeds the
    /// shared generator with the millisecond of the local time, then 52 times takes the card at
    /// a position drawn uniformly among the cards still in the deck (Random::Int(0, left - 1)),
    /// the others keeping their order.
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
    /// True when `cards` are the 52 cards in the fixed order.
    static bool IsOrdered(const CardList& cards);
    /// Moves the cards of `deck`, whatever it holds, into shuffledDeck in the drawn order.
    void TakeInDrawnOrder();

    static inline DealSource dealSource_;
    /// The seat's 13 cards on their way through SetHand, kept so that dealing allocates nothing.
    CardList part_;
};
