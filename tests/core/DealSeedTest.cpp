// The deals' seeds: each shuffle takes 64 bits of the system's entropy, so deals no longer repeat
// within a thousand or so rounds; a given seed still deals the same cards (the seeds below 2^32
// exactly as the generator always seeded); a deal's number names its seed and back; and a
// replayed deal hands every seat the cards it held, while the dealer has moved on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <set>

#include "core/CardDeck.h"
#include "core/DealNumber.h"
#include "core/Seat.h"
#include "platform/Random.h"

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

class DealSeedTest : public ::testing::Test {
protected:
    ~DealSeedTest() override {
        CardDeck::SetSeedSource({});
        CardDeck::SetDealSource({});
    }
};

TEST(WideSeed, BelowTwoToTheThirtyTwoItIsTheStandardStreamAndTheHighHalfCounts) {
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{417}, std::uint64_t{0xffffffffu}}) {
        MersenneTwister wide, narrow;
        wide.SeedWide(seed);
        std::mt19937 standard(static_cast<std::uint32_t>(seed));
        for (int d = 0; d < 1300; ++d) ASSERT_EQ(wide(), standard()) << seed << " draw " << d;
    }
    // Seeds that differ only in the high half, or only in the low, each give their own stream.
    const std::uint64_t seeds[] = {417, (1ull << 32) | 417, (2ull << 32) | 417, (kMax << 32) | 417, kMax, kMax - 1};
    std::set<std::vector<std::uint32_t>> streams;
    for (std::uint64_t seed : seeds) {
        MersenneTwister g;
        g.SeedWide(seed);
        std::vector<std::uint32_t> first;
        for (int d = 0; d < 8; ++d) first.push_back(g());
        streams.insert(first);
    }
    EXPECT_EQ(streams.size(), std::size(seeds));
}

TEST_F(DealSeedTest, TheSystemsSeedsDealFarMoreThanAThousandDeals) {
    // Dealt as the game deals, one deck for every round: with the millisecond of the clock as the
    // seed, at most 1000 of these could differ.
    CardDeck deck;
    std::set<CardList> deals;
    std::set<std::uint64_t> seeds;
    for (int round = 0; round < 3000; ++round) {
        deck.ShuffleDeck();
        ASSERT_TRUE(deck.seed().has_value());
        seeds.insert(*deck.seed());
        deals.insert(deck.shuffledDeck);
    }
    EXPECT_GT(deals.size(), 2990u);
    EXPECT_GT(seeds.size(), 2990u);
    EXPECT_NE(*seeds.rbegin() >> 40, 0u) << "the seeds use the high bits";
}

TEST_F(DealSeedTest, AGivenSeedDealsTheSameCardsEveryTime) {
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{999}, std::uint64_t{1} << 32,
                               std::uint64_t{0x9e3779b97f4a7c15ull}, kMax}) {
        SCOPED_TRACE(seed);
        CardDeck::SetSeedSource([seed] { return seed; });
        CardDeck first, second;
        first.ShuffleDeck();
        Random::Int(0, 51);  // whatever was drawn between two shuffles
        second.ShuffleDeck();
        EXPECT_EQ(first.shuffledDeck, second.shuffledDeck);
        EXPECT_EQ(first.shuffledDeck, CardDeck::DealOf(seed));
        EXPECT_EQ(first.seed(), seed);
        EXPECT_EQ(CardDeck::LastSeed(), seed);
        EXPECT_FALSE(first.replayed());
    }
    // Seeds of one low half and different high halves deal different cards.
    EXPECT_NE(CardDeck::DealOf(417), CardDeck::DealOf((std::uint64_t{1} << 32) | 417));
}

