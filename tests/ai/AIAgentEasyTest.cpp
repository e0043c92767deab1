// The Easy strategy: a fixed card rule on the order of its hand, and bids from points alone.
#include "ai/AIAgentEasy.h"

#include "AgentTable.h"
#include "flow/GameMind.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using EasyPlay = AgentTable<AIAgentEasy>;

TEST_F(EasyPlay, TakesTheFirstCardOfTheLedSuitElseTheFirstCardOfTheHand) {
    struct Case {
        const char* what;
        CardList hand;
        CardSigns led;
        const char* expected;
    };
    const Case cases[] = {
        {"leads its highest heart, though holding the ace of trumps",
         {"s14", "h5", "h9", "c3"},
         CardSigns::NoSign,
         "h9"},
        {"without hearts leads its highest club",
         {"s14", "s3", "c4", "c12", "d13"},
         CardSigns::NoSign,
         "c12"},
        {"then a diamond before a spade", {"s14", "d2", "d7"}, CardSigns::NoSign, "d7"},
        {"follows with its highest of the led suit",
         {"h14", "d3", "d13", "d7", "s2"},
         CardSigns::Diamonds,
         "d13"},
        {"void: the first card of the hand, trump or not",
         {"h5", "h12", "c14"},
         CardSigns::Spades,
         "h12"},
        {"void without hearts: the highest club", {"s2", "c3", "c9"}, CardSigns::Hearts, "c9"},
    };
    GameMind::currentTarneebSign = CardSigns::Spades;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal(c.hand);
        EXPECT_EQ(agent.PickCard(Me().Hand(), c.led, 0), c.expected);
        // The number of cards on the table changes nothing.
        EXPECT_EQ(agent.PickCard(Me().Hand(), c.led, 3), c.expected);
    }
}

TEST_F(EasyPlay, HasNoSeatBySeatRules) {
    Deal({"h5"});
    EXPECT_THROW(agent.FirstToThrow(CardSigns::NoSign, 0), std::logic_error);
    EXPECT_THROW(agent.SecondToThrow(CardSigns::Hearts, 1), std::logic_error);
    EXPECT_THROW(agent.ThirdToThrow(CardSigns::Hearts, 2), std::logic_error);
    EXPECT_THROW(agent.FourthToThrow(CardSigns::Hearts, 3), std::logic_error);
}

TEST(EasyBid, BidsFromPointsAlone) {
    struct Case {
        int points;
        int highestBid;
        bool canPass;
        int expected;
    };
    const Case cases[] = {
        // 9 or less: always pass, even when the seat must bid.
        {0, 0, true, 0},
        {9, 0, true, 0},
        {9, 0, false, 0},
        // 10 to 14: open 7, raise a standing 7 to 8 with 13 or more.
        {10, 0, true, 7},
        {12, 0, true, 7},
        {12, 6, false, 7},
        {13, 7, true, 8},
        {14, 7, true, 8},
        {12, 7, true, 0},
        {14, 8, true, 0},
        // 15 to 19: open 8, raise to 9 with 18 or more.
        {15, 0, true, 8},
        {15, 7, true, 8},
        {18, 8, true, 9},
        {17, 8, true, 0},
        {19, 9, true, 0},
        // 20 to 24: open 9, raise to 10 with 23 or more.
        {20, 8, true, 9},
        {23, 9, true, 10},
        {22, 9, true, 0},
        {24, 10, true, 0},
        // 25 to 29: open 10, raise to 11 with 28 or more.
        {25, 9, true, 10},
        {28, 10, true, 11},
        {27, 10, true, 0},
        {29, 11, true, 0},
        // 30 to 36: 11 whatever stands; 37 or more: 13 whatever stands.
        {30, 0, true, 11},
        {33, 12, true, 11},
        {36, 13, false, 11},
        {37, 0, true, 13},
        {37, 13, true, 13},
        {45, 12, false, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " points over " << c.highestBid);
        AIAgentEasy agent;
        agent.overallHCP = c.points;
        EXPECT_EQ(agent.MakeBid(c.highestBid, c.canPass), c.expected);
    }
}

}  // namespace
