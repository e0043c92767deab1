// Card strings, the deck (order, shuffle, deal) and hand sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/CardDeck.h"
#include "core/Seat.h"

namespace {

// Checks card strings as plain values, then the sorting of a hand, then a deck that is shuffled
// and dealt to four seats. The deck takes its seed or its whole deal from sources set on the
// class, so a test sets a source first, shuffles, and only then reads or deals the shuffled list.
// Those sources outlast a single deck, which is why they are put back afterwards.
TEST(CardStrings, ParseAndValidate) {
    struct Case {
        const char* card;
        CardSigns sign;
        int rank;
        bool valid;
    };
    // Sign and rank are read separately, and validity asks more than both: h07 gives Hearts and 7
    // yet is refused, and x5 keeps its rank of 5 without a sign.
    for (const Case& c : {Case{"h14", CardSigns::Hearts, 14, true}, Case{"c2", CardSigns::Clubs, 2, true},
                          Case{"s10", CardSigns::Spades, 10, true}, Case{"d11", CardSigns::Diamonds, 11, true},
                          Case{"x5", CardSigns::NoSign, 5, false}, Case{"h1", CardSigns::Hearts, 1, false},
                          Case{"h15", CardSigns::Hearts, 15, false}, Case{"h07", CardSigns::Hearts, 7, false},
                          Case{"H5", CardSigns::NoSign, 5, false}, Case{"h", CardSigns::Hearts, 0, false},
                          Case{"", CardSigns::NoSign, 0, false}, Case{"s1x", CardSigns::Spades, 0, false}}) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(Cards::SignOf(c.card), c.sign);
        EXPECT_EQ(Cards::RankOf(c.card), c.rank);
        EXPECT_EQ(Cards::IsValid(c.card), c.valid);
    }
    EXPECT_EQ(Cards::Make(CardSigns::Spades, 10), "s10");
    EXPECT_EQ(Cards::Make(CardSigns::NoSign, 10), "");
}

struct SortCase {
    CardList hand;
    CardList sorted, hearts, clubs, diamonds, spades;
};

// Cards of an unknown suit fall out of the hand: d5, z9, d13 sorts to d13, d5.
TEST(SortHand, OrdersHeartsClubsDiamondsSpadesEachHighestFirst) {
    for (const SortCase& c : {
             SortCase{{"s2", "h10", "c14", "h3", "d11", "h14"},
                      {"h14", "h10", "h3", "c14", "d11", "s2"}, {"h14", "h10", "h3"}, {"c14"}, {"d11"}, {"s2"}},
             SortCase{{"s9", "s10", "s2"}, {"s10", "s9", "s2"}, {}, {}, {}, {"s10", "s9", "s2"}},
             SortCase{{"d5", "z9", "d13"}, {"d13", "d5"}, {}, {}, {"d13", "d5"}, {}},
             SortCase{{}, {}, {}, {}, {}, {}},
         }) {
        // The suit lists start with a stale entry to prove that sorting replaces their contents.
        // Diamonds come before clubs in the arguments, although clubs come first in the sorted
        // hand.
        CardList hand = c.hand, h{"old"}, d{"old"}, cl{"old"}, s{"old"};
        Seat::SortHand(hand, h, d, cl, s);
        EXPECT_EQ(hand, c.sorted);
        EXPECT_EQ(h, c.hearts);
        EXPECT_EQ(cl, c.clubs);
        EXPECT_EQ(d, c.diamonds);
        EXPECT_EQ(s, c.spades);
    }
}

class DeckTest : public ::testing::Test {
protected:
    ~DeckTest() override { CardDeck::SetSeedSource({}); }
    static CardList OrderedDeck() { return CardDeck().deck; }
};

