// The agent model: hand evaluation in high-card points, the trump choice, the seats it keeps, the
// round reset, and the lists it shares with its seat and the record of played cards.
#include "ai/AIAgent.h"

#include "AgentTable.h"
#include "flow/GameMind.h"
#include "core/PlayedCardsRecord.h"

#include <gtest/gtest.h>

namespace {

using Evaluation = AgentTable<BaseOnlyAgent>;

struct SuitPointsCase {
    const char* what;
    CardList cards;  // one suit's cards, as ranks written for every suit below
    // Expected both on the suit's own field and as the overall total, since the other three suits
    // are empty.
    int points;
};

// Builds each card from a decimal rank string such as "14". An empty list gives an empty hand,
// which is the void case, and text that is not a number makes std::stoi throw.
CardList InSuit(CardSigns sign, const CardList& ranks) {
    CardList cards;
    for (const std::string& rank : ranks)
        cards.push_back(Cards::Make(sign, std::stoi(rank)));
    return cards;
}

TEST_F(Evaluation, ScoresEachSuitByHonoursAndLength) {
    // The figures follow from ace 4, king 3, queen 2, jack 1, plus one point for each card of the
    // suit after the fourth. King to eight is 3 + 2 + 1 for honours and 2 for the fifth and sixth
    // cards, 8 in all; four honours earn 10 with no length point.
    const SuitPointsCase cases[] = {
        {"void", {}, 0},
        {"ace alone", {"14"}, 4},
        {"king queen jack", {"13", "12", "11"}, 6},
        {"ten and below count nothing", {"10", "9", "8", "2"}, 0},
        {"ace king and three small", {"14", "13", "5", "4", "3"}, 8},
        {"king queen jack ten nine eight", {"13", "12", "11", "10", "9", "8"}, 8},
        {"five small", {"9", "7", "5", "3", "2"}, 1},
        {"seven small", {"10", "9", "8", "7", "5", "3", "2"}, 3},
        {"four honours exactly", {"14", "13", "12", "11"}, 10},
    };
    for (const SuitPointsCase& c : cases) {
        // Every case is dealt in all four suits to the same agent, so points left over from the
        // previous suit would show up as a nonzero field.
        for (CardSigns suit :
             {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Spades, CardSigns::Clubs}) {
            SCOPED_TRACE(std::string(c.what) + " in " + Cards::SignName(suit));
            Deal(InSuit(suit, c.cards));
            // Ordered hearts, diamonds, spades, clubs, whereas CalculateHCP takes spades before
            // diamonds. The three zeros catch points that land on the wrong field.
            const int expected[] = {
                suit == CardSigns::Hearts ? c.points : 0,
                suit == CardSigns::Diamonds ? c.points : 0,
                suit == CardSigns::Spades ? c.points : 0,
                suit == CardSigns::Clubs ? c.points : 0,
            };
            EXPECT_EQ(agent.hHCP, expected[0]);
            EXPECT_EQ(agent.dHCP, expected[1]);
            EXPECT_EQ(agent.sHCP, expected[2]);
            EXPECT_EQ(agent.cHCP, expected[3]);
            EXPECT_EQ(agent.overallHCP, c.points);
        }
    }
}

TEST_F(Evaluation, AddsTheFourSuitsAndKeepsEachOnItsOwnField) {
    // Distinct points per suit catch a mix-up of the spades and diamonds lists.
    Deal({"h14", "h2", "d13", "d3", "s12", "s4", "c11", "c5"});
    EXPECT_EQ(agent.hHCP, 4);
    EXPECT_EQ(agent.dHCP, 3);
    EXPECT_EQ(agent.sHCP, 2);
    EXPECT_EQ(agent.cHCP, 1);
    EXPECT_EQ(agent.overallHCP, 10);
}

TEST_F(Evaluation, AHandWithoutHonoursOrLongSuitsIsWorthNothing) {
    // Hearts stop at four cards, one short of the first length point, and tens are the highest
    // cards present.
    Deal({"h10", "h9", "h8", "h7", "d10", "d9", "d8", "s10", "s9", "s8", "c10", "c9", "c8"});
    EXPECT_EQ(agent.hHCP + agent.dHCP + agent.sHCP + agent.cHCP, 0);
    EXPECT_EQ(agent.overallHCP, 0);
}

TEST_F(Evaluation, ANewEvaluationStartsFromZero) {
    Deal({"h14", "h13", "d14"});
    ASSERT_EQ(agent.overallHCP, 11);
    // Adding to the old total of 11 (4 + 3 + 4) would give 12 here instead of the jack's 1.
    Deal({"c11"});
    EXPECT_EQ(agent.hHCP, 0);
    EXPECT_EQ(agent.dHCP, 0);
    EXPECT_EQ(agent.overallHCP, 1);
}

TEST_F(Evaluation, PointsStayThoseOfTheDealtHandAsCardsArePlayed) {
    Deal({"h14", "h13", "d5"});
    // The card leaves through the seat and nothing is evaluated again. Counting the remaining
    // hearts afresh would give 3, not the 7 of ace and king.
    Me().ThrowCard("h14");
    EXPECT_EQ(agent.hHCP, 7);
    EXPECT_EQ(agent.overallHCP, 7);
}

TEST_F(Evaluation, AliasesTheSeatsOwnListsNotCopies) {
    Deal({"h14", "h9", "d5", "s3", "c8"});
    // Addresses are compared, not contents: equal copies would pass a content check and then go
    // stale at the first card played.
    EXPECT_EQ(agent.hand, &Me().Hand());
    EXPECT_EQ(agent.hearts, &Me().Hearts());
    EXPECT_EQ(agent.diamonds, &Me().Diamonds());
    EXPECT_EQ(agent.spades, &Me().Spades());
    EXPECT_EQ(agent.clubs, &Me().Clubs());
    // The agent is not told of this throw. It finds the nine only because it reads the seat's live
    // list.
    Me().ThrowCard("h14");
    EXPECT_EQ(agent.GetHighestOfSuit(CardSigns::Hearts), "h9");
}

TEST_F(Evaluation, NotesAShortSuitToGetRidOf) {
    struct Case {
        CardList hand;
        CardSigns expected;
    };
    const Case cases[] = {
        // A singleton or void is preferred over an earlier doubleton.
        {{"h14", "h13", "d5", "s9", "s8", "s7", "c4", "c3", "c2"}, CardSigns::Diamonds},
        {{"h14", "h13", "d5", "d4", "d3", "s9", "s8", "s7"}, CardSigns::Clubs},
        {{"h14", "h13", "h3", "d5", "d4", "d3", "s9", "s8", "c7", "c6", "c5"}, CardSigns::Spades},
    };
    for (const Case& c : cases) {
        // The choice is read straight after Deal, so it has to be settled by the evaluation
        // itself, and anew for each hand.
        Deal(c.hand);
        EXPECT_EQ(agent.suitToGetRidOf, c.expected);
    }
}

TEST_F(Evaluation, TrumpIsTheSuitWithMostPointsTiesInHeartsDiamondsSpadesClubsOrder) {
    struct Case {
        int h, d, s, c;
        CardSigns expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, CardSigns::Hearts},   {4, 4, 4, 4, CardSigns::Hearts},
        {3, 5, 5, 1, CardSigns::Diamonds}, {3, 4, 6, 6, CardSigns::Spades},
        {1, 2, 3, 4, CardSigns::Clubs},    {5, 2, 5, 7, CardSigns::Clubs},
        {2, 6, 1, 6, CardSigns::Diamonds}, {9, 2, 9, 1, CardSigns::Hearts},
        {1, 8, 1, 7, CardSigns::Diamonds}, {0, 0, 1, 0, CardSigns::Spades},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.h << " " << c.d << " " << c.s << " " << c.c);
        // PickTarneeb sets this flag, so without clearing it the check below would pass on the
        // value left by the previous case.
        agent.isDeclarer = false;
        // No hand is dealt in this test: the choice has to come from the four point fields alone,
        // not from the card lists.
        agent.hHCP = c.h;
        agent.dHCP = c.d;
        agent.sHCP = c.s;
        agent.cHCP = c.c;
        EXPECT_EQ(agent.PickTarneeb(), c.expected);
        EXPECT_TRUE(agent.isDeclarer);
    }
}

