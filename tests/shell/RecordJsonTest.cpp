// A game's record as JSON: written and read back equal (a played game's, and one with the
// widest seeds, which must come back exact), and a table of malformed records, each refused
// with the member it names.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/CardDeck.h"
#include "flow/RoundReplay.h"
#include "shell/RecordJson.h"
#include "tests/support/StaticState.h"
#include "tools/sim/Simulator.h"

namespace {

using nlohmann::json;

// The top of the seed range, 18446744073709551615. The refusal table below uses the value one past
// it, 18446744073709551616, so the two tests together pin both sides of the 64-bit limit.
constexpr std::uint64_t kWidest = std::numeric_limits<std::uint64_t>::max();
// 2^53 + 1 is 9007199254740993; a double would round it to 9007199254740992, so a reader or writer
// that goes through floating point fails the equality check.
constexpr std::uint64_t kPastDoubles = (std::uint64_t{1} << 53) + 1;  // no double holds it

/// A round of three decisions whose generator positions are the widest values.
RoundRecord SmallRound() {
    RoundRecord round;
    // Seat 3 is the highest the reader accepts; the table of malformed records tries 4 and -1.
    round.dealer = 3;
    int i = 0;
    // Deals the 52 cards in turn, card i to hand i % 4: Hearts 2 goes to hand 0, and Diamonds 2,
    // at i = 13, to hand 1. Each hand ends with exactly 13, which the "a hand of 14" case needs,
    // since it adds just one card.
    for (CardSigns sign : {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Clubs, CardSigns::Spades})
        for (int rank = 2; rank <= 14; ++rank, ++i) round.hands[static_cast<std::size_t>(i % 4)].push_back(Cards::Make(sign, rank));
    round.dealSeed = kWidest;
    round.replayedDeal = true;
    round.dealt = {kWidest, 52};
    // The order matters to the malformed cases, whose paths count on bids at 0 and 1, a trump at 2
    // and a card at 3. The bid of 0 is the lowest the reader takes.
    round.decisions = {RoundDecision::OfBid(0, 7), RoundDecision::OfBid(1, 0), RoundDecision::OfTrump(0, CardSigns::Clubs, 7),
                       RoundDecision::OfCard(0, "h2")};
    round.decisions[0].after = {kPastDoubles, 60};
    round.decisions[1].after = {0, 0};
    // The draw count must stay within RecordJson::kMaxDraws, or the sound record itself would be
    // refused.
    round.decisions[2].after = {kWidest - 1, 99999999};
    // 4294967296 is 2^32, the first value that a 32-bit field would cut to 0.
    round.decisions[3].after = {4294967296u, 1};
    return round;
}

// Goes by way of the dumped text, not just the json value, so that anything lost in printing or
// parsing shows up as a difference.
std::optional<GameRecord> ThroughText(const GameRecord& game, std::string* error = nullptr) {
    return RecordJson::GameFromJson(json::parse(RecordJson::ToJson(game).dump()), error);
}

TEST(RecordJson, APlayedGameComesBackEqual) {
    // A repeatable source: each call multiplies a counter starting at 7 by an odd constant,
    // wrapping at 64 bits. An odd multiplier keeps the seeds distinct, and they spread over the
    // full 64-bit range.
    CardDeck::SetSeedSource([n = std::uint64_t{7}]() mutable { return (n++) * 0xD1B54A32D192ED03ull; });
    GameOptions options;
    options.difficulty = 2;
    options.human = "superhard";
    options.seed = 12;
    GameRecord played;
    {
        // The simulator lives only in this block, so it is gone before the seed source is cleared
        // and the static state reset; the record is kept outside it.
        Simulator sim;
        played = sim.PlayGame(options).record;
    }
    CardDeck::SetSeedSource({});
    ResetStaticState();
    // The first assertion comes after the clean-up, because a failed ASSERT leaves the test at
    // once and would otherwise leave the seed source set for later tests.
    ASSERT_GE(played.rounds.size(), 2u);
    std::string error;
    const std::optional<GameRecord> back = ThroughText(played, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, played);
    // Checks the copy that was read back, so the JSON form is shown to keep all that a replay
    // needs.
    EXPECT_TRUE(RoundReplay::Check(*back));
}

TEST(RecordJson, SixtyFourBitSeedsComeBackExact) {
    GameRecord game;
    game.rounds = {SmallRound(), SmallRound()};
    // The second round differs in having no deal number and replayed false, so the null form and
    // both values of the flag are covered.
    game.rounds[1].dealSeed.reset();
    game.rounds[1].replayedDeal = false;
    std::string error;
    const std::optional<GameRecord> back = ThroughText(game, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, game);
    const std::string text = RecordJson::ToJson(game).dump();
    // Equality alone would not prove this: the library also keeps unsigned 64-bit integers exact
    // when they are bare numbers. The quotes in the searched text are what pin the string form.
    EXPECT_NE(text.find("\"18446744073709551615\""), std::string::npos) << "a seed is written as a string";
    EXPECT_NE(text.find("\"9007199254740993\""), std::string::npos);
    // Matches only because dump() without an indent puts no space after the colon.
    EXPECT_NE(text.find("\"deal\":null"), std::string::npos) << "a deal handed whole has no number";
}

TEST(RecordJson, OneRoundComesBackEqual) {
    std::string error;
    // Hands the json value straight to the reader, without the text step, and exercises the
    // single-round entry points.
    const std::optional<RoundRecord> back = RecordJson::RoundFromJson(RecordJson::ToJson(SmallRound()), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, SmallRound());
}

TEST(RecordJson, AMalformedRecordIsRefusedNamingTheMember) {
    // One way to damage a sound record: spoil edits it in place, and name labels the case when it
    // fails.
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        // Looked for inside the error, so it may be just its beginning, as in "rounds[0].dealt[1]
        // is past".
        const char* reason;
    };
    // Assigning through a pointer also creates a member that is missing; the "two kinds" case
    // relies on this to put a card beside decision 0's bid.
    auto set = [](const char* pointer, json value) {
        return [p = json::json_pointer(pointer), value](json& j) { j[p] = value; };
    };
    // The empty pointer stands for the whole document, so drop("", "rounds") removes a member of
    // the game itself.
    auto drop = [](const char* pointer, const char* member) {
        return [p = json::json_pointer(pointer), member](json& j) { j[p].erase(member); };
    };
    const Case cases[] = {
        {"not an object", [](json& j) { j = json::array(); }, "the game is not an object"},
        {"no rounds", drop("", "rounds"), "the game has no \"rounds\""},
        {"rounds not an array", set("/rounds", "x"), "rounds is not an array"},
        {"a round that is a number", set("/rounds/0", 3), "rounds[0] is not an object"},
        {"no dealer", drop("/rounds/0", "dealer"), "rounds[0] has no \"dealer\""},
        {"a dealer past the seats", set("/rounds/0/dealer", 4), "rounds[0].dealer is not from 0 to 3"},
        {"a negative dealer", set("/rounds/0/dealer", -1), "rounds[0].dealer is not from 0 to 3"},
        {"a dealer as text", set("/rounds/0/dealer", "0"), "rounds[0].dealer is not a whole number"},
        {"a dealer of 0.5", set("/rounds/0/dealer", 0.5), "rounds[0].dealer is not a whole number"},
        {"no deal", drop("/rounds/0", "deal"), "rounds[0] has no \"deal\""},
        {"a deal number with a bad letter", set("/rounds/0/deal", "3U"), "rounds[0].deal is not a deal's number"},
        {"a deal number as a number", set("/rounds/0/deal", 12), "rounds[0].deal is not a string"},
        {"replayed as text", set("/rounds/0/replayed", "no"), "rounds[0].replayed is not true or false"},
        {"three hands", [](json& j) { j["rounds"][0]["hands"].erase(3); }, "rounds[0].hands does not hold 4 values"},
        {"a hand of 14", [](json& j) { j["rounds"][0]["hands"][1].push_back("x"); }, "rounds[0].hands[1] holds more than 13"},
        {"a card as a number", set("/rounds/0/hands/2/5", 7), "rounds[0].hands[2][5] is not a string"},
        {"a card of four letters", set("/rounds/0/hands/2/5", "h100"), "rounds[0].hands[2][5] is longer than a card"},
        {"a seed as a number", set("/rounds/0/dealt/0", 5), "rounds[0].dealt[0] is not a string"},
        {"a seed with a letter", set("/rounds/0/dealt/0", "12a"), "rounds[0].dealt[0] is not a seed"},
        {"an empty seed", set("/rounds/0/dealt/0", ""), "rounds[0].dealt[0] is not a seed"},
        {"a seed past 64 bits", set("/rounds/0/dealt/0", "18446744073709551616"), "rounds[0].dealt[0] is a seed past 64 bits"},
        {"negative draws", set("/rounds/0/dealt/1", -1), "rounds[0].dealt[1] is not a count of draws"},
        {"draws past any game's", set("/rounds/0/dealt/1", RecordJson::kMaxDraws + 1), "rounds[0].dealt[1] is past"},
        {"a position of one value", set("/rounds/0/dealt", json::array({"1"})), "rounds[0].dealt does not hold 2 values"},
        {"decisions not an array", set("/rounds/0/decisions", json::object()), "rounds[0].decisions is not an array"},
        {"a decision of two kinds", set("/rounds/0/decisions/0/card", json::array({0, "h2"})),
         "rounds[0].decisions[0] is not one of a bid, a trump or a card"},
        {"a decision of no kind", drop("/rounds/0/decisions/1", "bid"), "rounds[0].decisions[1] is not one of"},
        {"a bid without its seat", set("/rounds/0/decisions/0/bid", json::array({7})), "rounds[0].decisions[0].bid does not hold 2"},
        {"a bid by seat 4", set("/rounds/0/decisions/0/bid/0", 4), "rounds[0].decisions[0].bid[0] is not from 0 to 3"},
        {"a bid of 14", set("/rounds/0/decisions/0/bid/1", 14), "rounds[0].decisions[0].bid[1] is not from 0 to 13"},
        {"a trump that is no suit", set("/rounds/0/decisions/2/trump/1", "Stars"), "rounds[0].decisions[2].trump[1] is not Hearts"},
        {"a card as a number in play", set("/rounds/0/decisions/3/card/1", 2), "rounds[0].decisions[3].card[1] is not a string"},
        {"no generator position", drop("/rounds/0/decisions/3", "rng"), "rounds[0].decisions[3] has no \"rng\""},
        {"a huge count of decisions",
         [](json& j) {
             // Copies a well-formed bid 200 times, making 204 decisions, so that the count is the
             // only thing wrong.
             for (int i = 0; i < 200; ++i) j["rounds"][0]["decisions"].push_back(j["rounds"][0]["decisions"][0]);
         },
         "rounds[0].decisions holds more decisions than a round has"},
    };
    GameRecord game;
    game.rounds = {SmallRound()};
    const json sound = RecordJson::ToJson(game);
    // The undamaged record must be accepted first; otherwise a refusal below could come from
    // something other than the damage.
    ASSERT_TRUE(RecordJson::GameFromJson(sound));
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's damage never reaches the next.
        json spoiled = sound;
        c.spoil(spoiled);
        std::string error;
        EXPECT_FALSE(RecordJson::GameFromJson(spoiled, &error)) << c.name;
        // EXPECT rather than ASSERT, so one wrong message does not hide the cases after it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