TEST_F(DeckTest, ANewDeckHoldsTheFiftyTwoCardsInItsFixedOrder) {
    const CardList deck = OrderedDeck();
    ASSERT_EQ(deck.size(), 52u);
    EXPECT_EQ(std::set<std::string>(deck.begin(), deck.end()).size(), 52u);
    EXPECT_EQ(deck.front(), "h2");
    // Diamonds start at 13 and clubs at 26, so here diamonds precede clubs, the reverse of a
    // sorted hand.
    EXPECT_EQ(deck[13], "d2");
    EXPECT_EQ(deck[26], "c2");
    EXPECT_EQ(deck.back(), "s14");
}

TEST_F(DeckTest, AShuffleHoldsEachCardOnceAndRestoresTheDeck) {
    CardDeck::SetSeedSource([] { return 417; });
    CardDeck deck;
    deck.ShuffleDeck();
    EXPECT_EQ(deck.deck, OrderedDeck());
    CardList shuffled = deck.shuffledDeck;
    EXPECT_NE(shuffled, OrderedDeck());
    // Sorting both lists compares their contents whatever the order; a lost or doubled card would
    // leave a difference.
    std::sort(shuffled.begin(), shuffled.end());
    CardList ordered = OrderedDeck();
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(shuffled, ordered);
    EXPECT_EQ(CardDeck::testDeck, &deck.shuffledDeck);
}

TEST_F(DeckTest, EqualMillisecondsGiveEqualDealsAndOthersDiffer) {
    // Each call builds its own deck, so equal deals can come only from the equal seed and not from
    // what an earlier shuffle left behind.
    auto dealAt = [](int ms) {
        CardDeck::SetSeedSource([ms] { return ms; });
        CardDeck deck;
        deck.ShuffleDeck();
        return deck.ShuffledDeck();
    };
    EXPECT_EQ(dealAt(123), dealAt(123));
    EXPECT_NE(dealAt(123), dealAt(124));
}

TEST_F(DeckTest, EveryCardCanEndUpAnywhere) {
    // Over the 1000 possible seeds, the ace of spades visits every position.
    std::set<std::size_t> positions;
    CardDeck deck;
    for (int ms = 0; ms < 1000; ++ms) {
        CardDeck::SetSeedSource([ms] { return ms; });
        // One deck serves all the seeds: a shuffle leaves the ordered deck restored, so each seed
        // starts from the same order.
        deck.ShuffleDeck();
        positions.insert(static_cast<std::size_t>(
            std::find(deck.shuffledDeck.begin(), deck.shuffledDeck.end(), "s14") - deck.shuffledDeck.begin()));
    }
    EXPECT_EQ(positions.size(), 52u);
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

TEST_F(DeckTest, DistributeCardsGivesFourDisjointThirteensByPosition) {
    CardDeck::SetSeedSource([] { return 5; });
    CardDeck deck;
    deck.ShuffleDeck();
    DealtSeat s1(1), s2(2), s3(3), s0(0);
    // The arguments are in dealing order: the hand of s1 starts at place 0 of the shuffled list
    // and that of s0, passed last, at 39.
    deck.DistributeCards(s1, s2, s3, s0);
    std::set<std::string> all;
    int p = 0;
    for (DealtSeat* s : {&s1, &s2, &s3, &s0}) {
        ASSERT_EQ(s->received.size(), 13u);
        EXPECT_EQ(s->received.front(), deck.shuffledDeck[static_cast<std::size_t>(13 * p)]);
        all.insert(s->received.begin(), s->received.end());
        ++p;
    }
    // Four hands of 13 make 52 different cards only if no two hands share one.
    EXPECT_EQ(all.size(), 52u);
}

TEST_F(DeckTest, ADealSourceReplacesTheShuffle) {
    CardList given = OrderedDeck();
    std::reverse(given.begin(), given.end());
    CardDeck::SetDealSource([given] { return std::optional<CardList>(given); });
    CardDeck deck;
    deck.ShuffleDeck();
    // Cleared here because the fixture's destructor resets only the seed source; left set, it
    // would decide the shuffles of later tests.
    CardDeck::SetDealSource({});
    EXPECT_EQ(deck.shuffledDeck, given);
    EXPECT_EQ(deck.deck, OrderedDeck());
}

}  // namespace