TEST_F(Evaluation, TrumpCountsLengthPointsOfTheDealtHand) {
    // Five small spades (1 point) tie with the diamond jack (1 point): diamonds come first.
    Deal({"d11", "d2", "s9", "s7", "s5", "s3", "s2", "h3"});
    EXPECT_EQ(agent.PickTarneeb(), CardSigns::Diamonds);
    // Six small spades (2 points) beat the diamond jack.
    Deal({"d11", "d2", "s9", "s8", "s7", "s5", "s3", "s2"});
    EXPECT_EQ(agent.PickTarneeb(), CardSigns::Spades);
}

TEST_F(Evaluation, CardValueIsTheNumberAfterTheSuitLetter) {
    // Two-digit ranks matter here, as reading a single character after the letter would turn 14
    // into 1.
    EXPECT_EQ(agent.GetCardValue("h14"), 14);
    EXPECT_EQ(agent.GetCardValue("c2"), 2);
    EXPECT_EQ(agent.GetCardValue("d10"), 10);
    EXPECT_EQ(agent.GetCardValue("s11"), 11);
}

using Lifecycle = AgentTable<BaseOnlyAgent>;

TEST_F(Lifecycle, StartsEmpty) {
    BaseOnlyAgent fresh;
    EXPECT_FALSE(fresh.isDeclarer);
    EXPECT_EQ(fresh.overallHCP, 0);
    EXPECT_EQ(fresh.hand, nullptr);
    EXPECT_EQ(fresh.me, nullptr);
    EXPECT_EQ(fresh.defenderLeft, nullptr);
    // Hearts is also the starting value, so before an evaluation this field cannot be told apart
    // from a real choice.
    EXPECT_EQ(fresh.suitToGetRidOf, CardSigns::Hearts);
}

