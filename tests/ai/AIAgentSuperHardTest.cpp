// The SuperHard strategy: the lead by partnership plans with their log lines, the second seat that
// leaves the set to a partner who can take it, the sure winner first in the third and fourth
// seats, and passing while the partner holds the bid.
#include "ai/AIAgentSuperHard.h"

#include "AgentTable.h"
#include "ai/AIAgentHard.h"
#include "flow/GameMind.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Fixes the SuperHard strategy by example, in table form: hands for the seats, the cards on the
// table, and the card expected. For leads the log is compared as well, which shows which plans
// were tried and in what order, not just which one won. The last two seats are also put to the
// Hard rule on the same position, so the point where the two strategies part is visible. Bidding
// is checked from points set by hand, with and without the partner's mark as bid winner.
constexpr CardSigns S = CardSigns::Spades;

using SuperHardLead = AgentTable<AIAgentSuperHard>;

struct LeadCase {
    const char* what;
    CardList mine, partners, rights, lefts;
    // Sets previousPlayingSign to the trump before the lead, so that the strategy sees a set after
    // the first.
    bool laterSet;
    CardSigns partnersPrevious;
    const char* expected;
    // A plan that was tried and found no card leaves a line with nothing after the colon, and the
    // next plan's line follows it.
    std::vector<std::string> logs;
};

// The last two cases share all four hands and differ only in the suit the partner played before.
// With diamonds there the answer is d2, the lowest diamond; with NoSign the signal plan finds
// nothing and the lowest card possible, h2, is thrown.
TEST_F(SuperHardLead, TriesThePlansInOrderAndLogsEachOneTried) {
    const LeadCase cases[] = {
        {"draws trumps with the top trump",
         {"s14", "s9", "s5", "s2", "h5", "d3"},
         {},
         {},
         {},
         false,
         CardSigns::NoSign,
         "s14",
         {"Check Pull Tarneeb and throw : s14"}},
        {"the partner would draw trumps but this seat has none: goes on",
         {"h10", "h9", "d8", "c7", "c6"},
         {"s14", "s13", "s12", "s11", "h2", "d2", "c2"},
         {},
         {},
         false,
         CardSigns::NoSign,
         "d8",
         {"Pull tarneeb according to partner and throw : ", "Throw last card of suit : d8"}},
        {"five trumps without the top one: the second highest",
         {"s13", "s12", "s5", "s4", "s3", "h5", "h4"},
         {},
         {},
         {"s14"},
         false,
         CardSigns::NoSign,
         "s12",
         {"Pull Highest tarneeb by throwning your second highest and throw : s12"}},
        {"the partner can ruff clubs",
         {"c9", "c5", "c2", "h3", "d3"},
         {"s5", "h2", "d2"},
         {},
         {},
         false,
         CardSigns::NoSign,
         "c2",
         {"Hand game to partner if he he's out of suit and has tarneeb and throw : c2"}},
        {"cashes its own winner",
         {"d14", "d5", "h3", "h2", "c4", "c3"},
         {"h5", "d2", "c2", "s2"},
         {},
         {},
         false,
         CardSigns::NoSign,
         "d14",
         {"Sign with highest card value in Enemy Number 1hand is :Diamonds",
          "Highest card value in Enemy Number 1 is :14",
          "Check highest/winning card that is not tarneeb and throw : d14"}},
        {"plays towards the partner's winner",
         {"h5", "h3", "d4", "d3", "c6", "c5"},
         {"h14", "d2", "c2", "s2"},
         {},
         {},
         false,
         CardSigns::NoSign,
         "h3",
         {"Sign with highest card value in Enemy Number 3hand is :Hearts",
          "Highest card value in Enemy Number 3 is :14",
          "Check Partner's highest/winning card that is not tarneeb and throw : h3"}},
        {"the partner's winner in a suit this seat lacks: the singleton plan",
         {"d4", "c6", "c5"},
         {"h14", "d2", "c2", "s2"},
         {},
         {},
         false,
         CardSigns::NoSign,
         "d4",
         {"Sign with highest card value in Enemy Number 3hand is :Hearts",
          "Highest card value in Enemy Number 3 is :14",
          "Check Partner's highest/winning card that is not tarneeb and throw : ",
          "Throw last card of suit : d4"}},
        {"the suit the partner dominates",
         {"h3", "h2", "d3", "d2", "c3", "c2"},
         {"h13", "h12", "d4", "c4", "s4"},
         {"h4", "d13", "c13", "s13"},
         {"h14", "d14", "c14", "s14"},
         false,
         CardSigns::NoSign,
         "h2",
         {"throw lowest card from suit my partner dominates : h2"}},
        {"answers the partner's signal",
         {"h3", "h2", "d3", "d2"},
         {"h5", "d5", "c5", "s5"},
         {},
         {"h14", "d14", "c14"},
         true,
         CardSigns::Diamonds,
         "d2",
         {"Check if partner needs a high card and throw + : d2"}},
        {"nothing better: the lowest card possible",
         {"h3", "h2", "d3", "d2"},
         {"h5", "d5", "c5", "s5"},
         {},
         {"h14", "d14", "c14"},
         true,
         CardSigns::NoSign,
         "h2",
         {"throw Your Lowest h2"}},
    };
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        GameMind::currentTarneebSign = S;
        if (c.laterSet)
            GameMind::previousPlayingSign = S;
        Deal(c.mine, c.partners, c.rights, c.lefts);
        // Done after the deal and before the question, as the signal plan reads it from the
        // partner's seat.
        Partner().SetPrevious(c.partnersPrevious);
        LogCapture capture;
        EXPECT_EQ(agent.PickCard(Me().Hand(), CardSigns::NoSign, 0), c.expected);
        // Compared as a whole list, so an extra, missing or reordered line fails even when the
        // card is right.
        EXPECT_EQ(capture.logs, c.logs);
    }
}

