// The Hard strategy: the lead, the second seat, the shared third and fourth seat rule, the
// standard discard, and the bidding ladder.
#include "ai/AIAgentHard.h"

#include "AgentTable.h"
#include "flow/GameMind.h"

#include <gtest/gtest.h>

namespace {

// An s card in any hand below is a trump: Lead sets spades as the trump suit directly, and the
// seat tests pass S to LaterSet.
constexpr CardSigns S = CardSigns::Spades;

using HardPlay = AgentTable<AIAgentHard>;

// The last argument of PickCard picks the seat's rule. With three cards down the 10 is the card to
// beat: the queen and the ace both do, and the queen is the cheaper. Counts of 4 and 7 must land
// in the same rule rather than fall through.
TEST_F(HardPlay, DispatchesOnTheCardsOnTheTable) {
    LaterSet(S);
    // The right opponent led the 9 of hearts, the partner played the 5 and the left the 10.
    Deal({"h14", "h12", "h3"}, {"h5"}, {"h9"}, {"h10"});
    // OnTable takes the cards in playing order and returns the led suit, here hearts from the h9.
    const CardSigns led = OnTable({"h9", "h5", "h10"});
    // Fourth seat: the cheapest winner. Above three cards too.
    EXPECT_EQ(agent.PickCard(Me().Hand(), led, 3), "h12");
    EXPECT_EQ(agent.PickCard(Me().Hand(), led, 4), "h12");
    EXPECT_EQ(agent.PickCard(Me().Hand(), led, 7), "h12");
}

// The hand is that of the test above and the card to beat is again the 10, but the answer moves
// from the queen to the ace because one card is down instead of three. If only this test fails,
// look at the second seat's rule or at its dispatch.
TEST_F(HardPlay, SecondSeatAndFourthSeatDifferOnTheSameCards) {
    LaterSet(S);
    Deal({"h14", "h12", "h3"}, {}, {}, {"h10"});
    const CardSigns led = OnTable({"h10"});
    // Second seat: its top heart is the highest still out, so it plays it.
    EXPECT_EQ(agent.PickCard(Me().Hand(), led, 1), "h14");
    // The direct call must agree with PickCard, which shows that a count of 1 leads to
    // SecondToThrow.
    EXPECT_EQ(agent.SecondToThrow(led, 1), "h14");
}

// Several rows give the left opponent an ace to switch off an earlier choice: with h14 still out,
// the h13 is no top card, so the lead moves on to the d14 or the c14. In the last two rows the
// answer is c9 although h4 is lower, so "lowest" does not mean lowest rank across the hand: the
// card comes from the shortest side suit.
TEST_F(HardPlay, Lead) {
    struct Case {
        const char* what;
        CardList mine, partners, lefts;
        // Goes into AIAgent::thrownSoFar; a card that is neither here nor in the hand still counts
        // as out against this seat.
        CardList played;
        CardSigns partnersPrevious;
        // True leaves previousPlayingSign as the reset left it; false sets it to spades, and only
        // then can the partner's previous suit be read as a signal.
        bool firstSet;
        const char* expected;
    };
    const Case cases[] = {
        {"draws trumps with the top trump",
         {"s14", "s9", "s5", "s2", "h5", "d3"},
         {},
         {},
         {},
         CardSigns::NoSign,
         true,
         "s14"},
        {"cashes a top diamond before a top club",
         {"s5", "h13", "d14", "d3", "c14", "c2"},
         {},
         {"h14"},
         {},
         CardSigns::NoSign,
         true,
         "d14"},
        {"a top card of a single-card suit counts too",
         {"s5", "h13", "c14", "d9", "d8"},
         {},
         {"h14"},
         {},
         CardSigns::NoSign,
         true,
         "c14"},
        {"answers the partner's signal with its lowest",
         {"s3", "h10", "h4", "c9"},
         {},
         {"h14", "c14"},
         {"h2", "h3", "h5", "h6"},
         CardSigns::Hearts,
         false,
         "h4"},
        {"a signalled suit it does not hold: the lowest card possible",
         {"s3", "h10", "h4", "c9"},
         {},
         {"h14", "c14"},
         {"d2", "d3", "d4", "d5"},
         CardSigns::Diamonds,
         false,
         "c9"},
        {"a trump signal is no signal",
         {"s3", "h10", "h4", "c9"},
         {},
         {"h14", "c14", "s14"},
         {},
         CardSigns::Spades,
         false,
         "c9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The trump suit, the previous suit and the thrown cards are static, so without this a row
        // would inherit them from the row before.
        ResetStaticState();
        GameMind::currentTarneebSign = S;
        if (!c.firstSet)
            GameMind::previousPlayingSign = S;
        AIAgent::thrownSoFar = c.played;
        // Deal takes this seat, the partner, the right opponent and the left one, in that order;
        // the empty third hand is the right opponent's.
        Deal(c.mine, c.partners, {}, c.lefts);
        Partner().SetPrevious(c.partnersPrevious);
        EXPECT_EQ(agent.PickCard(Me().Hand(), CardSigns::NoSign, 0), c.expected);
    }
}

struct SeatCase {
    const char* what;
    CardList mine;
    // The first card fixes the led suit, and in the third and fourth seat test the length also
    // gives the number of cards thrown.
    std::initializer_list<std::string> table;  // from the leader, in playing order
    CardList partners;                         // the partner's hand (what it still holds)
    const char* expected;
};

// Holding the highest card of the suit still out overrides thrift: from h14 h9 h3 over the h5 the
// ace is played, though the 9 would win. From h13 h9 h3 the king is not the top card, so the
// cheapest winner, the 9, goes instead.
TEST_F(HardPlay, SecondSeat) {
    const SeatCase cases[] = {
        {"trump led, no trumps: controlled side suit, lowest",
         {"h14", "h2", "d5"},
         {"s10"},
         {},
         "h2"},
        {"trump led, no trumps, nothing controlled: lowest possible",
         {"h13", "h2", "d5"},
         {"s10"},
         {},
         "d5"},
        {"trump led, holding the top trump", {"s14", "s3", "h4"}, {"s10"}, {}, "s14"},
        {"trump led, the cheapest trump that wins", {"s13", "s12", "s3"}, {"s11"}, {}, "s12"},
        {"trump led, no trump wins: the lowest", {"s13", "s12", "s3"}, {"s14"}, {}, "s3"},
        {"side suit led, holding its top card", {"h14", "h9", "h3"}, {"h5"}, {}, "h14"},
        {"side suit led, the cheapest card that wins", {"h13", "h9", "h3"}, {"h5"}, {}, "h9"},
        {"side suit led, none wins: the lowest", {"h10", "h9", "h3"}, {"h12"}, {}, "h3"},
        {"void: trumps at once with the lowest, whatever the partner holds",
         {"s9", "s4", "d5"},
         {"h5"},
         {"h14"},
         "s4"},
        {"void without trumps: the standard discard", {"d13", "d2", "c5"}, {"h5"}, {}, "c5"},
    };
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows run on one fixture, so the static state and each seat's round state are cleared
        // before the row's trump, hands and table are set up.
        ResetStaticState();
        for (TestSeat& seat : seats)
            seat.ResetRound();
        LaterSet(S);
        Deal(c.mine, c.partners);
        const CardSigns led = OnTable(c.table);
        EXPECT_EQ(agent.PickCard(Me().Hand(), led, 1), c.expected);
    }
}

// Which card is the partner's depends on the count: the first of two, the second of three. That
// decides whether the seat saves its cards or fights. Unlike the second seat, a void hand keeps
// its trumps while the partner is winning. Overtrumping is thrifty as well: against the s11 the s3
// loses, and the s12 is spent before the s13.
TEST_F(HardPlay, ThirdAndFourthSeat) {
    const SeatCase cases[] = {
        // Two cards: the partner led, the left opponent followed.
        {"the partner is winning: the lowest of the led suit",
         {"h13", "h5"},
         {"h14", "h3"},
         {},
         "h5"},
        {"the partner is winning, void: discards, never trumps",
         {"s14", "s2", "c7", "c2", "d9"},
         {"h14", "h3"},
         {},
         "d9"},
        {"the partner is winning, void: a controlled suit's lowest",
         {"s14", "s2", "c14", "c2", "d9"},
         {"h14", "h3"},
         {},
         "c2"},
        {"trump led: the cheapest winning trump, not the top trump",
         {"s14", "s12", "s3"},
         {"s2", "s10"},
         {},
         "s12"},
        {"trump led, no trump wins: the lowest trump",
         {"s11", "s3", "h4"},
         {"s2", "s13"},
         {},
         "s3"},
        {"trump led, no trumps: the standard discard", {"h9", "d4", "d3"}, {"s2", "s13"}, {}, "h9"},
        {"side suit led, an opponent wins: the cheapest winner",
         {"h14", "h12", "h3"},
         {"h5", "h9"},
         {},
         "h12"},
        {"side suit led, nothing wins: the lowest", {"h8", "h7", "h3"}, {"h5", "h9"}, {}, "h3"},
        // Three cards: the right opponent led, then the partner, then the left opponent.
        {"an opponent trumped: the lowest of the led suit",
         {"h13", "h12", "h3"},
         {"h5", "h9", "s2"},
         {},
         "h3"},
        {"void, an opponent winning with a side card: the lowest trump",
         {"s13", "s3", "d4"},
         {"h5", "h2", "h9"},
         {},
         "s3"},
        {"void, an opponent trumped: overtrumps cheaply",
         {"s13", "s12", "s3", "d4"},
         {"h5", "h2", "s11"},
         {},
         "s12"},
        {"void, cannot overtrump: the standard discard, not a trump",
         {"s12", "s3", "d4", "d5"},
         {"h5", "h2", "s13"},
         {},
         "d4"},
        {"void, no trumps: the standard discard",
         {"d14", "d2", "c5"},
         {"h5", "h2", "h9"},
         {},
         "d2"},
    };
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        for (TestSeat& seat : seats)
            seat.ResetRound();
        LaterSet(S);
        Deal(c.mine, c.partners);
        const CardSigns led = OnTable(c.table);
        // Two cards make this the third seat and three the fourth, so the table alone selects the
        // rule that PickCard uses.
        const int thrown = static_cast<int>(c.table.size());
        EXPECT_EQ(agent.PickCard(Me().Hand(), led, thrown), c.expected);
        // The third and fourth seats share one rule.
        EXPECT_EQ(agent.ThirdToThrow(led, thrown), agent.FourthToThrow(led, thrown));
    }
}

