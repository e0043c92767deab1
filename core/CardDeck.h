// CardDeck: the game's deck. GameMind owns one per game and, every round, shuffles it and
// deals 13 cards to each seat. Each shuffle re-seeds the shared generator with a 64-bit seed
// drawn from the operating system's entropy; the seed is the deal's number (DealNumber), and
// the same seed always gives the same deal. Tests and the simulator fix the seeds
// (SetSeedSource) or hand the deck whole deals (SetDealSource); everything after the shuffle
// stays the same. The score banner asks for the last deal again (ReplayNext).
// A shuffle draws positions over small card numbers and copies each card string once from the
// 52 made once a process; the full, ordered deck stays as it is. So a round's shuffle and deal
// build no string and, after the first round, allocate nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Cards.h"
#include "IParticipant.h"

class CardDeck {
public:
    /// Supplies the next round's deal (52 card strings in dealing order), or nothing to let the
    /// deck shuffle as usual.
    using DealSource = std::function<std::optional<CardList>()>;
    /// Supplies the next shuffle's seed.
    using SeedSource = std::function<std::uint64_t()>;

    CardDeck();

    /// A new array with the last shuffle's order.
    CardList ShuffledDeck() const { return shuffledDeck; }

    /// Appends the 52 cards in the fixed order h2..h14, d2..d14, c2..c14, s2..s14.
    void ResetDeck();
    /// Deals the ordered deck into shuffledDeck in random order and restores the deck: seeds the
    /// shared generator with the next seed (a replay's, else the seed source's, else 64 bits of
    /// the system's entropy; Random::InitStateWide), then 52 times takes the card at a position
    /// drawn uniformly among the cards still in the deck (Random::Int(0, left - 1)), the others
    /// keeping their order. A deal asked for by DealNext is taken as it is instead.
    void ShuffleDeck();
    /// Gives each seat its 13 cards through its SetHand, part1 first and part4 last. A deal that
    /// was handed (the deal source, DealNext) goes out in dealing order: part1 gets positions 0
    /// to 12, part2 13 to 25, part3 26 to 38, part4 39 to 51. A shuffled deal goes out by seat,
    /// as it goes when seat 0 deals, whoever deals: seat 1 gets positions 0 to 12, seat 2 13 to
    /// 25, seat 3 26 to 38 and seat 0 39 to 51. So a deal's number names every seat's hand: the
    /// number read off the score banner deals each seat the same cards again in any round (the
    /// replay) and in the simulator (--deal, seat 0 dealing).
    void DistributeCards(IParticipant& part1, IParticipant& part2, IParticipant& part3, IParticipant& part4);

    /// The seed (deal number) of this deck's last shuffle; none before its first and when the
    /// deal source handed the deal.
    std::optional<std::uint64_t> seed() const { return seed_; }
    /// Whether this deck's last shuffle dealt a replayed deal.
    bool replayed() const { return replayed_; }

    /// The 52 cards in dealing order that a shuffle seeded with `seed` gives (the shared
    /// generator is re-seeded with it, as by a shuffle).
    static CardList DealOf(std::uint64_t seed);
    /// Installs (or, with an empty function, removes) the process-wide deal source.
    static void SetDealSource(DealSource source);
    /// Installs (or, with an empty function, removes) the process-wide seed source; without
    /// one the seeds come from the system's entropy.
    static void SetSeedSource(SeedSource source);
    /// The next shuffle, of whichever deck, deals `seed` again as a replayed deal. The request
    /// is used up by that shuffle; a deal source, when it hands a deal, drops it.
    static void ReplayNext(std::uint64_t seed) { replayRequest_ = seed; }
    /// The next shuffle, of whichever deck, deals `cards` (52 card strings in dealing order) as
    /// they come, under the deal number `seed` (none: a deal that was handed whole) and the
    /// replayed flag given: a resumed round dealt again exactly as the game had dealt it. The
    /// request is used up by that shuffle; it comes before the deal source (not asked then) and
    /// drops a replay request. The shared generator is left as it stands.
    static void DealNext(CardList cards, std::optional<std::uint64_t> seed, bool replayed) {
        dealRequest_ = DealRequest{std::move(cards), seed, replayed};
    }
    /// The last shuffle of any deck: its seed and whether it was a replay (what the score
    /// banner shows and the statistics skip). No seed after a deal the deal source handed.
    static std::optional<std::uint64_t> LastSeed() { return lastSeed_; }
    static bool LastReplayed() { return lastReplayed_; }

    CardList deck;
    CardList shuffledDeck;
    /// After every shuffle, the shuffled deck of the deck that shuffled. No game code reads it.
    static inline const CardList* testDeck = nullptr;

private:
    /// True when `cards` are the 52 cards in the fixed order.
    static bool IsOrdered(const CardList& cards);
    /// Moves the cards of `deck`, whatever it holds, into shuffledDeck in the drawn order.
    void TakeInDrawnOrder();

    /// Shuffles the ordered deck from the shared generator as it stands.
    void ShuffleFromGenerator();

    struct DealRequest {
        CardList cards;
        std::optional<std::uint64_t> seed;
        bool replayed = false;
    };
    static inline std::optional<DealRequest> dealRequest_;
    static inline DealSource dealSource_;
    static inline SeedSource seedSource_;
    static inline std::optional<std::uint64_t> replayRequest_;
    static inline std::optional<std::uint64_t> lastSeed_;
    static inline bool lastReplayed_ = false;
    /// The seat's 13 cards on their way through SetHand, kept so that dealing allocates nothing.
    CardList part_;
    std::optional<std::uint64_t> seed_;
    bool replayed_ = false;
    /// The last shuffle drew its deal from the seed (not handed): it goes out by seat.
    bool shuffled_ = false;
};
