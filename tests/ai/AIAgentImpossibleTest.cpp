// The Impossible strategy: SuperHard's lead and second seat without its plan lines, Hard's third
// and fourth seat rule, and SuperHard's bidding.
#include "ai/AIAgentImpossible.h"

#include "AgentTable.h"
#include "flow/GameMind.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Pins the Impossible strategy to the rules it shares with the other strategies by laying out
// fixed hands and comparing the card PickCard returns. The last argument, the number of cards
// already on the table, selects the rule under test: 0 is a lead, 1 the second seat, 2 and 3 the
// third and fourth. The trump is static and outlives a case, so each loop pass calls
// ResetStaticState before it deals. Bidding is checked apart, from a point count set by hand.
constexpr CardSigns S = CardSigns::Spades;

using ImpossiblePlay = AgentTable<AIAgentImpossible>;

// Only the d4 case expects log text: the partner's heart ace is found as a winner, this seat has
// no heart to reach it, and the choice falls to its single diamond. Everywhere else the empty list
// is compared strictly, so a plan that wrote a line would fail.
TEST_F(ImpossiblePlay, LeadsBySuperHardsPlansWithoutTheirLogLines) {
    struct Case {
        const char* what;
        CardList mine, partners;
        const char* expected;
        std::vector<std::string> logs;  // only the winning-suit query writes
    };
    const Case cases[] = {
        {"draws trumps with the top trump", {"s14", "s9", "s5", "s2", "h5", "d3"}, {}, "s14", {}},
        {"the partner would draw trumps but this seat has none: leads a card it holds",
         {"h10", "h9", "d8", "c7", "c6"},
         {"s14", "s13", "s12", "s11", "h2", "d2", "c2"},
         "d8",
         {}},
        {"the partner's winner in a suit this seat lacks: the singleton plan",
         {"d4", "c6", "c5"},
         {"h14", "d2", "c2", "s2"},
         "d4",
         {"Sign with highest card value in Enemy Number 3hand is :Hearts",
          "Highest card value in Enemy Number 3 is :14"}},
        {"the partner can ruff clubs",
         {"c9", "c5", "c2", "h3", "d3"},
         {"s5", "h2", "d2"},
         "c2",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        GameMind::currentTarneebSign = S;
        Deal(c.mine, c.partners);
        LogCapture capture;
        EXPECT_EQ(agent.PickCard(Me().Hand(), CardSigns::NoSign, 0), c.expected);
        EXPECT_EQ(capture.logs, c.logs);
    }
}

// The partner plays last here, so leaving the set to it is a real choice. With s12 and s9 and the
// ace elsewhere the answer is d4; three more trumps make five, and it becomes s9.
TEST_F(ImpossiblePlay, SecondSeatAsSuperHard) {
    struct Case {
        const char* what;
        CardList mine;
        const char* led;
        CardList partners, rights;
        const char* expected;
    };
    const Case cases[] = {
        {"void, two trumps neither the top one, partner cannot win: gives a card away",
         {"s12", "s9", "d5", "d4"},
         "h9",
         {"h3"},
         {"s14", "h14"},
         "d4"},
        {"void, five trumps without the top one: the second-highest trump",
         {"s12", "s9", "s5", "s4", "s3", "d5", "d4"},
         "h9",
         {"h3"},
         {"s14", "h14"},
         "s9"},
        {"void, the partner holds the top card: gives a card away",
         {"s9", "s4", "d5", "d4"},
         "h5",
         {"h14"},
         {},
         "d4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        for (TestSeat& seat : seats)
            seat.ResetRound();
        LaterSet(S);
        Deal(c.mine, c.partners, c.rights);
        const CardSigns led = OnTable({c.led});
        EXPECT_EQ(agent.PickCard(Me().Hand(), led, 1), c.expected);
    }
}

// Over h9 both h14 and h12 win and the cheaper one is expected, where SuperHard would spend the
// ace.
TEST_F(ImpossiblePlay, ThirdAndFourthSeatAsHardWithoutTheSureWinnerFirst) {
    struct Case {
        const char* what;
        CardList mine;
        std::initializer_list<std::string> table;
        const char* expected;
    };
    const Case cases[] = {
        {"a lower card also wins: the lower card", {"h14", "h12", "h3"}, {"h5", "h9"}, "h12"},
        {"trump led: the cheapest winning trump", {"s14", "s12", "s3"}, {"s2", "s10"}, "s12"},
        {"fourth seat alike", {"h14", "h12", "h3"}, {"h5", "h2", "h9"}, "h12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        for (TestSeat& seat : seats)
            seat.ResetRound();
        LaterSet(S);
        Deal(c.mine);
        const CardSigns led = OnTable(c.table);
        EXPECT_EQ(agent.PickCard(Me().Hand(), led, static_cast<int>(c.table.size())), c.expected);
    }
}

TEST_F(ImpossiblePlay, BidsAsSuperHard) {
    Deal({"h14"});
    // Set after the deal, so the bid rests on this number and not on the one card held.
    agent.overallHCP = 40;
    LogCapture capture;
    EXPECT_EQ(agent.MakeBid(0, true), 13);
    EXPECT_TRUE(capture.logs.empty());
    // The same 40 points now give 0, because the partner's mark outweighs them.
    Partner().SetIsBidWinner(true);
    EXPECT_EQ(agent.MakeBid(0, true), 0);
    EXPECT_EQ(capture.logs, std::vector<std::string>{"My partner won bid"});
}

}  // namespace
