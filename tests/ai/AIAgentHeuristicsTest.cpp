// The suit-choice heuristics: the suit ranking, drawing trumps, the partner's signal, controlled
// and void suits, winning suits, long and strong suits, the opponents' winners in a suit and the
// suit the partner dominates.
#include "ai/AIAgent.h"

#include "AgentTable.h"
#include "flow/GameMind.h"
#include "platform/Random.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The letters match those of the card names, so H is the suit of h14.
constexpr CardSigns H = CardSigns::Hearts;
constexpr CardSigns D = CardSigns::Diamonds;
constexpr CardSigns S = CardSigns::Spades;
constexpr CardSigns C = CardSigns::Clubs;
// As an expected answer, None means that no suit qualifies; as a previous suit, it stands for the
// first set of a round.
constexpr CardSigns None = CardSigns::NoSign;

// Ties keep the order of entry, save in one shape: exactly three pairs where the first two tie
// below the third. H 5, D 5, C 9 gives C, D, H, while a fourth pair, S 1, restores C, H, D, S.
// Other heuristics that walk a ranking inherit this order, so a plain stable sort would change
// their answers.
TEST(SuitRanking, OrdersByValueHighestFirstWithTheThreePairException) {
    struct Case {
        const char* what;
        // The order of entry is part of the input, since it settles ties.
        std::vector<AIAgent::SuitValue> entered;
        std::vector<CardSigns> ranked;
    };
    const Case cases[] = {
        {"nothing entered", {}, {}},
        {"one pair", {{H, 3}}, {H}},
        {"two equal pairs keep their order", {{H, 5}, {D, 5}}, {H, D}},
        {"two pairs, larger second", {{H, 4}, {D, 5}}, {D, H}},
        {"three equal", {{H, 5}, {D, 5}, {C, 5}}, {H, D, C}},
        {"three, first largest", {{H, 9}, {D, 5}, {C, 5}}, {H, D, C}},
        {"three, middle largest", {{H, 5}, {D, 9}, {C, 5}}, {D, H, C}},
        {"three, last two tie above the first", {{H, 3}, {D, 5}, {C, 5}}, {D, C, H}},
        {"three, first two tie below the third", {{H, 5}, {D, 5}, {C, 9}}, {C, D, H}},
        {"three distinct", {{H, 3}, {D, 5}, {C, 9}}, {C, D, H}},
        {"four: no exception", {{H, 5}, {D, 5}, {C, 9}, {S, 1}}, {C, H, D, S}},
        {"four, two ties", {{H, 5}, {D, 5}, {C, 9}, {S, 9}}, {C, S, H, D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CardSigns> ranked;
        for (const AIAgent::SuitValue& pair : AIAgent::RankSuits(c.entered))
            ranked.push_back(pair.suit);
        EXPECT_EQ(ranked, c.ranked);
    }
}

using DrawingTrumps = AgentTable<BaseOnlyAgent>;

// In the first set the hand needs four trumps with the ace among them. Later it needs an opponent
// whose previous card was a trump, the highest trump still out, and at least one trump left in
// another hand. The last two rows bracket that final condition: nine played and four held make all
// 13, so there is nothing to draw; with eight played, one is still elsewhere.
TEST_F(DrawingTrumps, WhenThisSeatShouldPullTrumps) {
    struct Case {
        const char* what;
        CardList mine;
        CardList played;
        // None marks the first set and selects the stricter rule on length; S marks a later one.
        CardSigns previousPlayingSign;
        // One opponent's trump is enough, whichever side it came from.
        CardSigns leftsPrevious;
        CardSigns rightsPrevious;
        bool expected;
    };
    const Case cases[] = {
        {"first set, three trumps with the ace",
         {"s14", "s13", "s12", "h5"},
         {},
         None,
         None,
         None,
         false},
        {"first set, four trumps headed by the ace",
         {"s14", "s9", "s5", "s2", "h5"},
         {},
         None,
         None,
         None,
         true},
        {"first set, four trumps headed by the king",
         {"s13", "s12", "s11", "s10"},
         {},
         None,
         None,
         None,
         false},
        {"later set, the left opponent trumped",
         {"s14", "s2", "h5"},
         {"h2", "h3", "h9", "h10"},
         S,
         S,
         H,
         true},
        {"later set, the right opponent trumped", {"s14", "s2", "h5"}, {}, S, H, S, true},
        {"later set, neither opponent trumped", {"s14", "s2", "h5"}, {}, S, H, D, false},
        {"later set, the ace is still out", {"s13", "s2"}, {}, S, S, S, false},
        {"later set, the king once the ace is played", {"s13", "s2"}, {"s14"}, S, S, S, true},
        {"every trump still out is in this hand",
         {"s14", "s13", "s12", "s11"},
         {"s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"},
         S,
         S,
         S,
         false},
        {"one trump still out elsewhere",
         {"s14", "s13", "s12", "s11"},
         {"s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"},
         S,
         S,
         S,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStaticState();
        GameMind::currentTarneebSign = S;
        GameMind::previousPlayingSign = c.previousPlayingSign;
        // The king becomes the top trump only once s14 is in this list; holding s13 alone does not
        // show that the ace is gone.
        AIAgent::thrownSoFar = c.played;
        Deal(c.mine);
        Left().SetPrevious(c.leftsPrevious);
        Right().SetPrevious(c.rightsPrevious);
        EXPECT_EQ(agent.CheckPullTarneeb(), c.expected);
    }
}

// The partner needs both length and the top trump still out: three with the ace fail, and four
// with the king pass only after the ace has been played.
TEST_F(DrawingTrumps, WhenThePartnerShouldPullTrumps) {
    struct Case {
        const char* what;
        CardList partners;
        CardList played;
        bool expected;
    };
    const Case cases[] = {
        {"four trumps headed by the ace", {"s14", "s5", "s4", "s3", "h2"}, {}, true},
        {"three trumps headed by the ace", {"s14", "s5", "s4", "h2"}, {}, false},
        {"four trumps headed by the king, ace out", {"s13", "s5", "s4", "s3"}, {}, false},
        {"four trumps headed by the king, ace played", {"s13", "s5", "s4", "s3"}, {"s14"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMind::currentTarneebSign = S;
        AIAgent::thrownSoFar = c.played;
        Deal({"h5"}, c.partners);
        EXPECT_EQ(agent.CheckPullTarneebPartner(), c.expected);
    }
    // The partner's hand from the last row, which has just given true, stays in place, so the
    // change to no trump suit alone turns the answer to false.
    GameMind::currentTarneebSign = None;
    EXPECT_FALSE(agent.CheckPullTarneebPartner());
}

using SuitChoice = AgentTable<BaseOnlyAgent>;

// A suit counts as a signal only when it differs from previousPlayingSign: hearts against spades
// gives hearts, spades against spades gives None.
TEST_F(SuitChoice, SuitThePartnerSignalled) {
    struct Case {
        CardSigns partnersPrevious;
        CardSigns previousPlayingSign;
        CardSigns expected;
    };
    const Case cases[] = {
        {None, None, None},  // first set of the round
        {H, S, H},
        {C, S, C},
        {S, S, None},  // a trump is no signal
    };
    // Dealt once, since the rows differ only in the previous suits.
    Deal({"h5"});
    for (const Case& c : cases) {
        Partner().SetPrevious(c.partnersPrevious);
        GameMind::previousPlayingSign = c.previousPlayingSign;
        EXPECT_EQ(agent.SuitPartnerNeeds(), c.expected);
    }
}

// A controlled suit is a side suit of two or more cards headed by the highest card still out. In
// the spades before clubs row both suits qualify, the s13 because s14 has been played, so the
// answer there shows the order in which suits are tried.
TEST_F(SuitChoice, SuitThisSeatControls) {
    struct Case {
        const char* what;
        CardSigns trump;
        CardList mine;
        CardList played;
        CardSigns expected;
    };
    const Case cases[] = {
        {"a lone ace is skipped", S, {"h14", "d14", "d5"}, {}, D},
        {"the trump suit is skipped", H, {"h14", "h13", "s14", "s3"}, {}, S},
        {"spades come before clubs", D, {"c14", "c3", "s13", "s2"}, {"s14"}, S},
        {"a king with the ace out", S, {"h13", "h2"}, {}, None},
        {"nothing controlled", S, {"h9", "h2", "d4"}, {}, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMind::currentTarneebSign = c.trump;
        AIAgent::thrownSoFar = c.played;
        Deal(c.mine);
        EXPECT_EQ(agent.SuitINeed(), c.expected);
    }
}

// The seat asked about must be void in the suit and still hold a trump, and this seat must hold
// cards of that suit. Among several voids the one longest here wins: four clubs beat three spades,
// but at three each the later suit, spades, replaces clubs.
TEST_F(SuitChoice, SuitASeatIsOutOfWhileHoldingTrumps) {
    struct Case {
        const char* what;
        CardSigns trump;
        CardList partners;
        CardList mine;
        CardSigns expected;
    };
    const Case cases[] = {
        {"no trump left, however many voids", S, {"h5"}, {"d5", "d4", "c3"}, None},
        {"void in hearts and spades, four of each here",
         D,
         {"d5", "c3"},
         {"h5", "h4", "h3", "h2", "s5", "s4", "s3", "s2", "c9", "d9"},
         S},
        {"this seat is longer in trumps",
         D,
         {"d2", "c3"},
         {"d10", "d9", "d8", "d7", "d6", "h5", "h4", "h3", "s2"},
         None},
        {"this seat holds none of the void suit", S, {"s2", "d3", "c4"}, {"d9", "d8", "c7"}, None},
        {"equal clubs and spades: spades, walked last",
         H,
         {"h2", "d3"},
         {"c9", "c8", "c7", "s9", "s8", "s7", "d2"},
         S},
        {"longer clubs", H, {"h2", "d3"}, {"c9", "c8", "c7", "c6", "s9", "s8", "s7", "d2"}, C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMind::currentTarneebSign = c.trump;
        Deal(c.mine, c.partners);
        EXPECT_EQ(agent.SuitOutOff(&Partner()), c.expected);
    }
}

using WinningSuit = AgentTable<BaseOnlyAgent>;

// Suits are tried from the best top card down, and the first side suit whose top card is the
// highest still out is returned. In the second row the entries H 13, D 13, C 14 have the
// three-pair shape of RankSuits, giving C, D, H; clubs are trumps and are passed over, so diamonds
// come before hearts.
TEST_F(WinningSuit, ASideSuitHeadedByTheHighestCardStillOut) {
    struct Case {
        const char* what;
        CardSigns trump;
        CardList mine;
        CardList played;
        CardSigns expected;
        // Compared as a whole and in order, so the exact wording is fixed, and a search that finds
        // nothing must log nothing.
        std::vector<std::string> logs;
    };
    const Case cases[] = {
        {"aces of hearts and spades, hearts trump",
         H,
         {"h14", "s14", "d5"},
         {},
         S,
         {"Sign with highest card value in Enemy Number 1hand is :Spades",
          "Highest card value in Enemy Number 1 is :14"}},
        // Ranked clubs, diamonds, hearts: the two tied kings come in reverse.
        {"kings of hearts and diamonds, clubs trump",
         C,
         {"h13", "h3", "d13", "d4", "c14", "c2"},
         {"h14", "d14"},
         D,
         {"Sign with highest card value in Enemy Number 1hand is :Diamonds",
          "Highest card value in Enemy Number 1 is :13"}},
        {"walks past a top card still beaten",
         S,
         {"h13", "h2", "c12"},
         {"c14", "c13"},
         C,
         {"Sign with highest card value in Enemy Number 1hand is :Clubs",
          "Highest card value in Enemy Number 1 is :12"}},
        {"nothing wins", S, {"h13", "d12", "s14"}, {}, None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMind::currentTarneebSign = c.trump;
        AIAgent::thrownSoFar = c.played;
        Deal(c.mine);
        // Created after Deal, so that only lines logged by the call under test are compared.
        LogCapture capture;
        EXPECT_EQ(agent.GetSuitWithCardToWinSet(&Me()), c.expected);
        EXPECT_EQ(capture.logs, c.logs);
    }
}

// The number in the log follows the seat passed in: 1 for this seat in the test above, 3 for the
// partner here.
TEST_F(WinningSuit, NamesTheSeatAskedAbout) {
    GameMind::currentTarneebSign = S;
    Deal({"h2"}, {"c14", "c5", "h3"});
    LogCapture capture;
    EXPECT_EQ(agent.GetSuitWithCardToWinSet(&Partner()), C);
    EXPECT_EQ(capture.logs, (std::vector<std::string>{
                                "Sign with highest card value in Enemy Number 3hand is :Clubs",
                                "Highest card value in Enemy Number 3 is :14"}));
}

using SeatSuits = AgentTable<BaseOnlyAgent>;

// An empty hand gives hearts, not None, so the answer does not prove that the seat holds the suit.
// Equal lengths go to the suit entered first: three clubs and three spades give clubs.
TEST_F(SeatSuits, LongestSuit) {
    struct Case {
        CardList mine;
        CardSigns expected;
    };
    const Case cases[] = {
        {{}, H},
        {{"s9", "s8", "s7", "s6", "h2"}, S},
        {{"c9", "c8", "c7", "s9", "s8", "s7", "h3", "h2"}, C},  // clubs entered before spades
        {{"d9", "d8", "d7", "d6", "h5", "h4"}, D},
    };
    GameMind::currentTarneebSign = D;  // the trump suit counts like any other
    for (const Case& c : cases) {
        Deal(c.mine);
        EXPECT_EQ(agent.SuitWithHighestCount(&Me()), c.expected);
    }
}

// The suit is chosen by its top card first, and only that suit is then checked for five cards.
// There is no second choice: four hearts with the ace give None even beside seven diamonds headed
// by the king.
TEST_F(SeatSuits, SuitWithTheBestTopCardWhenFiveLong) {
    struct Case {
        const char* what;
        CardList mine;
        CardSigns expected;
    };
    const Case cases[] = {
        {"best top card in four cards, seven elsewhere",
         {"h14", "h5", "h4", "h3", "d13", "d9", "d8", "d7", "d6", "d5", "d4"},
         None},
        {"best top card in five cards", {"h14", "h5", "h4", "h3", "h2", "d13"}, H},
        {"equal tops: the first entered, though shorter",
         {"h14", "h5", "h4", "h3", "d14", "d9", "d8", "d7", "d6"},
         None},
        {"equal tops: clubs entered before spades",
         {"c14", "c9", "c8", "c7", "c6", "s14", "s5", "s4", "s3", "s2"},
         C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal(c.mine);
        EXPECT_EQ(agent.GetSuitWithHighestCardValue(&Me()), c.expected);
    }
}

// The threshold includes 6 itself: a bare ace and queen reach it, an ace and jack with two small
// cards stop at 5. Among suits that pass, the larger total wins, as ace king does over ace queen,
// and equal totals go to hearts before spades and clubs before spades.
TEST_F(SeatSuits, SuitWithTheMostPointsWhenSixOrMore) {
    struct Case {
        const char* what;
        CardList mine;
        CardSigns expected;
    };
    const Case cases[] = {
        {"ace queen and three small: 7", {"h14", "h12", "h5", "h4", "h3", "d2"}, H},
        {"ace jack and two small: 5", {"h14", "h11", "h5", "h4", "d2"}, None},
        {"ace queen: exactly 6", {"d14", "d12", "h3"}, D},
        {"the strongest of two", {"h14", "h12", "c14", "c13", "d5"}, C},
        {"equal clubs and spades: clubs", {"s14", "s12", "c14", "c12"}, C},
        {"equal hearts and spades: hearts", {"s14", "s12", "h14", "h12"}, H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal(c.mine);
        EXPECT_EQ(agent.GetSuitWithHighestPoints(&Me()), c.expected);
    }
}

using EnemyWinners = AgentTable<BaseOnlyAgent>;

// The opponents' cards are merged into one list with an entry for each of the left opponent's
// cards, and the entries above the better of the two partners' top cards are counted. The sides
// are therefore not interchangeable: a void left opponent gives 0 even when the right one holds
// ace and king. A result of -1 means that this seat or the partner is void.
TEST_F(EnemyWinners, CountsTheOpponentsCardsAboveBothPartnersTopCards) {
    struct Case {
        const char* what;
        CardList mine, partners, lefts, rights;
        int expected;
    };
    const Case cases[] = {
        {"the partner is void", {"h5"}, {}, {"h14", "h13"}, {"h12"}, -1},
        {"this seat is void", {}, {"h5"}, {"h14", "h13"}, {"h12"}, -1},
        {"left 4 3 2, right king, over queen and jack",
         {"h12"},
         {"h11"},
         {"h4", "h3", "h2"},
         {"h13"},
         2},
        {"the left opponent is void", {"h2"}, {"h3"}, {}, {"h14", "h13"}, 0},
        // L = 5, 10 and the right's 14, 13, 12 give 13, 14.
        {"left 10 5, right ace king queen",
         {"h11"},
         {"h2"},
         {"h10", "h5"},
         {"h14", "h13", "h12"},
         2},
        // L = 5, 6, 7 and the right's king give 7, 13, 13: the king counts twice.
        {"one card entering twice", {"h4"}, {"h3"}, {"h7", "h6", "h5"}, {"h13"}, 3},
        {"nothing above the partner's ace", {"h2"}, {"h14"}, {"h13", "h12"}, {"h11"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The right hand goes before the left, the reverse of the fields in Case; swapping them
        // would change the counts.
        Deal(c.mine, c.partners, c.rights, c.lefts);
        EXPECT_EQ(agent.CountEnemyWinningSets(H), c.expected);
    }
    // No suit at all gives 0, not the -1 of a void.
    EXPECT_EQ(agent.CountEnemyWinningSets(None), 0);
}

// GetSuitPartnerDominatesWith tries the suits in a random order, so one call proves little.
// Gathering the answers of many seeds in a set shows both what can come out and what cannot: a set
// of one suit means that the order made no difference.
class PartnerDominates : public AgentTable<BaseOnlyAgent> {
protected:
    /// The answers over a range of seeds of the shared generator.
    std::set<CardSigns> AnswersOverSeeds(int seeds) {
        std::set<CardSigns> answers;
        for (int seed = 1; seed <= seeds; ++seed) {
            // Seeding before each call ties an answer to its seed alone, not to the draws used by
            // earlier calls.
            Random::InitState(seed);
            answers.insert(agent.GetSuitPartnerDominatesWith());
        }
        return answers;
    }
};

// In every suit the opponents' one card beats this seat's two; the partner's hearts are two cards
// that none of theirs beats, while the partner's single side cards each meet one enemy winner.
const CardList kMine = {"h2", "d2", "c2", "s2"};
// Hearts are two cards against no enemy winner. In diamonds the lone 3 faces ace and king, but the
// left opponent's single card limits the count to 1, and one card against one winner is not
// enough.
const CardList kPartnerLongInHearts = {"h14", "h13", "d3", "c3", "s3"};
const CardList kLefts = {"h3", "d14", "c14", "s14"};
const CardList kRights = {"h4", "d13", "c13", "s13"};

TEST_F(PartnerDominates, TheOnlySuitThatQualifiesWhateverTheDraws) {
    Deal(kMine, kPartnerLongInHearts, kRights, kLefts);
    EXPECT_EQ(AnswersOverSeeds(40), std::set<CardSigns>{H});
}

// Unlike SuitINeed and GetSuitWithCardToWinSet, this search does not skip trumps.
TEST_F(PartnerDominates, TheTrumpSuitTakesPart) {
    GameMind::currentTarneebSign = H;
    Deal(kMine, kPartnerLongInHearts, kRights, kLefts);
    EXPECT_EQ(AnswersOverSeeds(10), std::set<CardSigns>{H});
}

// The partner's one heart, the king, meets one winner, the left opponent's ace. Equal numbers do
// not qualify: the partner needs strictly more cards than there are winners.
TEST_F(PartnerDominates, NoneWhenThePartnerHasNoMoreCardsThanTheEnemyWinners) {
    Deal(kMine, {"h13", "d3", "c3", "s3"}, kRights, {"h14", "d14", "c14", "s14"});
    EXPECT_EQ(AnswersOverSeeds(20), std::set<CardSigns>{None});
}

// CountEnemyWinningSets gives -1 for such a suit, and the partner's two hearts exceed that, so
// comparing the numbers alone would let hearts through. The void has to be ruled out separately.
TEST_F(PartnerDominates, ASuitThisSeatIsVoidInNeverQualifies) {
    Deal({"d2", "c2", "s2"}, kPartnerLongInHearts, kRights, kLefts);
    EXPECT_EQ(AnswersOverSeeds(20), std::set<CardSigns>{None});
}

TEST_F(PartnerDominates, TriesTheSuitsInADrawnOrder) {
    // Hearts and spades both qualify: different draws give either.
    Deal(kMine, {"h14", "h13", "d3", "c3", "s14", "s12"}, {"h4", "d13", "c13", "s4"},
         {"h3", "d14", "c14", "s3"});
    EXPECT_EQ(AnswersOverSeeds(64), (std::set<CardSigns>{H, S}));
}

TEST_F(PartnerDominates, TriesTheSuitsInTheGamesShuffledOrder) {
    // Golden orders worked out by hand from the shared generator's first draws for each seed,
    // starting from hearts, diamonds, clubs, spades. Seeds 10, 20, 28 and 30 redraw a position
    // that was already drawn.
    struct Case {
        int seed;
        std::vector<CardSigns> order;
    };
    // The orders follow from walking positions 0 to 3 and swapping each with the position drawn.
    // For seed 4, draws 2, 2, 3, 1 turn H D C S into C D H S, then C H D S, C H S D and finally C
    // D S H. Draws marked (again) are thrown away without a swap, so they shift the later ones.
    const Case cases[] = {
        {4, {C, D, S, H}},   // draws 2 2 3 1
        {10, {C, D, S, H}},  // draws 1 1(again) 0 3 0
        {20, {D, C, H, S}},  // draws 3 2 3 3(again) 0
        {28, {S, C, D, H}},  // draws 1 1(again) 1(again) 2 0 0
        {30, {C, D, H, S}},  // draws 1 1(again) 1(again) 1(again) 0 0 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed);
        // Every suit in which this seat holds a card qualifies: the partner holds its ace and
        // king and the opponents nothing. Taking away the suit found reveals the next one.
        std::vector<CardSigns> remaining = {H, D, C, S};
        std::vector<CardSigns> tried;
        for (int k = 0; k < 4; ++k) {
            CardList mine;
            for (CardSigns suit : remaining)
                mine.push_back(Cards::Make(suit, 2));
            Deal(mine, {"h14", "h13", "d14", "d13", "c14", "c13", "s14", "s13"});
            // The same seed in each round rebuilds the same order; with the suits already found
            // gone from this hand, the call must return the next one in it.
            Random::InitState(c.seed);
            const CardSigns found = agent.GetSuitPartnerDominatesWith();
            tried.push_back(found);
            // Should a call return None, nothing is removed here, and the None kept in tried makes
            // the comparison below fail.
            remaining.erase(std::remove(remaining.begin(), remaining.end(), found),
                            remaining.end());
        }
        EXPECT_EQ(tried, c.order);
    }
}

// The opponents hold nothing, so all four suits qualify and the answer is simply the first suit of
// the shuffled order.
TEST_F(PartnerDominates, EverySuitCanComeFirstAndASeedReplays) {
    Deal({"h2", "d2", "c2", "s2"}, {"h14", "h13", "d14", "d13", "c14", "c13", "s14", "s13"});
    EXPECT_EQ(AnswersOverSeeds(64), (std::set<CardSigns>{H, D, S, C}));
    for (int seed : {3, 17, 99}) {
        Random::InitState(seed);
        const CardSigns first = agent.GetSuitPartnerDominatesWith();
        // The first call has used up draws, so the generator must be set back before the repeat
        // can match.
        Random::InitState(seed);
        EXPECT_EQ(agent.GetSuitPartnerDominatesWith(), first);
    }
}

}  // namespace