TEST_F(Lifecycle, SetPlayersKeepsTheFirstSeatsItIsGiven) {
    agent.SetPlayers(&Me(), nullptr, &Right(), &Left());
    // Swapped seats show that only an empty place is filled. Deal relies on this when it seats the
    // same agent again on every call, and it also means that a second call cannot move an agent.
    agent.SetPlayers(&Partner(), &Partner(), &Left(), &Right());
    EXPECT_EQ(agent.me, &Me());
    EXPECT_EQ(agent.partner, &Partner());  // was still empty, so the second call fills it
    EXPECT_EQ(agent.defenderRight, &Right());
    EXPECT_EQ(agent.defenderLeft, &Left());
}

TEST_F(Lifecycle, RestForgetsTheListsAndThePlayingSignButKeepsPointsAndSeats) {
    Deal({"h14", "h13", "s5", "c2"});
    // Makes the agent declarer first, so that the flag has something to lose in Rest.
    agent.PickTarneeb();
    GameMind::previousPlayingSign = CardSigns::Spades;
    agent.Rest();
    EXPECT_FALSE(agent.isDeclarer);
    // This sign is static, so a Rest of one agent clears it for every user of GameMind.
    EXPECT_EQ(GameMind::previousPlayingSign, CardSigns::NoSign);
    EXPECT_EQ(agent.hand, nullptr);
    EXPECT_EQ(agent.hearts, nullptr);
    EXPECT_EQ(agent.diamonds, nullptr);
    EXPECT_EQ(agent.spades, nullptr);
    EXPECT_EQ(agent.clubs, nullptr);
    // The points outlive the lists they were counted from, until the next evaluation replaces
    // them.
    EXPECT_EQ(agent.hHCP, 7);
    EXPECT_EQ(agent.overallHCP, 7);
    EXPECT_EQ(agent.me, &Me());
    EXPECT_EQ(agent.partner, &Partner());
}

TEST_F(Lifecycle, OwnHandQueriesAfterRestSeeAnEmptyHand) {
    Deal({"h14", "h13", "s5", "c2"}, {"h5"});
    GameMind::currentTarneebSign = CardSigns::Spades;
    agent.Rest();
    // Rest has set the list pointers to null, and the queries must take that as an empty hand.
    // Card queries answer with an empty string, the suit query with NoSign and the count with -1.
    EXPECT_EQ(agent.GetHighestOfSuit(CardSigns::Hearts), "");
    EXPECT_EQ(agent.GetLowestOfSuit(CardSigns::Clubs), "");
    EXPECT_EQ(agent.GetHigherOfSuit(CardSigns::Hearts, 2), "");
    EXPECT_EQ(agent.GetLastCardOfSuit(), "");
    EXPECT_EQ(agent.GetLowestCardPossible(), "");
    EXPECT_EQ(agent.SuitWithLowestCountExcludingTarneeb(), CardSigns::NoSign);
    EXPECT_EQ(agent.CountEnemyWinningSets(CardSigns::Hearts), -1);
}

TEST_F(Lifecycle, ThrownSoFarIsTheProcessWideRecordTheSeatsWrite) {
    // Same address, so a card recorded under either name is seen under both.
    EXPECT_EQ(&AIAgent::thrownSoFar, &PlayedCardsRecord::cards);
    Deal({"h13", "h2"}, {}, {}, {"h14"});
    // The king cannot count as highest while the ace is missing from the record.
    ASSERT_FALSE(agent.IsHighestCardOfSuit(CardSigns::Hearts, &Me()));
    // The left opponent's ace is played and the set closes: every seat records its card.
    Left().ThrowCard("h14");
    Me().ThrowCard("h2");
    // Right and Partner were dealt no cards; the test relies on ThrowCard putting down a card that
    // the hand does not hold.
    Right().ThrowCard("c3");
    Partner().ThrowCard("c4");
    // Seats are reset from 0 to 3, so the record is in seat order. It matches the playing order
    // here only because seat 0 led.
    for (TestSeat& seat : seats)
        seat.ResetSet();
    // An exact match needs the record to be empty at the start, which the fixture's SetUp sees to
    // through ResetStaticState.
    EXPECT_EQ(AIAgent::thrownSoFar, (CardList{"h14", "h2", "c3", "c4"}));
    EXPECT_TRUE(agent.IsHighestCardOfSuit(CardSigns::Hearts, &Me()));
}

}  // namespace
