// Expert's thinking, one core: the time of one card decision by trick number (the seat on lead,
// Expert's own world counts), and the double-dummy solver's time for one sampled world with
// every legal card scored at 52, 36 and 20 cards. Each iteration takes the next of a fixed set
// of seeded deals, and every deal is taken as often, so a figure is a mean over those deals.
// The strength that the worlds buy is not a time: scripts/expert-curve.sh measures it with
// duplicate boards.
#include <benchmark/benchmark.h>

#include <random>

#include "ai/ExpertMind.h"
#include "core/Cards.h"

namespace {

constexpr int kDeals = 24;

/// A seeded deal played for `sets` completed sets with spades as trump (seat 0 won the bidding
/// with 8), each seat following with its lowest card of the suit led, else its lowest card; what
/// the seat on lead of the next set then knows.
ExpertKnowledge PositionAfter(std::uint32_t seed, int sets) {
    std::mt19937 g(seed);
    std::vector<DoubleDummy::Card> deck;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) deck.push_back({static_cast<CardSigns>(suit), rank});
    for (int i = 51; i > 0; --i) std::swap(deck[static_cast<std::size_t>(i)], deck[g() % static_cast<unsigned>(i + 1)]);
    World hands{};
    for (int i = 0; i < 52; ++i) {
        const DoubleDummy::Card& c = deck[static_cast<std::size_t>(i)];
        auto& suit = hands[static_cast<std::size_t>(i / 13)][static_cast<std::size_t>(c.suit)];
        suit = static_cast<DoubleDummy::Holding>(suit | (1u << c.rank));
    }

    ExpertKnowledge k;
    k.trump = CardSigns::Spades;
    k.declarer = 0;
    k.bids = {8, 0, 0, 0};
    int leader = 0;
    auto lowest = [&](int seat, int onlySuit) {
        DoubleDummy::Card best;
        for (int suit = 0; suit < 4; ++suit) {
            if (onlySuit >= 0 && suit != onlySuit) continue;
            for (int rank = 2; rank <= 14; ++rank)
                if ((hands[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)] & (1u << rank)) &&
                    (best.rank == 0 || rank < best.rank)) {
                    best = {static_cast<CardSigns>(suit), rank};
                    break;
                }
        }
        return best;
    };
    for (int set = 0; set < sets; ++set) {
        Cards::PlayedCard played[4];
        for (int i = 0; i < 4; ++i) {
            const int seat = (leader + i) % 4;
            const int led =
                i == 0 ? -1 : static_cast<int>(k.completed[k.completed.size() - static_cast<std::size_t>(i)].card.suit);
            const bool follows = led >= 0 && hands[static_cast<std::size_t>(seat)][static_cast<std::size_t>(led)] != 0;
            const DoubleDummy::Card card = lowest(seat, follows ? led : -1);
            auto& suit = hands[static_cast<std::size_t>(seat)][static_cast<std::size_t>(card.suit)];
            suit = static_cast<DoubleDummy::Holding>(suit & ~(1u << card.rank));
            k.completed.push_back({seat, card});
            played[i] = {card.suit, card.rank};
        }
        leader = (leader + static_cast<int>(Cards::WinnerOfSet(played, 4, k.trump))) % 4;
    }
    k.seat = k.leader = leader;
    k.own = hands[static_cast<std::size_t>(leader)];
    return k;
}

/// Expert's card decision on lead at trick state.range(0), with its own world counts.
void BM_ExpertCardByTrick(benchmark::State& state) {
    const int trick = static_cast<int>(state.range(0));
    std::vector<ExpertKnowledge> positions;
    for (int d = 0; d < kDeals; ++d)
        positions.push_back(PositionAfter(static_cast<std::uint32_t>(1000 + d), trick - 1));
    const ExpertSettings settings;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExpertMind::ChooseCard(positions[next], settings));
        next = (next + 1) % positions.size();
    }
    state.counters["worlds"] = settings.WorldsForCard(52 - 4 * (trick - 1));
}
BENCHMARK(BM_ExpertCardByTrick)->DenseRange(1, 13)->Iterations(kDeals)->Unit(benchmark::kMillisecond);

/// One sampled world solved with every legal card scored, at state.range(0) cards in the hands.
void BM_SolveOneWorld(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    std::vector<ExpertKnowledge> positions;
    for (int d = 0; d < kDeals; ++d)
        positions.push_back(PositionAfter(static_cast<std::uint32_t>(2000 + d), (52 - cards) / 4));
    std::uint64_t seed = 1;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto scores = ExpertMind::SolveOneWorld(positions[next], seed++);
        if (scores.empty()) state.SkipWithError("a position had no world");
        benchmark::DoNotOptimize(scores.data());
        next = (next + 1) % positions.size();
    }
}
BENCHMARK(BM_SolveOneWorld)->Arg(52)->Arg(36)->Arg(20)->Iterations(4 * kDeals)->Unit(benchmark::kMillisecond);

}  // namespace
