// The recorder's own check of every card against the follow-suit rule: the cards it counts as
// illegal (empty, not held, not following a suit still held) and the ones it lets pass (a
// discard once void, a card of a hand dealt with strange strings or a card twice).
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/sim/GameRecorder.h"

namespace {

using namespace std::string_literals;

// One round as the recorder sees it. The index into hands is the seat, and plays lists the cards
// in the order they fall, so every fourth entry starts a new set.
struct RecorderCase {
    const char* name;
    std::array<CardList, 4> hands;
    std::vector<std::pair<int, std::string>> plays;  // seat, card, four to a set
    int illegal;
    const char* firstIllegal;  // the start of the first illegal card's line; "" when none
};

const RecorderCase kCases[] = {
    {"FollowingSuitIsLegal",
     {{{"h14", "s2"}, {"h2", "s3"}, {"h3", "s4"}, {"h4", "s5"}}},
     {{0, "h14"}, {1, "h2"}, {2, "h3"}, {3, "h4"}, {0, "s2"}, {1, "s3"}, {2, "s4"}, {3, "s5"}},
     0, ""},
    {"NotFollowingWhileHoldingTheSuit",
     {{{"h14", "s2"}, {"h2", "d5"}, {"h3", "s4"}, {"h4", "s5"}}},
     {{0, "h14"}, {1, "d5"}, {2, "h3"}, {3, "h4"}},
     1, "round 1: seat 1 played"},
    {"NotFollowingClubsWhileHoldingOne",
     {{{"c14"}, {"c2", "d5"}, {"d3"}, {"c4"}}},
     {{0, "c14"}, {1, "d5"}, {2, "d3"}, {3, "c4"}},
     1, "round 1: seat 1 played"},
    {"DiscardWhenVoid",
     {{{"h14"}, {"d5"}, {"c3"}, {"s4"}}},
     {{0, "h14"}, {1, "d5"}, {2, "c3"}, {3, "s4"}},
     0, ""},
    {"VoidOnceTheLastCardOfTheSuitIsGone",
     {{{"h14", "h13"}, {"h2", "d5"}, {"h3", "h4"}, {"h6", "h7"}}},
     {{0, "h14"}, {1, "h2"}, {2, "h3"}, {3, "h6"}, {0, "h13"}, {1, "d5"}, {2, "h4"}, {3, "h7"}},
     0, ""},
    {"DiscardFirstThenFollowLater",
     {{{"h14", "h13"}, {"h2", "d5"}, {"h3", "h4"}, {"h6", "h7"}}},
     {{0, "h14"}, {1, "d5"}, {2, "h3"}, {3, "h6"}, {0, "h13"}, {1, "h2"}, {2, "h4"}, {3, "h7"}},
     1, "round 1: seat 1 played"},
    {"CardNotHeldAndEmptyCard",
     {{{"h14"}, {"h2"}, {"h3"}, {"h4"}}},
     {{0, "h14"}, {1, "h9"}, {2, ""}, {3, "h4"}},
     2, "round 1: seat 1 played"},
    {"ACardPlayedTwice",
     {{{"h14", "s2"}, {"h2", "s3"}, {"h3", "s4"}, {"h4", "s5"}}},
     {{0, "h14"}, {1, "h2"}, {2, "h3"}, {3, "h4"}, {0, "h14"}, {1, "s3"}, {2, "s4"}, {3, "s5"}},
     1, "round 1: seat 0 played"},
    {"AnEmptyLeadLeavesAnySuitFree",
     {{{"h14"}, {"h2", "d5"}, {"h3"}, {"h4"}}},
     {{0, ""}, {1, "d5"}, {2, "h3"}, {3, "h4"}},
     1, "round 1: seat 0 played"},
    {"StringsThatAreAlmostCardsAreNotHeld",
     {{{"h14", "s2", "c9"}, {"h2", "s3", "c14"}, {"h3", "s4", "c10"}, {"h4", "s5", "c11"}}},
     {{0, "h14"}, {1, "h02"}, {2, "h3"}, {3, "h4"}, {0, "s2"}, {1, "s3 "}, {2, "s4"}, {3, "s5"},
      {0, "c9"}, {1, "c014"}, {2, "c1"}, {3, "c11"}},
     4, "round 1: seat 1 played"},
    {"RanksAndLettersOutsideTheDeckAreNotHeld",
     // ':' follows '9': read as a digit it would make "h:" the ten and "h1:" the twenty.
     {{{"h10", "h9"}, {"h11", "h2"}, {"h12", "h3"}, {"h13", "h4"}}},
     {{0, "h:"}, {1, "h1"}, {2, "h1:"}, {3, "H13"}, {0, "h10"}, {1, "h11"}, {2, "h12"}, {3, "h13"},
      {0, "h9"}, {1, "h2"}, {2, "h3"}, {3, "h4"}},
     4, "round 1: seat 0 played"},
    {"StringsWithANulInsideOrOfAnotherLengthAreNotHeld",
     // A string of two or three characters is read as a card: "h3\0" ends in no digit, the '\0'
     // after "s" is no rank, and "h11G" has one character too many (read by its last character as
     // a rank with a ten for each character past the second, it would be the jack).
     {{{"h2", "h10", "s2"}, {"h3", "h11", "s3"}, {"h4", "h12", "s4"}, {"h5", "h14", "s5"}}},
     {{0, "h2"}, {1, "h3\0"s}, {2, "h4"}, {3, "h5"}, {0, "h10"}, {1, "h11G"}, {2, "h12"}, {3, "h14"},
      {0, "s2"}, {1, "s"}, {2, "s4"}, {3, "s5"}},
     3, "round 1: seat 1 played"},
    {"AHandWithAStringOfANulAfterTheLetter",
     // "h\0" is no card: the hand is judged word for word, and holds no diamond.
     {{{"d5"}, {"h\0"s, "s4"}, {"d3"}, {"d4"}}},
     {{0, "d5"}, {1, "s4"}, {2, "d3"}, {3, "d4"}},
     0, ""},
    {"AHandWithAStringThatIsNoCard",
     {{{"x9", "h14"}, {"h2", "d5"}, {"h3", "s4"}, {"h4", "s5"}}},
     {{0, "x9"}, {1, "d5"}, {2, "s4"}, {3, "h4"}, {0, "h14"}, {1, "h2"}, {2, "h3"}, {3, "s5"}},
     0, ""},
    {"AHandWithACardTwice",
     {{{"h5", "h5"}, {"h2", "s3"}, {"h3", "s4"}, {"h4", "s5"}}},
     {{0, "h5"}, {1, "s3"}, {2, "h3"}, {3, "h4"}, {0, "h5"}, {1, "h2"}, {2, "s4"}, {3, "s5"}},
     1, "round 1: seat 1 played"},
};

// The fixture holds no state; it only carries the row type, so that each row runs as a test of its
// own.
class RecorderCards : public ::testing::TestWithParam<RecorderCase> {};

// Feeds the recorder directly, without a game. No call marks the end of a set, so in rows with
// eight or more cards the recorder has to find each new lead from the cards alone.
TEST_P(RecorderCards, CountsTheCardsTheFollowSuitRuleForbids) {
    const RecorderCase& c = GetParam();
    GameRecorder recorder(nullptr);
    recorder.RoundSetUp(0);
    // All four hands go in before the first card, because each card is judged against what its
    // seat still holds.
    for (int seat = 0; seat < 4; ++seat) recorder.HandSorted(seat, c.hands[static_cast<std::size_t>(seat)]);
    for (const auto& [seat, card] : c.plays) recorder.CardCredited(seat, card);
    EXPECT_EQ(recorder.illegalCards(), c.illegal);
    // A search that may match only at position 0 is a prefix test, so the rest of the message can
    // change without breaking the rows.
    EXPECT_EQ(recorder.firstIllegal().rfind(c.firstIllegal, 0), 0u) << recorder.firstIllegal();
    // An empty prefix matches any text, so rows without an illegal card need this exact comparison
    // as well.
    if (c.illegal == 0) {
        EXPECT_EQ(recorder.firstIllegal(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecorderCards, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecorderCase>& param) {
                             // GoogleTest builds the test name from this, so row names must be
                             // unique and contain only letters and digits.
                             return std::string(param.param.name);
                         });

TEST(RecorderCardsAcrossRounds, ANewDealReplacesTheHands) {
    // The cards of the first round's hand are gone with it: the second deal alone counts.
    const std::array<std::string, 4> secondDeal = {"s2", "s3", "s4", "s5"};
    GameRecorder recorder(nullptr);
    recorder.RoundSetUp(0);
    // Every seat gets the same h14 and never plays it in this round, so a hand that was wrongly
    // kept would show in the next one.
    for (int seat = 0; seat < 4; ++seat) recorder.HandSorted(seat, {"h14"});
    recorder.RoundSetUp(1);
    for (int seat = 0; seat < 4; ++seat) recorder.HandSorted(seat, {secondDeal[static_cast<std::size_t>(seat)]});
    // With the old hands kept, this lead would be legal and the three spades after it would each
    // count as failing to follow hearts, giving 3 instead of 1.
    recorder.CardCredited(0, "h14");
    for (int seat = 1; seat < 4; ++seat) recorder.CardCredited(seat, secondDeal[static_cast<std::size_t>(seat)]);
    EXPECT_EQ(recorder.illegalCards(), 1);
    // RoundSetUp takes a round index from 0 while the message counts from 1, so index 1 is
    // reported as round 2.
    EXPECT_EQ(recorder.firstIllegal().rfind("round 2: seat 0 played", 0), 0u) << recorder.firstIllegal();
}

TEST(RecorderTrace, EveryCardHasItsLineLegalOrNotAndWhateverTheHand) {
    // Seat 1's hand has a string that is no card (judged word for word; it holds no heart, so any
    // card of it may follow), the others are hands of cards; seat 2's card is not held and seat 3
    // does not follow.
    std::ostringstream trace;
    GameRecorder recorder(&trace);
    recorder.RoundSetUp(3);
    const std::array<CardList, 4> hands = {{{"h14"}, {"x9", "d2"}, {"h3"}, {"h4", "s5"}}};
    for (int seat = 0; seat < 4; ++seat) recorder.HandSorted(seat, hands[static_cast<std::size_t>(seat)]);
    trace.str("");
    const std::vector<std::pair<int, std::string>> plays = {{0, "h14"}, {1, "x9"}, {2, "h9"}, {3, "s5"}};
    for (const auto& [seat, card] : plays) recorder.CardCredited(seat, card);
    EXPECT_EQ(trace.str(), "play 0 h14\nplay 1 x9\nplay 2 h9\nplay 3 s5\n");
    EXPECT_EQ(recorder.illegalCards(), 2);
}

}  // namespace
