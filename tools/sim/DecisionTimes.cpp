/*
 * Keeps decision times in nanoseconds per strategy and turns a list of them into millisecond
 * figures. Add and Merge fill the same map, creating a strategy's entry on first use. Figures are
 * worked out only on request, from a copy, so sorting leaves the stored samples in order.
 */
#include "DecisionTimes.h"

#include <algorithm>
#include <cmath>

void DecisionTimes::Add(const std::string& strategy, Kind kind, int trick, std::int64_t nanoseconds) {
    Samples& s = byStrategy_[strategy];
    switch (kind) {
        case Kind::Bid: s.bids.push_back(nanoseconds); break;
        case Kind::Trump: s.trumps.push_back(nanoseconds); break;
        // The clamp keeps the index within the 13 lists: trick 0 counts as trick 1, trick 20 as
        // trick 13.
        case Kind::Card: s.cards[static_cast<std::size_t>(std::clamp(trick, 1, 13) - 1)].push_back(nanoseconds); break;
    }
}

void DecisionTimes::Merge(const DecisionTimes& other) {
    auto append = [](std::vector<std::int64_t>& to, const std::vector<std::int64_t>& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    for (const auto& [name, theirs] : other.byStrategy_) {
        Samples& mine = byStrategy_[name];
        append(mine.bids, theirs.bids);
        append(mine.trumps, theirs.trumps);
        for (std::size_t t = 0; t < mine.cards.size(); ++t) append(mine.cards[t], theirs.cards[t]);
    }
}

DecisionTimes::Summary DecisionTimes::Summarise(std::vector<std::int64_t> samples) {
    Summary s;
    s.count = samples.size();
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    // Nearest rank: the smallest sample with at least p of the samples at or below it.
    auto rank = [&](double p) {
        // For 10 samples, p = 0.95 gives ceil(9.5) = 10, hence index 9; p = 0.50 gives index 4.
        const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(samples.size())));
        return static_cast<double>(samples[std::clamp<std::size_t>(at, 1, samples.size()) - 1]) / 1e6;
    };
    s.p50 = rank(0.50);
    s.p95 = rank(0.95);
    s.max = static_cast<double>(samples.back()) / 1e6;
    return s;
}

std::vector<std::int64_t> DecisionTimes::AllCards(const Samples& samples) {
    std::vector<std::int64_t> all;
    for (const auto& trick : samples.cards) all.insert(all.end(), trick.begin(), trick.end());
    return all;
}