// A result of 0 is a pass. From 15 to 29 points each bracket has a normal bid and, for its top two
// point values, one step more over an opponent's bid: 28 points over a standing 10 give 11, but 0
// when that 10 is the partner's.
TEST(HardBid, Ladder) {
    struct Case {
        int points;
        int highestBid;
        // The standing bid counts as the partner's when this equals highestBid.
        int partnersBid;
        // False does not force a bid: 11 points over a 7 still give 0.
        bool canPass;
        int expected;
    };
    const Case cases[] = {
        // 37 or more: 13, even over a standing 13.
        {37, 13, 13, true, 13},
        {40, 0, 0, false, 13},
        // 30 to 36: 11 up to a standing 9 that is not the partner's.
        {32, 0, 0, true, 11},
        {32, 8, 0, true, 11},
        {32, 0, 0, false, 11},
        {32, 9, 0, true, 11},
        {32, 9, 9, true, 0},
        {32, 10, 0, true, 0},
        {30, 7, 7, true, 0},
        // 25 to 29: 10 up to 9 (partner's or not), 11 over an opponent's 10 with 28 or 29.
        {26, 9, 9, true, 10},
        {28, 10, 0, true, 11},
        {27, 10, 0, true, 0},
        {28, 10, 10, true, 0},
        {29, 11, 0, true, 0},
        // 20 to 24: 9 up to 8, 10 over an opponent's 9 with 23 or 24.
        {21, 8, 8, true, 9},
        {23, 9, 0, true, 10},
        {22, 9, 0, true, 0},
        {23, 9, 9, true, 0},
        {24, 10, 0, true, 0},
        // 15 to 19: 8 up to 7, 9 over an opponent's 8 with 18 or 19.
        {16, 7, 7, true, 8},
        {18, 8, 0, true, 9},
        {17, 8, 0, true, 0},
        {18, 8, 8, true, 0},
        // 12 to 14: 8 up to 7.
        {13, 7, 0, true, 8},
        {12, 0, 0, false, 8},
        {14, 8, 0, true, 0},
        // 11 or less: opens 7 whatever its points; 8 over an opponent's 7 with 10 or 11.
        {5, 0, 0, true, 7},
        {5, 0, 0, false, 7},
        {5, 7, 0, true, 0},
        {11, 6, 0, false, 7},
        {11, 7, 0, false, 0},
        {10, 7, 0, true, 8},
        {10, 7, 7, true, 0},
        {9, 7, 0, true, 0},
        {11, 8, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " points over " << c.highestBid
                                          << " (partner's bid " << c.partnersBid << ")");
        TestSeat partner(3);
        partner.SetBid(c.partnersBid);
        AIAgentHard agent;
        // Only the partner's seat is supplied, so the bids tested here have to come from its bid
        // and the points, without the other three seats.
        agent.SetPlayers(nullptr, &partner, nullptr, nullptr);
        // Set directly, so no hand has to be dealt to reach a given total.
        agent.overallHCP = c.points;
        EXPECT_EQ(agent.MakeBid(c.highestBid, c.canPass), c.expected);
    }
}

}  // namespace
