// DecisionTimes: how long the computer players take to decide, for the simulator's duplicate
// match. A timed seat adds one sample per decision (its bid, its trump, each card by trick
// number 1 to 13) under its strategy's name; the match merges the samples of every board and
// sums them up as the median, the 95th percentile and the longest. Nothing in the game reads it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class DecisionTimes {
public:
    /// What was decided: a bid (every answer in the bidding counts), the trump, or a card.
    enum class Kind { Bid, Trump, Card };

    /// One strategy's samples in nanoseconds; cards by trick, index 0 for trick 1.
    struct Samples {
        std::vector<std::int64_t> bids, trumps;
        std::array<std::vector<std::int64_t>, 13> cards;
    };

    /// The sum-up of some samples, in milliseconds.
    struct Summary {
        std::size_t count = 0;
        double p50 = 0, p95 = 0, max = 0;
    };

    /// Adds one decision of `strategy`; `trick` (1 to 13) counts for cards only.
    void Add(const std::string& strategy, Kind kind, int trick, std::int64_t nanoseconds);
    /// Adds every sample of `other`.
    void Merge(const DecisionTimes& other);

    const std::map<std::string, Samples>& byStrategy() const { return byStrategy_; }

    /// The nearest-rank percentiles of the samples (all zero for none).
    static Summary Summarise(std::vector<std::int64_t> samples);
    /// Every card sample of a strategy, whatever the trick.
    static std::vector<std::int64_t> AllCards(const Samples& samples);

private:
    std::map<std::string, Samples> byStrategy_;
};
