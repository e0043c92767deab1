#include "CardDeck.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "platform/Random.h"

namespace {

/// The 52 card strings in the deck's fixed order, made once.
const std::array<std::string, 52>& OrderedCards() {
    static const std::array<std::string, 52> cards = [] {
        std::array<std::string, 52> made;
        std::size_t i = 0;
        for (CardSigns sign : {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Clubs, CardSigns::Spades})
            for (int rank = 2; rank <= 14; ++rank) made[i++] = Cards::Make(sign, rank);
        return made;
    }();
    return cards;
}

}  // namespace

CardDeck::CardDeck() {
    deck.reserve(52);
    ResetDeck();
}

void CardDeck::ResetDeck() { deck.insert(deck.end(), OrderedCards().begin(), OrderedCards().end()); }

void CardDeck::ShuffleDeck() {
    shuffledDeck.clear();
    // A handed deal: the one DealNext asked for (with its number and replayed flag), else the
    // deal source's (no number), the deal source not asked when DealNext was.
    std::optional<CardList> given;
    std::optional<std::uint64_t> givenSeed;
    bool givenReplayed = false;
    if (dealRequest_) {
        given = std::move(dealRequest_->cards);
        givenSeed = dealRequest_->seed;
        givenReplayed = dealRequest_->replayed;
        dealRequest_.reset();
    } else if (dealSource_) {
        given = dealSource_();
    }
    if (given) {
        shuffledDeck = std::move(*given);
        deck.clear();
        ResetDeck();
        seed_ = givenSeed;
        replayed_ = givenReplayed;
        shuffled_ = false;
        replayRequest_.reset();
    } else {
        shuffled_ = true;
        replayed_ = replayRequest_.has_value();
        seed_ = replayed_ ? *replayRequest_ : seedSource_ ? seedSource_() : Random::EntropySeed();
        replayRequest_.reset();
        Random::InitStateWide(*seed_);
        ShuffleFromGenerator();
    }
    lastSeed_ = seed_;
    lastReplayed_ = replayed_;
    testDeck = &shuffledDeck;
}

void CardDeck::ShuffleFromGenerator() {
    if (IsOrdered(deck)) {
        // The usual round: the positions are card numbers in the fixed order, the deck is
        // already what the shuffle leaves behind, and the strings are copied from the made ones.
        std::array<std::uint8_t, 52> left;
        std::iota(left.begin(), left.end(), std::uint8_t{0});
        shuffledDeck.resize(52);
        for (std::size_t taken = 0; taken < 52; ++taken) {
            const std::size_t remaining = 52 - taken;
            const auto at = static_cast<std::size_t>(Random::Int(0, static_cast<int>(remaining) - 1));
            shuffledDeck[taken] = OrderedCards()[left[at]];
            std::memmove(left.data() + at, left.data() + at + 1, remaining - 1 - at);
        }
    } else {
        TakeInDrawnOrder();
        deck.clear();
        ResetDeck();
    }
}

CardList CardDeck::DealOf(std::uint64_t seed) {
    CardDeck deck;
    Random::InitStateWide(seed);
    deck.ShuffleFromGenerator();
    return deck.shuffledDeck;
}

bool CardDeck::IsOrdered(const CardList& cards) {
    if (cards.size() != 52) return false;
    const std::array<std::string, 52>& ordered = OrderedCards();
    // Card strings are two or three letters long: compared letter by letter, without a call.
    for (std::size_t i = 0; i < 52; ++i) {
        const std::string &card = cards[i], &expected = ordered[i];
        if (card.size() != expected.size() || card[0] != expected[0] || card[1] != expected[1] ||
            (expected.size() == 3 && card[2] != expected[2]))
            return false;
    }
    return true;
}

void CardDeck::TakeInDrawnOrder() {
    // The positions of the cards still in the deck, in deck order: taking one closes the gap, as
    // erasing it from the deck would, so every draw picks from the same order.
    const std::size_t count = deck.size();
    std::vector<std::size_t> left(count);
    std::iota(left.begin(), left.end(), std::size_t{0});
    shuffledDeck.reserve(count);
    for (std::size_t remaining = count; remaining > 0; --remaining) {
        const auto at = static_cast<std::size_t>(Random::Int(0, static_cast<int>(remaining) - 1));
        shuffledDeck.push_back(std::move(deck[left[at]]));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void CardDeck::DistributeCards(IParticipant& part1, IParticipant& part2, IParticipant& part3,
                               IParticipant& part4) {
    IParticipant* parts[] = {&part1, &part2, &part3, &part4};
    // By seat: each seat takes the block seat 0's deal gives it (its right-hand neighbour, seat
    // 1, first; seat 0 last). Seats that are not 0 to 3 once each take the blocks in their order.
    std::array<std::size_t, 4> block = {0, 1, 2, 3};
    if (shuffled_) {
        std::array<std::size_t, 4> bySeat{};
        unsigned taken = 0;
        for (std::size_t p = 0; p < 4; ++p) {
            const int seat = parts[p]->PlayerNumber();
            if (seat < 0 || seat > 3) break;
            bySeat[p] = static_cast<std::size_t>((seat + 3) % 4);
            taken |= 1u << bySeat[p];
        }
        if (taken == 0xfu) block = bySeat;
    }
    for (std::size_t p = 0; p < 4; ++p) {
        const auto from = shuffledDeck.begin() + static_cast<std::ptrdiff_t>(13 * block[p]);
        part_.assign(from, from + 13);
        parts[p]->SetHand(part_);
    }
}

void CardDeck::SetDealSource(DealSource source) { dealSource_ = std::move(source); }

void CardDeck::SetSeedSource(SeedSource source) { seedSource_ = std::move(source); }
