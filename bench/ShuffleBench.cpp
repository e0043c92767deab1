// The round's shuffle and deal: CardDeck::ShuffleDeck (seeding the shared generator with the
// round's seed and drawing the 52 positions), and the deal of its 13-card parts to four seats
// that keep their cards as the game's seats do. The seed walks through the values 0 to 999.
#include <benchmark/benchmark.h>

#include "core/CardDeck.h"
#include "core/Seat.h"

namespace {

/// A seat that keeps its cards, sorted, as every seat of the game does, and does nothing else.
class KeepingSeat : public Seat {
public:
    explicit KeepingSeat(int number) : Seat(number) {}
    void SetHand(const CardList& cards) override { TakeCards(cards); }
    void Bid(int, bool) override {}
    void PickTarneeb() override {}
    void Play(CardSigns, int) override {}
    void RemoveAllListners() override {}
};

void BM_Shuffle(benchmark::State& state) {
    int ms = 0;
    CardDeck::SetSeedSource([&ms] { return ms; });
    CardDeck deck;
    for (auto _ : state) {
        ms = (ms + 7) % 1000;
        deck.ShuffleDeck();
        benchmark::DoNotOptimize(deck.shuffledDeck.data());
    }
    CardDeck::SetSeedSource({});
}
BENCHMARK(BM_Shuffle);

void BM_ShuffleAndDeal(benchmark::State& state) {
    int ms = 0;
    CardDeck::SetSeedSource([&ms] { return ms; });
    CardDeck deck;
    KeepingSeat s1(1), s2(2), s3(3), s0(0);
    for (auto _ : state) {
        ms = (ms + 7) % 1000;
        deck.ShuffleDeck();
        deck.DistributeCards(s1, s2, s3, s0);
        benchmark::DoNotOptimize(s0.Hand().data());
    }
    CardDeck::SetSeedSource({});
}
BENCHMARK(BM_ShuffleAndDeal);

}  // namespace
