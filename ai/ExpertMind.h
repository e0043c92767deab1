// ExpertMind: the thinking of the Expert strategy, apart from the table. A decision starts from
// ExpertKnowledge, a copy of exactly what a player in the seat knows; the mind deals the unseen
// cards into worlds that agree with it (WorldSampler), solves each world with every hand open
// (DoubleDummy) and chooses the bid, the trump or the card that does best over the worlds for
// its side. Everything here is a pure function of the knowledge and the settings: any thread may
// think, and the same knowledge always gives the same answer.
#pragma once

#include "ai/DoubleDummy.h"
#include "ai/WorldSampler.h"
#include "core/CardSigns.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

/// How hard Expert thinks: the worlds it solves per decision. Fixed counts, never a clock, so a
/// decision is the same on a fast and a slow machine. The counts fall with the cards still to
/// play, because a full deal costs the solver about a hundred times what a half-played one does.
struct ExpertSettings {
    /// Mixed into every decision's seed; two Experts with different seeds sample differently.
    std::uint64_t seed = 0;
    /// Card play, by the cards not yet in a completed set: 49 to 52, 45 to 48, 41 to 44, fewer.
    int worldsFirstSet = 8;
    int worldsSecondSet = 20;
    int worldsThirdSet = 32;
    int worldsLater = 48;
    /// Bidding and naming the trump: worlds, each solved once per trump suit.
    int worldsBid = 8;
    int worldsTrump = 12;
    /// Points a bid's expected round must beat passing by. Measured by duplicate boards
    /// (400 a class, seed 1): a margin of 2 gains about 1 point a board more than 0 against the
    /// eager bidders, but declares less and gives up sets (against Hard +0.37 sets a board,
    /// standard error 0.12, where 0 keeps +0.82, 0.11). At 0 Expert is ahead of every class both
    /// in sets and in points, so that is the default; the margin stays a setting.
    double bidMargin = 0;

    /// The worlds for a card decision with `unplayed` cards outside the completed sets.
    int WorldsForCard(int unplayed) const;
    /// Every count scaled by `factor` (at least one world each): the benchmarks' knob.
    ExpertSettings Scaled(double factor) const;
};

/// What a player in the seat knows at a decision, and nothing else.
struct ExpertKnowledge {
    struct Play {
        int seat = 0;
        DoubleDummy::Card card;
    };

    int seat = 0;
    /// The seat's own cards still in its hand.
    SuitHoldings own{};
    /// The cards of the completed sets of the round, each set in playing order from its leader.
    std::vector<Play> completed;
    /// The set in progress: its leader and its cards on the table in playing order.
    int leader = 0;
    std::vector<DoubleDummy::Card> onTable;
    /// The trump (NoSign during the bidding) and the seat that won the bidding (-1 while none).
    CardSigns trump = CardSigns::NoSign;
    int declarer = -1;
    /// Each seat's standing bid as the table shows it (0: none or passed).
    std::array<int, 4> bids{};
    /// For a bid: the highest bid standing and whether the seat may pass.
    int highestBid = 0;
    bool canPass = true;
    /// The game's scores, ours (the seat's side) and theirs.
    int ourScore = 0;
    int theirScore = 0;

    /// A fingerprint of everything above, the seed of the decision's worlds.
    std::uint64_t Fingerprint() const;
};

/// The tricks the seat's side takes with each trump suit in each sampled world, the seat leading.
struct TrumpEstimate {
    /// tricks[world][suit], suit indexed by CardSigns.
    std::vector<std::array<int, 4>> tricks;
    /// The mean of tricks over the worlds for one suit.
    double Mean(CardSigns suit) const;
};

namespace ExpertMind {

/// A worker may set `cancel` to stop a think early; the answer is then not to be used.
using Cancel = const std::atomic<bool>*;

/// The facts the sampler needs: counts, voids shown, the unseen cards, the strength bids show.
KnownFacts FactsFor(const ExpertKnowledge& knowledge);
/// The least points a bid of `bid` suggests its seat holds (0 for none).
int PointsShownByBid(int bid);
/// The sets each side has won so far: [0] the seat's side, [1] the other.
std::array<int, 2> SetsWon(const ExpertKnowledge& knowledge);
/// The cards the seat may play now under the follow-suit rule.
std::vector<DoubleDummy::Card> LegalCards(const ExpertKnowledge& knowledge);

/// The points difference of a round for the seat's side: `ourSets` won, the contract `bid` held
/// by the seat's side or not. A made contract adds its side's sets; a failed one costs the bid
/// and gives the defenders their sets.
int RoundValue(int ourSets, int bid, bool weDeclare);

/// The card to play: the legal card with the best mean round value over the worlds (then the
/// most sets, then the lower card). A single legal card is played without solving.
std::string ChooseCard(const ExpertKnowledge& knowledge, const ExpertSettings& settings, Cancel cancel = nullptr);
/// Samples `worlds` worlds and solves each with every trump, the seat leading.
TrumpEstimate EstimateTrumps(const ExpertKnowledge& knowledge, int worlds, std::uint64_t seed,
                             Cancel cancel = nullptr);
/// The bid: the lowest bid that beats the table when its expected value beats passing; 0 to pass.
int ChooseBid(const ExpertKnowledge& knowledge, const ExpertSettings& settings, Cancel cancel = nullptr);
/// The trump for the seat's winning bid: the suit with the best expected value.
CardSigns ChooseTrump(const ExpertKnowledge& knowledge, const ExpertSettings& settings, Cancel cancel = nullptr);

/// One world of a card decision solved, every legal card scored: the benchmarks time this.
std::vector<DoubleDummy::CardScore> SolveOneWorld(const ExpertKnowledge& knowledge, std::uint64_t seed);

}  // namespace ExpertMind