struct SeatCase {
    const char* what;
    CardList mine;
    // The list does not own its strings. They live as long as the local array of cases that is
    // filled in place; a case copied out of its test would be left with a dead list.
    std::initializer_list<std::string> table;  // from the leader, in playing order
    // When one card is down, these are the two hands still to play; the left opponent has already
    // led.
    CardList partners, rights;
    const char* expected;
};

using SuperHardPlay = AgentTable<AIAgentSuperHard>;

// The own cards often stay alike while the other hands decide. Holding h13, h9 and h3 over h5, the
// ace at the right means the king is no sure winner, so the cheapest winning card, h9, goes. In a
// void the order shows too: s12 and s9 among three trumps are kept and d4 is given away, but among
// five trumps s9 is played.
TEST_F(SuperHardPlay, SecondSeat) {
    const SeatCase cases[] = {
        {"holding the led suit's top card", {"h14", "h9", "h3"}, {"h5"}, {}, {}, "h14"},
        {"the cheapest card that wins", {"h13", "h9", "h3"}, {"h5"}, {}, {"h14"}, "h9"},
        {"trump led, no trumps: the standard discard", {"h14", "h2", "d5"}, {"s10"}, {}, {}, "h2"},
        {"trump led, the cheapest winning trump",
         {"s13", "s12", "s3"},
         {"s11"},
         {},
         {"s14"},
         "s12"},
        {"void, the partner holds the top card: gives a card away, not a trump",
         {"s9", "s4", "d5", "d4"},
         {"h5"},
         {"h14"},
         {},
         "d4"},
        {"void, the partner holds a card above the winner: gives a card away",
         {"s9", "s4", "d5", "d4"},
         {"h9"},
         {"h12"},
         {"h14"},
         "d4"},
        {"void, three trumps without the top one: gives a card away",
         {"s12", "s9", "s4", "d5", "d4"},
         {"h9"},
         {"h3"},
         {"s14", "h14"},
         "d4"},
        {"void, five trumps without the top one: the second-highest trump",
         {"s12", "s9", "s5", "s4", "s3", "d5", "d4"},
         {"h9"},
         {"h3"},
         {"s14", "h14"},
         "s9"},
        {"void, holding the top trump", {"s14", "s3", "d5"}, {"h9"}, {"h3"}, {"h14"}, "s14"},
        {"void, no trumps: the lowest of the strongest suit",
         {"d13", "d12", "d11", "d5", "d4", "c2"},
         {"h9"},
         {"h3"},
         {"h14", "d14"},
         "d4"},
        {"void, no trumps, no strong suit: the five-card suit with the best top card",
         {"d13", "d9", "d8", "d7", "d6", "c2"},
         {"h9"},
         {"h3"},
         {"h14", "d14"},
         "d6"},
        {"void, no trumps, neither: the lowest card possible",
         {"d13", "d9", "c2"},
         {"h9"},
         {"h3"},
         {"h14", "d14"},
         "c2"},
    };
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        for (TestSeat& seat : seats)
            seat.ResetRound();
        // Follows the resets, which would otherwise undo it, and comes before PickCard, which
        // depends on the trump.
        LaterSet(S);
        Deal(c.mine, c.partners, c.rights);
        // Returns the led suit that PickCard needs in order to know what must be followed.
        const CardSigns led = OnTable(c.table);
        EXPECT_EQ(agent.PickCard(Me().Hand(), led, 1), c.expected);
    }
}

