// The shuffle deals exactly what the straightforward shuffle deals: a Mersenne Twister seeded
// with the round's seed (here 0 to 999, the seeds of every tournament and of the deals dealt
// before the seeds came from the system), positions drawn by rejection sampling, cards erased
// from a list of strings. Both the generator's stream and the deals are compared with that reference, written
// out here with the standard library, and so is what the table and the strategies draw after.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "core/CardDeck.h"
#include "platform/Random.h"

namespace {

/// The unbiased range mapping of the game's generator, over the standard engine.
int ReferenceInt(std::mt19937& g, int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    const std::uint64_t limit = 0x100000000ull - 0x100000000ull % span;
    std::uint64_t draw;
    do {
        draw = g();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

/// The shuffle as first written: seed, then 52 times draw a position and erase that card.
CardList ReferenceShuffle(std::mt19937& g, int millisecond, CardList deck) {
    g.seed(static_cast<std::uint32_t>(millisecond));
    CardList shuffled;
    while (!deck.empty()) {
        const int at = ReferenceInt(g, 0, static_cast<int>(deck.size()) - 1);
        shuffled.push_back(deck[static_cast<std::size_t>(at)]);
        deck.erase(deck.begin() + at);
    }
    return shuffled;
}

CardList OrderedDeck() {
    CardList deck;
    for (const char* suit : {"h", "d", "c", "s"})
        for (int rank = 2; rank <= 14; ++rank) deck.push_back(suit + std::to_string(rank));
    return deck;
}

TEST(ShuffleGenerator, GivesTheStandardMersenneTwistersNumbersAfterEverySeeding) {
    // Each seeding follows draws of the one before, some within the first 624 words, some past
    // them, so that nothing of an earlier seeding may show through.
    struct Case {
        std::uint32_t seed;
        int draws;
    };
    MersenneTwister lazy(77u);
    for (int i = 0; i < 5; ++i) lazy();
    for (const Case& c : {Case{0u, 52}, Case{417u, 700}, Case{999u, 3}, Case{5489u, 1300}, Case{1u, 227},
                          Case{0x7fffffffu, 228}, Case{0xffffffffu, 624}, Case{123456789u, 625}, Case{42u, 2000}}) {
        SCOPED_TRACE(c.seed);
        lazy.Seed(c.seed);
        std::mt19937 standard(c.seed);
        for (int d = 0; d < c.draws; ++d) ASSERT_EQ(lazy(), standard()) << "draw " << d;
    }
}

TEST(ShuffleGenerator, RangesMapAsTheReferenceDoes) {
    // Small spans, spans that reject often (just over 2^31) and the whole range of int.
    const std::pair<int, int> ranges[] = {{0, 0},        {0, 1},       {0, 51},      {3, 5},
                                          {-7, 7},       {5, 2},       {0, 1 << 30}, {INT_MIN, 0},
                                          {-1, INT_MAX}, {INT_MIN, INT_MAX}};
    Random::InitState(2024);
    std::mt19937 g(2024u);
    for (int round = 0; round < 300; ++round)
        for (const auto& [lo, hi] : ranges) {
            SCOPED_TRACE(std::to_string(lo) + ".." + std::to_string(hi));
            ASSERT_EQ(Random::Int(lo, hi), ReferenceInt(g, lo, hi)) << "round " << round;
        }
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Value(), static_cast<float>(g() >> 8) / 16777216.0f);
}

class ShuffleTest : public ::testing::Test {
protected:
    ~ShuffleTest() override { CardDeck::SetSeedSource({}); }
};

TEST_F(ShuffleTest, EveryMillisecondDealsAsTheReferenceAndTheStreamGoesOnTheSame) {
    // One deck for all 1000 seeds, as a game keeps one for all its rounds.
    CardDeck deck;
    std::mt19937 g;
    for (int ms = 0; ms < 1000; ++ms) {
        SCOPED_TRACE(ms);
        CardDeck::SetSeedSource([ms] { return ms; });
        deck.ShuffleDeck();
        ASSERT_EQ(deck.shuffledDeck, ReferenceShuffle(g, ms, OrderedDeck()));
        ASSERT_EQ(deck.deck, OrderedDeck());
        // What the table and the strategies draw next comes from the same place in the stream.
        for (int i = 0; i < 8; ++i) ASSERT_EQ(Random::Int(0, 3), ReferenceInt(g, 0, 3));
    }
}

TEST_F(ShuffleTest, TheCardsLeftInTheDeckAreDrawnInTheirOwnOrder) {
    // Whatever the deck holds when it shuffles, positions count among the cards left, in order.
    CardList reversed = OrderedDeck();
    std::reverse(reversed.begin(), reversed.end());
    CardList doubled = OrderedDeck();
    doubled.insert(doubled.end(), reversed.begin(), reversed.end());
    const CardList decks[] = {reversed, {"s14", "h2", "c10"}, {"d7"}, {}, doubled};
    std::mt19937 g;
    for (const CardList& start : decks) {
        SCOPED_TRACE(start.size());
        CardDeck::SetSeedSource([] { return 613; });
        CardDeck deck;
        deck.deck = start;
        deck.ShuffleDeck();
        EXPECT_EQ(deck.shuffledDeck, ReferenceShuffle(g, 613, start));
        EXPECT_EQ(deck.deck, OrderedDeck());
    }
}

}  // namespace