TEST(DealNumberText, EveryNumberIsShortAndNamesItsSeed) {
    std::mt19937_64 some(7);
    std::vector<std::uint64_t> seeds = {0, 1, 31, 32, 417, 0xffffffffull, 1ull << 32, 1ull << 63, kMax};
    for (int i = 0; i < 200; ++i) seeds.push_back(some());
    for (std::uint64_t seed : seeds) {
        const std::string text = DealNumber::Text(seed);
        ASSERT_LE(text.size(), 13u) << text;
        ASSERT_EQ(DealNumber::Seed(text), seed) << text;
    }
    EXPECT_EQ(DealNumber::Text(0), "0");
    EXPECT_EQ(DealNumber::Text(417), "D1");
    EXPECT_EQ(DealNumber::Text(kMax), "FZZZZZZZZZZZZ");
    // number -> seed -> the same deal
    const std::uint64_t seed = 0x0123456789abcdefull;
    EXPECT_EQ(CardDeck::DealOf(*DealNumber::Seed(DealNumber::Text(seed))), CardDeck::DealOf(seed));
}

TEST(DealNumberText, ReadsWhatAPersonCopiesAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> seed;
    };
    const Case cases[] = {
        {"d1", 417},           {"D1", 417},     {"0D1", 417},   {"O", 0},           {"i", 1},
        {"L", 1},              {"Z", 31},       {"10", 32},     {"FZZZZZZZZZZZZ", kMax},
        {"", std::nullopt},    {"U", std::nullopt},  {"D-1", std::nullopt}, {"D 1", std::nullopt},
        {"G000000000000", std::nullopt},      // past 64 bits
        {"00000000000001", std::nullopt},     // 14 characters
        {"\xd9\xa1", std::nullopt},           // an Eastern digit
    };
    for (const Case& c : cases) EXPECT_EQ(DealNumber::Seed(c.text), c.seed) << '"' << c.text << '"';
}

struct DealtSeat : Seat {
    using Seat::Seat;
    CardList received;
    void SetHand(const CardList& cards) override { received = cards; }
    void Bid(int, bool) override {}
    void PickTarneeb() override {}
    void Play(CardSigns, int) override {}
    void RemoveAllListners() override {}
};

TEST_F(DealSeedTest, AReplayedDealGivesEverySeatItsHandWhateverTheDealer) {
    std::uint64_t next = 5000;
    CardDeck::SetSeedSource([&next] { return next++; });
    for (int moved = 0; moved < 4; ++moved) {
        SCOPED_TRACE(moved);
        DealtSeat seats[4] = {DealtSeat(0), DealtSeat(1), DealtSeat(2), DealtSeat(3)};
        auto deal = [&](CardDeck& deck, int dealer) {
            deck.ShuffleDeck();
            deck.DistributeCards(seats[(dealer + 1) % 4], seats[(dealer + 2) % 4], seats[(dealer + 3) % 4], seats[dealer]);
        };
        CardDeck deck;
        deal(deck, 0);
        const std::uint64_t seed = *deck.seed();
        CardList held[4];
        for (int s = 0; s < 4; ++s) held[s] = seats[s].received;

        CardDeck::ReplayNext(seed);
        deal(deck, moved);  // the dealer has passed on `moved` seats since
        EXPECT_TRUE(deck.replayed());
        EXPECT_TRUE(CardDeck::LastReplayed());
        EXPECT_EQ(deck.seed(), seed);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(seats[s].received, held[s]) << "seat " << s;

        // Once more: still the same hands; then the next round is a new deal again.
        CardDeck::ReplayNext(seed);
        deal(deck, (moved + 1) % 4);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(seats[s].received, held[s]) << "seat " << s << ", twice";
        deal(deck, (moved + 2) % 4);
        EXPECT_FALSE(deck.replayed());
        EXPECT_NE(deck.seed(), seed);
    }
}

TEST_F(DealSeedTest, AGivenDealHasNoNumberAndDropsAReplay) {
    CardDeck deck;
    deck.ShuffleDeck();
    const std::uint64_t seed = *deck.seed();
    const CardList given = CardDeck::DealOf(seed + 1);
    CardDeck::SetDealSource([given] { return std::optional<CardList>(given); });
    CardDeck::ReplayNext(seed);
    deck.ShuffleDeck();
    EXPECT_EQ(deck.shuffledDeck, given);
    EXPECT_FALSE(deck.seed().has_value());
    EXPECT_FALSE(CardDeck::LastSeed().has_value());
    EXPECT_FALSE(deck.replayed());
    CardDeck::SetDealSource({});
    deck.ShuffleDeck();
    EXPECT_FALSE(deck.replayed()) << "the request went with the given deal";
}

}  // namespace
