// The card and trick queries: counts and cards of a seat's suits, whether a top card can still be
// beaten, the record of played cards, the own cards to play, and who is winning the set.
#include "ai/AIAgent.h"

#include "AgentTable.h"
#include "flow/GameMind.h"

#include <gtest/gtest.h>

namespace {

using OtherSeat = AgentTable<BaseOnlyAgent>;

// Lays out known hands and checks what the base agent reads from them: some queries take a seat
// and look at its cards, others use the agent's own hand, the record of played cards or the cards
// on the table. The trump lives in a static of GameMind and the record in a static of AIAgent, so
// a test sets them itself before it asks. Suits that are not held and NoSign are asked as well,
// and the answer is then a zero, false, an empty card name or NoSign.
TEST_F(OtherSeat, CountsTheCardsOfASuitAndItsTrumps) {
    Deal({"c2"}, {"h12", "h7", "h3", "d4"});
    EXPECT_EQ(agent.NumOfCardOfSuit(CardSigns::Hearts, &Partner()), 3);
    EXPECT_EQ(agent.NumOfCardOfSuit(CardSigns::Diamonds, &Partner()), 1);
    EXPECT_EQ(agent.NumOfCardOfSuit(CardSigns::Spades, &Partner()), 0);
    EXPECT_EQ(agent.NumOfCardOfSuit(CardSigns::NoSign, &Partner()), 0);

    // No trump named yet: no trumps anywhere.
    EXPECT_EQ(agent.NumOfTatneebs(&Partner()), 0);
    EXPECT_FALSE(agent.HasTarneeb(&Partner()));
    // The trump is read at the time of the call: the same hand goes from 0 trumps to 3 and back to
    // 0 as this value changes, with no new deal.
    GameMind::currentTarneebSign = CardSigns::Hearts;
    EXPECT_EQ(agent.NumOfTatneebs(&Partner()), 3);
    EXPECT_TRUE(agent.HasTarneeb(&Partner()));
    GameMind::currentTarneebSign = CardSigns::Spades;
    EXPECT_EQ(agent.NumOfTatneebs(&Partner()), 0);
    EXPECT_FALSE(agent.HasTarneeb(&Partner()));
}

// The comparison is strict. With the queen as best heart, 11 can be beaten but 12 cannot, since an
// equal number is not higher. A void suit and NoSign answer false even for the lowest number, 2.
TEST_F(OtherSeat, HasHigherOfSuitLooksForACardAboveTheWinningNumber) {
    Deal({"c2"}, {"h12", "h7", "h3"});
    struct Case {
        CardSigns sign;
        int winningNumber;
        bool expected;
    };
    const Case cases[] = {
        {CardSigns::Hearts, 2, true},   {CardSigns::Hearts, 11, true},
        {CardSigns::Hearts, 12, false}, {CardSigns::Hearts, 14, false},
        {CardSigns::Spades, 2, false},  {CardSigns::NoSign, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << Cards::SignName(c.sign) << " over " << c.winningNumber);
        EXPECT_EQ(agent.HasHigherOfSuit(&Partner(), c.sign, c.winningNumber), c.expected);
    }
}

// The seat's best card of the suit counts as the highest when each higher rank of that suit is in
// the record, in whatever order it was played. For h10 that means 11, 12, 13 and 14: with 14, 13,
// 12 and 9 played the jack is still missing, so the answer is false. A void suit has no best card
// and answers false.
TEST_F(OtherSeat, ATopCardIsTheHighestOnceEveryHigherCardIsInTheRecord) {
    struct Case {
        const char* what;
        CardList partnersHearts;
        CardList played;
        bool expected;
    };
    const Case cases[] = {
        {"an ace, nothing played", {"h14", "h2"}, {}, true},
        {"an ace, whatever is played", {"h14"}, {"h13", "h12", "d14"}, true},
        {"a king with the ace out", {"h13", "h5"}, {}, false},
        {"a king once the ace is played", {"h13"}, {"h14"}, true},
        {"another suit's ace does not count", {"h13"}, {"d14", "s14"}, false},
        {"a queen with only the ace played", {"h12"}, {"h14"}, false},
        {"a queen once ace and king are played", {"h12"}, {"h13", "c2", "h14"}, true},
        {"lower cards played do not help", {"h10"}, {"h14", "h13", "h12", "h9"}, false},
        {"a ten once all four honours are played", {"h10"}, {"h11", "h12", "h13", "h14"}, true},
        {"a void", {}, {"h14", "h13"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        Deal({"c2"}, c.partnersHearts);
        // Assigned after the reset and as a whole list, so a case sees its own played cards and
        // none from the case before.
        AIAgent::thrownSoFar = c.played;
        EXPECT_EQ(agent.IsHighestCardOfSuit(CardSigns::Hearts, &Partner()), c.expected);
    }
    EXPECT_FALSE(agent.IsHighestCardOfSuit(CardSigns::NoSign, &Partner()));
}

// A card on the table is not yet in the record, so the ace just led still counts as out and the
// king cannot be called the highest, although the ace can no longer be held back.
TEST_F(OtherSeat, AKingIsNotTheHighestWhileTheAceLiesOnTheTable) {
    Deal({"h13", "h4"}, {}, {}, {"h14", "c3"});
    OnTable({"h14"});
    EXPECT_FALSE(agent.IsHighestCardOfSuit(CardSigns::Hearts, &Me()));
}

using PlayedRecord = AgentTable<BaseOnlyAgent>;

// The record holds h2, h14 and h13, which makes three hearts; h4 on the table would make four and
// must stay out. Clubs work alike: c11 and c4 count, c5 does not.
TEST_F(PlayedRecord, CountsThePlayedCardsOfASuitButNotThoseOnTheTable) {
    Deal({"c2"}, {"h9", "c5"}, {}, {"h4"});
    Played({"h2", "h14", "d3", "s10", "c11", "s12", "h13", "c4"});
    OnTable({"c5", "h4"});
    EXPECT_EQ(agent.NumOfCardsThrownOfSuit(CardSigns::Hearts), 3);
    EXPECT_EQ(agent.NumOfCardsThrownOfSuit(CardSigns::Diamonds), 1);
    EXPECT_EQ(agent.NumOfCardsThrownOfSuit(CardSigns::Spades), 2);
    EXPECT_EQ(agent.NumOfCardsThrownOfSuit(CardSigns::Clubs), 2);
    EXPECT_EQ(agent.NumOfCardsThrownOfSuit(CardSigns::NoSign), 0);
}

using OwnHand = AgentTable<BaseOnlyAgent>;

// The hand is given unsorted, so the answers cannot come from the position of a card. A singleton
// is both highest and lowest of its suit, and a void gives an empty name that callers must not
// throw as a card.
TEST_F(OwnHand, HighestAndLowestOfASuit) {
    Deal({"h4", "h14", "h10", "d7"});
    EXPECT_EQ(agent.GetHighestOfSuit(CardSigns::Hearts), "h14");
    EXPECT_EQ(agent.GetLowestOfSuit(CardSigns::Hearts), "h4");
    EXPECT_EQ(agent.GetHighestOfSuit(CardSigns::Diamonds), "d7");
    EXPECT_EQ(agent.GetLowestOfSuit(CardSigns::Diamonds), "d7");
    EXPECT_EQ(agent.GetHighestOfSuit(CardSigns::Spades), "");
    EXPECT_EQ(agent.GetLowestOfSuit(CardSigns::Clubs), "");
    EXPECT_EQ(agent.GetHighestOfSuit(CardSigns::NoSign), "");
    EXPECT_EQ(agent.GetLowestOfSuit(CardSigns::NoSign), "");
}

// The card must be strictly above the number: over 4 the h4 itself does not do, so h10 is next.
// Over 9 both h10 and h14 win and the lower one is returned, which keeps the ace. Nothing beats
// 14.
TEST_F(OwnHand, HigherOfSuitIsTheCheapestCardThatBeatsTheWinningNumber) {
    Deal({"h14", "h10", "h4", "d7"});
    struct Case {
        CardSigns sign;
        int winningNumber;
        const char* expected;
    };
    const Case cases[] = {
        {CardSigns::Hearts, 2, "h4"},   {CardSigns::Hearts, 4, "h10"},
        {CardSigns::Hearts, 9, "h10"},  {CardSigns::Hearts, 10, "h14"},
        {CardSigns::Hearts, 13, "h14"}, {CardSigns::Hearts, 14, ""},
        {CardSigns::Spades, 2, ""},     {CardSigns::NoSign, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << Cards::SignName(c.sign) << " over " << c.winningNumber);
        EXPECT_EQ(agent.GetHigherOfSuit(c.sign, c.winningNumber), c.expected);
    }
}

// The rule needs both five cards and the trump suit. Four spades beside five hearts fail on either
// count, while five spades give s12, the card below the ace.
TEST_F(OwnHand, SecondHighestTrumpOnlyWithFiveTrumpsOrMore) {
    GameMind::currentTarneebSign = CardSigns::Spades;
    Deal({"s14", "s12", "s9", "s3", "h14", "h13", "h12", "h11", "h10"});
    EXPECT_EQ(agent.GetSecondHighestOfPlayerTarneeb(CardSigns::Spades), "");
    // Five hearts, but hearts are not trump.
    EXPECT_EQ(agent.GetSecondHighestOfPlayerTarneeb(CardSigns::Hearts), "");
    Deal({"s14", "s12", "s9", "s3", "s2"});
    EXPECT_EQ(agent.GetSecondHighestOfPlayerTarneeb(CardSigns::Spades), "s12");
    // The suit asked for now equals the trump setting, both NoSign, and the answer must still be
    // empty.
    GameMind::currentTarneebSign = CardSigns::NoSign;
    EXPECT_EQ(agent.GetSecondHighestOfPlayerTarneeb(CardSigns::NoSign), "");
}

// Suits with exactly one card compete by rank, so c11 beats h3 and d9. On equal ranks the order
// hearts, diamonds, spades, clubs decides: h13 is taken before s13, d13 before c13 and s12 before
// c12.
TEST_F(OwnHand, LastCardOfSuitIsTheHighestSingleton) {
    struct Case {
        const char* what;
        CardList hand;
        const char* expected;
    };
    const Case cases[] = {
        {"singleton kings and a singleton queen", {"h13", "s13", "d12", "c5", "c4"}, "h13"},
        {"the higher singleton wins over suit order", {"h3", "d9", "c11", "s5", "s4"}, "c11"},
        {"equal diamonds and clubs: diamonds", {"d13", "c13", "h5", "h4"}, "d13"},
        {"equal spades and clubs: spades", {"c12", "s12", "h5", "h4"}, "s12"},
        {"no singleton", {"h5", "h4", "d3", "d2"}, ""},
        {"empty hand", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal(c.hand);
        EXPECT_EQ(agent.GetLastCardOfSuit(), c.expected);
    }
}

// Unlike the search for the shortest side suit, this one does not leave out trumps: the single c14
// is returned over h13 although clubs are trump.
TEST_F(OwnHand, LastCardOfSuitIncludesTheTrumpSuit) {
    GameMind::currentTarneebSign = CardSigns::Clubs;
    Deal({"c14", "h13", "d5", "d4"});
    EXPECT_EQ(agent.GetLastCardOfSuit(), "c14");
}

// Counts cards per suit, leaving out voids and the trump suit. In the first case hearts have 3 and
// diamonds and clubs 1 each, and the tie goes to diamonds, which come earlier in the fixed order.
// When no side suit remains, or no trump is named, the result is NoSign.
TEST_F(OwnHand, ShortestSideSuit) {
    struct Case {
        const char* what;
        CardSigns trump;
        CardList hand;
        CardSigns expected;
    };
    const Case cases[] = {
        {"hearts 3, diamonds 1, clubs 1",
         CardSigns::Spades,
         {"h5", "h4", "h3", "d9", "c9", "s2", "s3"},
         CardSigns::Diamonds},
        {"a shorter trump suit is skipped",
         CardSigns::Spades,
         {"s14", "h5", "h4", "c9", "c8", "c7"},
         CardSigns::Hearts},
        {"voids are skipped",
         CardSigns::Spades,
         {"d5", "d4", "c9", "c8", "c7"},
         CardSigns::Diamonds},
        {"equal counts: first in hearts, diamonds, spades, clubs",
         CardSigns::Hearts,
         {"h2", "c9", "c8", "s7", "s6", "d3", "d4"},
         CardSigns::Diamonds},
        {"spades before clubs", CardSigns::Diamonds, {"c9", "s7", "h3", "h4"}, CardSigns::Spades},
        {"only trumps", CardSigns::Spades, {"s14", "s2"}, CardSigns::NoSign},
        {"no trump named", CardSigns::NoSign, {"h5", "d4"}, CardSigns::NoSign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMind::currentTarneebSign = c.trump;
        Deal(c.hand);
        EXPECT_EQ(agent.SuitWithLowestCountExcludingTarneeb(), c.expected);
    }
}

// First the suit is chosen, then its lowest card. Two diamonds against three hearts make diamonds
// the shorter suit, so d8 goes although h4 and s3 are lower. A hand of nothing but trumps has no
// side suit, and there the highest trump is returned.
TEST_F(OwnHand, LowestCardPossible) {
    struct Case {
        const char* what;
        CardList hand;
        const char* expected;
    };
    const Case cases[] = {
        {"the lowest card of the shortest side suit", {"h14", "h9", "h4", "d13", "d8", "s3"}, "d8"},
        {"a trump is kept even when it is the lowest card", {"s2", "h14", "h13"}, "h13"},
        {"only trumps: the highest, not the lowest", {"s14", "s9", "s2"}, "s14"},
        {"no cards", {}, ""},
    };
    GameMind::currentTarneebSign = CardSigns::Spades;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal(c.hand);
        EXPECT_EQ(agent.GetLowestCardPossible(), c.expected);
    }
}

TEST_F(OwnHand, LowestCardPossibleHasNoCardWhileNoTrumpIsNamed) {
    // Outside play (the trump is named before the first card): the rule finds no side suit.
    GameMind::currentTarneebSign = CardSigns::NoSign;
    // Cards are held, yet the answer is empty, because the suit search returns NoSign without a
    // trump.
    Deal({"h14", "d3"});
    EXPECT_EQ(agent.GetLowestCardPossible(), "");
}

using SetInProgress = AgentTable<BaseOnlyAgent>;

// The number of cards fixes who led, because this agent must be next to play: one card was led by
// seat 0, two by seat 3, three by seat 2. So h9, h12, h10 belong to seats 2, 3 and 0, and the
// queen makes seat 3 the winner.
TEST_F(SetInProgress, WinnerSoFar) {
    // Seats by number: 0 the left opponent, 1 this agent, 2 the right opponent, 3 the partner.
    struct Case {
        const char* what;
        std::initializer_list<std::string> table;  // from the leader, in playing order
        int winner;
    };
    const Case cases[] = {
        {"one card: the leader", {"h9"}, 0},
        {"a trump over a side lead", {"h9", "s5"}, 0},
        {"an off-suit side card does not take over", {"h9", "c13"}, 3},
        {"a higher card of the led suit", {"h9", "h10"}, 0},
        {"a lower card of the led suit", {"h9", "h3"}, 3},
        {"three cards: the highest of the led suit", {"h9", "h12", "h10"}, 3},
        {"three cards: the higher of two trumps", {"h9", "s2", "s3"}, 0},
        {"a trump lead beats side aces", {"s5", "s3", "h14"}, 2},
        {"a trump lead: the highest trump", {"s5", "s9", "s7"}, 3},
        {"after a trump, the led suit's ace does not win", {"h9", "s10", "h14"}, 3},
        {"off-suit cards never win", {"h2", "d14", "c14"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        // The seats keep state of their own beside the statics, so both are reset before the next
        // table is laid.
        for (TestSeat& seat : seats)
            seat.ResetRound();
        Deal({"c2"});
        GameMind::currentTarneebSign = CardSigns::Spades;
        OnTable(c.table);
        const int thrown = static_cast<int>(c.table.size());
        IParticipant* winner = agent.SetWinnerSoFar(thrown);
        // Must stop the test here, since the next line reads through the pointer.
        ASSERT_NE(winner, nullptr);
        EXPECT_EQ(winner->PlayerNumber(), c.winner);
    }
}

}  // namespace