// A sure winner is a card that no card still out can beat. Over h9, h14 is one and is played
// although h12 would do; h13 over h10 is not, with the ace unplayed, so the cheaper h12 goes.
// Without a winning card the seat saves its strength: h3 once a low trump has taken the set, or d4
// when s12 cannot beat s13.
TEST_F(SuperHardPlay, ThirdAndFourthSeatPlayASureWinnerFirst) {
    struct Case {
        const char* what;
        CardList mine;
        std::initializer_list<std::string> table;
        const char* expected;
        // The Hard rule's card for the same position. It differs in the first two cases only,
        // where a lower card would win as well; in the rest both strategies agree.
        const char* hardWouldThrow;
    };
    const Case cases[] = {
        {"the top card of the led suit, though a lower one wins",
         {"h14", "h12", "h3"},
         {"h5", "h9"},
         "h14",
         "h12"},
        {"the top trump on a trump lead", {"s14", "s12", "s3"}, {"s2", "s10"}, "s14", "s12"},
        {"an opponent trumped: the lowest, not the top card",
         {"h14", "h3"},
         {"h5", "h9", "s2"},
         "h3",
         "h3"},
        {"the partner is winning: the lowest of the led suit",
         {"h13", "h5"},
         {"h14", "h3"},
         "h5",
         "h5"},
        {"cannot overtrump: the standard discard",
         {"s12", "s3", "d4", "d5"},
         {"h5", "h2", "s13"},
         "d4",
         "d4"},
        {"no sure winner: the cheapest winner",
         {"h13", "h12", "h3"},
         {"h5", "h9", "h10"},
         "h12",
         "h12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        for (TestSeat& seat : seats)
            seat.ResetRound();
        LaterSet(S);
        Deal(c.mine);
        const CardSigns led = OnTable(c.table);
        const int thrown = static_cast<int>(c.table.size());
        EXPECT_EQ(agent.PickCard(Me().Hand(), led, thrown), c.expected);
        // Both seats share one rule, so the two calls must agree whatever the number of cards.
        // Asking again is possible because PickCard only names a card and leaves the hand as it
        // was.
        EXPECT_EQ(agent.ThirdToThrow(led, thrown), agent.FourthToThrow(led, thrown));
        EXPECT_EQ(AIAgentHard::ThirdOrFourthRule(agent, led, thrown), c.hardWouldThrow);
    }
}

TEST_F(SuperHardPlay, PassesWhileThePartnerHoldsTheBid) {
    Deal({"h14"});
    // Enough points to bid on, so a result of 0 can only come from the partner's mark.
    agent.overallHCP = 37;
    Partner().SetIsBidWinner(true);
    LogCapture capture;
    EXPECT_EQ(agent.MakeBid(0, true), 0);
    // The mark wins even when passing is not allowed: the answer is still 0, and the line is
    // logged a second time.
    EXPECT_EQ(agent.MakeBid(9, false), 0);
    // The extra parentheses keep the comma between the two strings from splitting the macro's
    // arguments.
    EXPECT_EQ(capture.logs, (std::vector<std::string>{"My partner won bid", "My partner won bid"}));
}

TEST_F(SuperHardPlay, OtherwiseBidsByTheHardLadder) {
    Deal({"h14"});
    Right().SetIsBidWinner(true);  // an opponent's mark changes nothing
    LogCapture capture;
    const struct {
        // The partner's own bid matters without the mark: 10 points over a highest bid of 7 give
        // 8, but if that 7 is the partner's, the answer is 0. Likewise 32 points reach 11 over 8,
        // yet pass on the partner's 9.
        int points, highestBid, partnersBid, expected;
    } cases[] = {{32, 8, 0, 11}, {32, 9, 9, 0}, {28, 10, 0, 11}, {10, 7, 7, 0}, {10, 7, 0, 8}};
    for (const auto& c : cases) {
        agent.overallHCP = c.points;
        // Written in each pass, zero included, so the bid from the case before does not carry
        // over.
        Partner().SetBid(c.partnersBid);
        EXPECT_EQ(agent.MakeBid(c.highestBid, true), c.expected);
    }
    // Two of the five cases pass, and still nothing is logged: the line about the partner belongs
    // to the mark, not to passing as such.
    EXPECT_TRUE(capture.logs.empty());
}

}  // namespace
