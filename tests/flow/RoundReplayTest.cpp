// The rules read over a round's record: the referee's own record of simulated games reads back
// as the trace the game printed while it played, at every level; the state at chosen points of a
// known round (hands, bids, the table, the closed sets, whose turn); the bidding's order in a
// table of answers; and records that break a rule, each refused with its reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "core/CardDeck.h"
#include "flow/RoundReplay.h"
#include "tests/support/StaticState.h"
#include "tools/sim/Simulator.h"

namespace {

// ---------------------------------------------------------------- the referee's own records

struct PlayedGame {
    // What the game printed through the trace stream while it ran. It is kept beside the outcome,
    // whose record is replayed and compared with it.
    std::string trace;
    GameOutcome outcome;
};

/// One game at `level`, the human's seat played by the strategy of the same strength, the
/// shared generator seeded with `seed` and the rounds shuffled from 64-bit seeds made from it.
/// With `deals`, the rounds are dealt from that list instead, and the game stops when it runs out.
PlayedGame Play(int level, int seed, GameOptions::Mode mode = GameOptions::Mode::Fast, std::vector<CardList> deals = {}) {
    // The counter is local and the seed source below holds it by reference, so the source must be
    // cleared before this function returns. A game's seeds depend only on `seed`: for seed 3 the
    // counter starts at 3 * 1000003 + 17 = 3000026.
    std::uint64_t next = static_cast<std::uint64_t>(seed) * 1000003u + 17u;
    // Unsigned arithmetic wraps modulo 2^64, and the multiplier is odd, so two different counter
    // values never give the same seed.
    CardDeck::SetSeedSource([&next] { return next++ * 0x9E3779B97F4A7C15ull; });
    std::ostringstream trace;
    GameOptions options;
    options.mode = mode;
    options.difficulty = level;
    // The level doubles as the index into the strategy names, so a level without an entry there
    // must not be passed.
    options.human = Simulator::StrategyNames()[static_cast<std::size_t>(level)];
    options.expertWorlds = 1;
    options.seed = seed;
    options.trace = &trace;
    options.deals = std::move(deals);
    PlayedGame game;
    {
        // The simulator has a block of its own so that it is destroyed before the seed source is
        // cleared and the static state is reset. The outcome is stored in `game`, declared outside
        // the block, and outlives it.
        Simulator sim;
        game.outcome = sim.PlayGame(options);
    }
    // Without these two calls the next game would draw its shuffles through a reference to a dead
    // local and start from the static state this one left behind.
    CardDeck::SetSeedSource({});
    ResetStaticState();
    game.trace = trace.str();
    return game;
}

// The text comes from the record alone, with nothing of the simulator involved, so a match with
// the printed trace shows that the record holds all the trace needs.
std::string TraceOf(const GameRecord& record) {
    std::ostringstream out;
    RoundReplay::PrintTrace(record, out);
    return out.str();
}

/// The first line where two traces differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    // Compares line by line from the top and stops at the first mismatch, or where one text ends
    // before the other. Two texts that differ only in a newline at the very end give "none", since
    // getline yields the same lines for both.
    std::istringstream x(a), y(b);
    std::string l, m;
    for (int n = 1;; ++n) {
        // Both reads are done before either result is tested, so the two streams stay on the same
        // line number. Joining them with && would skip the second read once the first had failed.
        const bool more = static_cast<bool>(std::getline(x, l)), moreToo = static_cast<bool>(std::getline(y, m));
        // Both ran out in the same step, so no line differs.
        if (!more && !moreToo) return "none";
        if (!more || !moreToo || l != m) return "line " + std::to_string(n) + ": \"" + l + "\" / \"" + m + "\"";
    }
}

// Checks one finished game in three ways: its record obeys the rules, replaying it prints the same
// text as the game did, and the scores computed from it match the outcome. The function returns
// void because ASSERT_FALSE needs that; a failed assertion leaves this helper only, and the
// calling test goes on.
void ExpectRecordReadsAsTheTrace(const PlayedGame& game, const std::string& what) {
    const GameRecord& record = game.outcome.record;
    ASSERT_FALSE(record.rounds.empty()) << what;
    std::string error;
    EXPECT_TRUE(RoundReplay::Check(record, &error)) << what << ": " << error;
    const std::string replayed = TraceOf(record);
    EXPECT_EQ(replayed, game.trace) << what << ", first difference " << FirstDifference(replayed, game.trace);
    // The second argument is a number of rounds, not an index, so the size of the list asks for
    // the score at the end.
    const GameScore score = RoundReplay::ScoreAfter(record, record.rounds.size());
    EXPECT_EQ(score.us, game.outcome.usScore) << what;
    EXPECT_EQ(score.them, game.outcome.themScore) << what;
    // Written as an equality so that it also covers games that ran out of deals: for those the
    // replayed score must say that the game is not over.
    EXPECT_EQ(score.gameOver, game.outcome.status == GameOutcome::Status::GameOver) << what;
}

// The parameter is the difficulty level, which `Play` gives to the seats and also uses to choose
// the strategy in the human's seat.
class RecordOfAGame : public ::testing::TestWithParam<int> {};

TEST_P(RecordOfAGame, ReadsBackAsTheTraceTheGamePrinted) {
    // Four Expert seats think for a long time: at that level two games of two rounds each.
    const bool expert = GetParam() == 4;
    // Levels 0 to 3 play six whole games each, and level 4 plays two games from fixed deals.
    for (int seed = 1; seed <= (expert ? 2 : 6); ++seed) {
        // Left empty below level 4, which makes `Play` shuffle each round and go on to the end of
        // the game. For level 4 the deal numbers are seed * 31 + r: 31 and 32 for the first game,
        // 62 and 63 for the second, so no deal is repeated.
        std::vector<CardList> deals;
        if (expert)
            for (std::uint64_t r = 0; r < 2; ++r) deals.push_back(CardDeck::DealOf(static_cast<std::uint64_t>(seed) * 31u + r));
        // Adding the level to a multiple of 7919 gives each pair of seed and level its own
        // generator seed: seed 2 at level 3 plays with 15841.
        const PlayedGame game = Play(GetParam(), seed * 7919 + GetParam(), GameOptions::Mode::Fast, std::move(deals));
        // Two rounds cannot finish a game, because a side gains at most 13 points in a round and
        // the total must pass 50. The Expert games therefore have to stop for want of deals, and a
        // different status means the game did not run as planned.
        ASSERT_EQ(game.outcome.status, expert ? GameOutcome::Status::OutOfDeals : GameOutcome::Status::GameOver)
            << "seed " << seed;
        ExpectRecordReadsAsTheTrace(game, "level " + std::to_string(GetParam()) + ", seed " + std::to_string(seed));
    }
}

// Each value becomes a test of its own under the prefix EveryLevel, so a failure names its level.
// The plain tests below share the suite name but carry no prefix, so the two kinds do not clash.
INSTANTIATE_TEST_SUITE_P(EveryLevel, RecordOfAGame, ::testing::Values(0, 1, 2, 3, 4));

// The same comparison in scene mode, played to the end of the game: the record has to agree with
// the trace there as well as at the fast table.
TEST(RecordOfAGame, AtTheRealTableReadsBackAsItsTrace) {
    const PlayedGame game = Play(2, 5, GameOptions::Mode::Scene);
    ASSERT_EQ(game.outcome.status, GameOutcome::Status::GameOver);
    ExpectRecordReadsAsTheTrace(game, "scene mode");
}

// Takes the running totals from the trace's score lines and asks the replay for the score after
// the same number of rounds. An error in an early round is thus caught where it happens, even if
// later rounds would hide it in the final total.
TEST(RecordOfAGame, ScoresAfterEachRoundFollowTheTrace) {
    const PlayedGame game = Play(1, 3);
    const GameRecord& record = game.outcome.record;
    std::istringstream trace(game.trace);
    std::string word;
    std::size_t scored = 0;
    // Reads word by word and passes over everything but "score", so the other lines need no
    // parsing. The bidder, bid and sets made are read only to reach the two totals behind them.
    while (trace >> word) {
        if (word != "score") continue;
        int round = 0, bidder = 0, bid = 0, made = 0, us = 0, them = 0;
        trace >> round >> bidder >> bid >> made >> us >> them;
        ++scored;
        const GameScore score = RoundReplay::ScoreAfter(record, scored);
        EXPECT_EQ(score.us, us) << "round " << round;
        EXPECT_EQ(score.them, them) << "round " << round;
        // The game may be over after its last round and not before, so this is false for every
        // earlier score line.
        EXPECT_EQ(score.gameOver, scored == record.rounds.size()) << "round " << round;
    }
    // Guards against a trace with no score lines, for which the loop would check nothing and still
    // pass.
    EXPECT_EQ(scored, record.rounds.size());
}

// ---------------------------------------------------------------- a known round

/// The deck's 52 cards in the fixed order dealt round the table: seat s holds every fourth card
/// from the s-th, so each seat holds some of every suit.
std::array<CardList, 4> Hands() {
    // Each suit has 13 cards, one more than a multiple of four, so the seat that gets the 2 moves
    // on by one with each suit: h2 goes to seat 0, d2 to seat 1, c2 to seat 2 and s2 to seat 3.
    // Every hand ends up sorted hearts, diamonds, clubs, spades, each suit rising. The known round
    // depends on that order, since its seats play the first card they may.
    std::array<CardList, 4> hands;
    int i = 0;
    for (CardSigns sign : {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Clubs, CardSigns::Spades})
        for (int rank = 2; rank <= 14; ++rank, ++i) hands[static_cast<std::size_t>(i % 4)].push_back(Cards::Make(sign, rank));
    return hands;
}

/// Dealt by seat 0: seat 1 bids 7, seat 2 passes, seat 3 bids 8, seat 0 passes; seat 1, outbid,
/// bids 9 and seat 3, outbid in turn, passes; seat 1 names spades for 9. Each seat then plays
/// the first card it may in hand order, except seat 3 in set 5, which trumps with s2.
RoundRecord KnownRound(std::size_t cards = 52) {
    // Decisions 0 to 5 are the bids, 6 is the trump, and the cards start at 7. The first card of
    // set n is therefore decision 7 + 4 * (n - 1), so set 5 starts at 23. The tests below use
    // these indexes directly, and another bid here would shift them all.
    RoundRecord round;
    round.dealer = 0;
    round.hands = Hands();
    for (auto [seat, bid] : {std::pair{1, 7}, {2, 0}, {3, 8}, {0, 0}, {1, 9}, {3, 0}})
        round.decisions.push_back(RoundDecision::OfBid(seat, bid));
    round.decisions.push_back(RoundDecision::OfTrump(1, CardSigns::Spades, 9));
    // Decision 26 is the fourth card of set 5. Seat 3 has by then played its hearts h5, h9 and
    // h13, so it is free to trump the led h14.
    const std::map<std::size_t, std::string> chosen = {{26, "s2"}};
    // Each card is chosen from the state replayed so far, so the replay under test also decides
    // whose turn it is and what is in hand. The loop stops early if the replay refuses the record
    // or nobody is to act; the round is then too short, which the test of the chosen points
    // notices by its count of decisions.
    while (round.decisions.size() < 7 + cards) {
        const std::optional<RoundState> state = RoundReplay::StateAfter(round, round.decisions.size());
        if (!state || state->toAct < 0) break;
        const auto it = chosen.find(round.decisions.size());
        // With an empty table the seat is leading, and NoSign stands for "no suit to follow".
        const CardSigns led = state->table.empty() ? CardSigns::NoSign : Cards::SignOf(state->table.front().second);
        const std::string card = it != chosen.end() ? it->second
                                                    : Cards::FirstPlayable(state->hands[static_cast<std::size_t>(state->toAct)], led);
        round.decisions.push_back(RoundDecision::OfCard(state->toAct, card));
    }
    return round;
}

using Table = std::vector<std::pair<int, std::string>>;

TEST(KnownRound, StandsAtEachChosenPointAsTheTableShowedIt) {
    const RoundRecord round = KnownRound();
    ASSERT_EQ(round.decisions.size(), 7u + 52u);
    using Phase = RoundState::Phase;
    // In `bids`, -1 means the seat has not answered yet and 0 is a pass. `declarer` stays -1 until
    // the trump is named, even while the phase is already Trump. `held` is the number of cards
    // left in each hand.
    struct Point {
        std::size_t after;
        Phase phase;
        int toAct;
        std::array<int, 4> bids;
        int highestBidder, highestBid;
        int declarer;
        Table table;
        std::size_t sets;
        std::array<std::size_t, 4> held;
    };
    // The last rows trace the edges. After 6 decisions seat 3's later pass has replaced its bid of
    // 8 by 0. After 26, that is 19 cards, four sets are closed and three cards lie on the table,
    // so seat 3 alone still holds 9. After 27 the set has closed and the table is empty. Asking
    // for 500 decisions gives the same state as the full 59.
    const Point points[] = {
        {0, Phase::Bidding, 1, {-1, -1, -1, -1}, -1, 0, -1, {}, 0, {13, 13, 13, 13}},
        {3, Phase::Bidding, 0, {-1, 7, 0, 8}, 3, 8, -1, {}, 0, {13, 13, 13, 13}},
        {4, Phase::Bidding, 1, {0, 7, 0, 8}, 3, 8, -1, {}, 0, {13, 13, 13, 13}},
        {5, Phase::Bidding, 3, {0, 9, 0, 8}, 1, 9, -1, {}, 0, {13, 13, 13, 13}},
        {6, Phase::Trump, 1, {0, 9, 0, 0}, 1, 9, -1, {}, 0, {13, 13, 13, 13}},
        {7, Phase::Playing, 1, {0, 9, 0, 0}, 1, 9, 1, {}, 0, {13, 13, 13, 13}},
        {9, Phase::Playing, 3, {0, 9, 0, 0}, 1, 9, 1, {{1, "h3"}, {2, "h4"}}, 0, {13, 12, 12, 13}},
        {11, Phase::Playing, 3, {0, 9, 0, 0}, 1, 9, 1, {}, 1, {12, 12, 12, 12}},
        {26, Phase::Playing, 3, {0, 9, 0, 0}, 1, 9, 1, {{0, "h14"}, {1, "d6"}, {2, "d7"}}, 4, {8, 8, 8, 9}},
        {27, Phase::Playing, 3, {0, 9, 0, 0}, 1, 9, 1, {}, 5, {8, 8, 8, 8}},
        {59, Phase::Done, -1, {0, 9, 0, 0}, 1, 9, 1, {}, 13, {0, 0, 0, 0}},
        {500, Phase::Done, -1, {0, 9, 0, 0}, 1, 9, 1, {}, 13, {0, 0, 0, 0}},
    };
    for (const Point& p : points) {
        SCOPED_TRACE("after " + std::to_string(p.after) + " decisions");
        std::string error;
        const std::optional<RoundState> state = RoundReplay::StateAfter(round, p.after, &error);
        ASSERT_TRUE(state) << error;
        EXPECT_EQ(state->phase, p.phase);
        EXPECT_EQ(state->toAct, p.toAct);
        EXPECT_EQ(state->bids, p.bids);
        EXPECT_EQ(state->highestBidder, p.highestBidder);
        EXPECT_EQ(state->highestBid, p.highestBid);
        EXPECT_EQ(state->declarer, p.declarer);
        // The contract and the trump are set only when the trump is named, so both follow from
        // whether there is a declarer: before decision 6 is applied they are 0 and NoSign,
        // afterwards 9 and Spades.
        EXPECT_EQ(state->contract, p.declarer < 0 ? 0 : 9);
        EXPECT_EQ(state->trump, p.declarer < 0 ? CardSigns::NoSign : CardSigns::Spades);
        EXPECT_EQ(state->table, p.table);
        EXPECT_EQ(state->sets.size(), p.sets);
        for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(state->hands[s].size(), p.held[s]) << "seat " << s;
    }
}

TEST(KnownRound, ClosesEachSetWithItsCardsByIndexAndItsWinner) {
    // 27 decisions are seven of bidding and trump and twenty cards, which makes exactly five
    // closed sets.
    const std::optional<RoundState> state = RoundReplay::StateAfter(KnownRound(), 27);
    ASSERT_TRUE(state);
    struct Expected {
        int leader;
        std::array<std::string, 4> cards;
        int winner;
    };
    // The cards stand by seat number, not in the order played. Set 1 was led by seat 1 and ran h3,
    // h4, h5, h2, yet it is listed from seat 0's h2.
    const Expected sets[] = {
        {1, {"h2", "h3", "h4", "h5"}, 3},     // the highest heart
        {3, {"h6", "h7", "h8", "h9"}, 3},
        {3, {"h10", "h11", "h12", "h13"}, 3},
        {3, {"d5", "d2", "d3", "d4"}, 0},     // the winner of the last set leads the next
        {0, {"h14", "d6", "d7", "s2"}, 3},    // the lowest trump takes the ace of the led suit
    };
    ASSERT_EQ(state->sets.size(), std::size(sets));
    for (std::size_t i = 0; i < std::size(sets); ++i) {
        EXPECT_EQ(state->sets[i].leader, sets[i].leader) << "set " << i + 1;
        EXPECT_EQ(state->sets[i].cards, sets[i].cards) << "set " << i + 1;
        EXPECT_EQ(state->sets[i].winner, sets[i].winner) << "set " << i + 1;
    }
    EXPECT_EQ(state->setsWon, (std::array<int, 4>{1, 0, 0, 4}));
    // Seat 0's hand as dealt. Taking out the five cards it has played, one per set, leaves the
    // eight expected; the lists are compared in order, so playing a card must not reorder the
    // rest.
    const CardList left0 = {"h2", "h6", "h10", "h14", "d5", "d9", "d13", "c4", "c8", "c12", "s3", "s7", "s11"};
    CardList expected0;
    for (const std::string& card : left0)
        if (card != "h2" && card != "h6" && card != "h10" && card != "h14" && card != "d5") expected0.push_back(card);
    EXPECT_EQ(state->hands[0], expected0);
}

TEST(KnownRound, FindsTheHumansCardOnlyWhileItsSetIsOpen) {
    const RoundRecord round = KnownRound();
    // `card` is an index into the round's decisions, not into the set. The human is seat 0, whose
    // lead of h14 to set 5 is decision 23, so it is found after 24 to 26 decisions and gone once
    // the set closes at 27.
    const struct {
        std::size_t after;
        std::optional<std::size_t> card;
    } cases[] = {
        {6, std::nullopt},   // the bidding is over, no card yet
        {10, std::nullopt},  // seats 1 to 3 have played, not the human
        {11, std::nullopt},  // the human's card closed set 1: it is no longer open
        {23, std::nullopt},  // the human is to lead set 5
        {24, 23},            // its lead lies on the table
        {26, 23},            // with the cards played after it
        {27, std::nullopt},  // set 5 is closed
        {59, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundReplay::HumanCardInOpenSet(round, c.after), c.card) << "after " << c.after;
}

// ---------------------------------------------------------------- the bidding's order

TEST(Bidding, AsksTheFirstPassFromTheDealersRightThenTheOutbidSeatsInTurn) {
    using Phase = RoundState::Phase;
    // The first seat to answer is the one after the dealer, and its answer becomes the highest
    // even if it is a pass. Only a seat that was highest and got beaten is asked again.
    struct Case {
        const char* name;
        int dealer;
        std::vector<std::pair<int, int>> bids;  // seat, bid
        Phase phase;
        int toAct;  // next to bid, or the declarer to name the trump
        int highestBidder, highestBid;
    };
    // With dealer 3, seat 0 passes and stands as the highest at 0 until seat 1 bids 7, so seat 0
    // is queued although it passed. Seats 2 and 3 pass without having been highest and are not
    // asked again. With four passes nothing beats the first 0, so seat 1 names the trump.
    const Case cases[] = {
        {"the first answer stands as the highest", 2, {{3, 7}}, Phase::Bidding, 0, 3, 7},
        {"all outbid in the first pass: the queue in order", 0, {{1, 7}, {2, 8}, {3, 9}, {0, 10}}, Phase::Bidding, 1, 0, 10},
        {"the queue goes on round the outbid", 0, {{1, 7}, {2, 8}, {3, 9}, {0, 10}, {1, 11}}, Phase::Bidding, 2, 1, 11},
        {"passes in the queue end the bidding", 0, {{1, 7}, {2, 8}, {3, 9}, {0, 10}, {1, 0}, {2, 0}, {3, 0}},
         Phase::Trump, 0, 0, 10},
        {"a first pass that is outbid is asked again", 3, {{0, 0}, {1, 7}, {2, 0}, {3, 0}}, Phase::Bidding, 0, 1, 7},
        {"a bid that is not above the highest changes nothing", 0, {{1, 13}, {2, 13}, {3, 0}, {0, 0}}, Phase::Trump, 1, 1, 13},
        {"nobody outbid: the highest names the trump", 1, {{2, 7}, {3, 0}, {0, 0}, {1, 0}}, Phase::Trump, 2, 2, 7},
        // The referee takes the dealer's pass after three passes too: the first seat stands.
        {"four passes: the first seat stands at 0", 0, {{1, 0}, {2, 0}, {3, 0}, {0, 0}}, Phase::Trump, 1, 1, 0},
    };
    for (const Case& c : cases) {
        RoundRecord round;
        round.dealer = c.dealer;
        round.hands = Hands();
        for (auto [seat, bid] : c.bids) round.decisions.push_back(RoundDecision::OfBid(seat, bid));
        std::string error;
        const std::optional<RoundState> state = RoundReplay::StateAfter(round, round.decisions.size(), &error);
        ASSERT_TRUE(state) << c.name << ": " << error;
        EXPECT_EQ(state->phase, c.phase) << c.name;
        EXPECT_EQ(state->toAct, c.toAct) << c.name;
        EXPECT_EQ(state->highestBidder, c.highestBidder) << c.name;
        EXPECT_EQ(state->highestBid, c.highestBid) << c.name;
    }
}

// ---------------------------------------------------------------- records that break a rule

TEST(BrokenRecord, IsRefusedWithTheReasonNamingTheDecision) {
    // `breakIt` spoils one thing in an otherwise valid round, so the refusal can have no other
    // cause.
    struct Case {
        const char* name;
        std::function<void(RoundRecord&)> breakIt;
        const char* reason;  // a part of the one-line reason
    };
    // Makes a change that replaces decision `i`. Both arguments are captured by value because the
    // returned function runs later, in the loop, when the helper's own parameters are gone.
    auto decision = [](std::size_t i, RoundDecision d) {
        return [i, d](RoundRecord& r) { r.decisions[i] = d; };
    };
    // The indexes refer to the known round: 0 to 5 are bids, 6 is the trump, 8 is the second card
    // of set 1, where seat 2 must follow hearts, and 11 is seat 3's lead to set 2, after it played
    // h5 at decision 9.
    const Case cases[] = {
        {"a dealer that is no seat", [](RoundRecord& r) { r.dealer = 4; }, "the dealer 4 is no seat"},
        {"a hand of 12", [](RoundRecord& r) { r.hands[2].pop_back(); }, "the hand of seat 2 holds 12 cards, not 13"},
        {"a string that is no card", [](RoundRecord& r) { r.hands[1][0] = "x9"; }, "\"x9\", which is no card"},
        {"a card dealt twice", [](RoundRecord& r) { r.hands[3][0] = r.hands[0][0]; }, "h2, dealt twice"},
        {"a seat that is no seat", decision(2, RoundDecision::OfBid(5, 0)), "decision 2: seat 5 is no seat"},
        {"a bid out of turn", decision(0, RoundDecision::OfBid(2, 7)), "decision 0: a bid by seat 2 out of turn (seat 1"},
        {"a card in the bidding", decision(1, RoundDecision::OfCard(2, "h4")), "decision 1: a card where the rules ask for a bid"},
        {"a bid of 6", decision(0, RoundDecision::OfBid(1, 6)), "decision 0: seat 1 bid 6, which is no bid"},
        {"a bid of 14", decision(0, RoundDecision::OfBid(1, 14)), "decision 0: seat 1 bid 14"},
        {"a bid where the trump is due", decision(6, RoundDecision::OfBid(1, 10)), "decision 6: a bid where the rules ask for the trump"},
        {"the trump by another seat", decision(6, RoundDecision::OfTrump(3, CardSigns::Spades, 9)), "decision 6: the trump by seat 3 out of turn"},
        {"no suit as the trump", decision(6, RoundDecision::OfTrump(1, CardSigns::NoSign, 9)), "decision 6: seat 1 named no suit"},
        {"the trump for another bid", decision(6, RoundDecision::OfTrump(1, CardSigns::Hearts, 8)), "for a bid of 8, but its bid is 9"},
        {"a card out of turn", decision(8, RoundDecision::OfCard(3, "h5")), "decision 8: a card by seat 3 out of turn (seat 2"},
        {"a card not held", decision(8, RoundDecision::OfCard(2, "h5")), "decision 8: seat 2 played \"h5\", which it does not hold"},
        {"an empty card", decision(8, RoundDecision::OfCard(2, "")), "seat 2 played \"\", which it does not hold"},
        {"not following suit", decision(8, RoundDecision::OfCard(2, "s5")), "decision 8: seat 2 played s5 but holds Hearts"},
        {"a card played twice", decision(11, RoundDecision::OfCard(3, "h5")), "decision 11: seat 3 played \"h5\", which it does not hold"},
        {"a decision after the round", [](RoundRecord& r) { r.decisions.push_back(RoundDecision::OfCard(0, "h2")); },
         "decision 59: a card after the thirteenth set"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one case's damage does not reach the next.
        RoundRecord round = KnownRound();
        c.breakIt(round);
        std::string error;
        EXPECT_FALSE(RoundReplay::Check(round, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
        // The same round as the only one of a game must be refused too, now with the round's
        // number, counted from 1, in front of the reason.
        GameRecord game;
        game.rounds.push_back(round);
        EXPECT_FALSE(RoundReplay::Check(game, &error)) << c.name;
        EXPECT_EQ(error.rfind("round 1: ", 0), 0u) << c.name << ": " << error;
    }
}

TEST(BrokenRecord, AnUnfinishedRoundChecksAndReadsUpToItsLastDecision) {
    // Ten cards are two closed sets and two cards of the third: seat 3 leads h13 and seat 0
    // follows with h10.
    const RoundRecord round = KnownRound(10);
    EXPECT_TRUE(RoundReplay::Check(round));
    GameRecord game;
    game.rounds.push_back(round);
    EXPECT_TRUE(RoundReplay::Check(game));
    const std::string trace = TraceOf(game);
    EXPECT_EQ(trace.substr(trace.rfind("set ")), "set 2 3\nplay 3 h13\nplay 0 h10\n");
    // An unfinished round prints no score line and adds nothing to the totals, though sets have
    // already been won in it.
    EXPECT_EQ(trace.find("score"), std::string::npos);
    EXPECT_EQ(RoundReplay::ScoreAfter(game, 1).them, 0);
}

TEST(BrokenGame, IsRefusedWithTheRoundNamed) {
    // A real game, to be broken in its sequence of rounds.
    const PlayedGame played = Play(1, 21);
    const GameRecord whole = played.outcome.record;
    ASSERT_TRUE(RoundReplay::Check(whole));
    // The cases below change rounds 1 to 3, so the game needs at least that many.
    ASSERT_GE(whole.rounds.size(), 3u);
    struct Case {
        const char* name;
        std::function<void(GameRecord&)> breakIt;
        const char* reason;
    };
    // The deal passes on by one seat a round and comes back after four. The round copied to the
    // end is the one four places before it, so its dealer is the right one and only the finished
    // game stands against it. The last case gives the first bid to the second seat after the
    // dealer, where the first seat's is due.
    const Case cases[] = {
        {"a round after the game was over", [](GameRecord& g) { g.rounds.push_back(g.rounds[g.rounds.size() - 4]); },
         "dealt after the game was over"},
        {"the dealer does not move on", [](GameRecord& g) { g.rounds[1].dealer = 0; }, "round 2: dealt by seat 0, but it is seat 1's deal"},
        {"the first round dealt by seat 1", [](GameRecord& g) { g.rounds[0].dealer = 1; }, "round 1: dealt by seat 1"},
        {"an unfinished round before another", [](GameRecord& g) { g.rounds[1].decisions.pop_back(); },
         "round 2: not finished, yet another round follows"},
        {"a broken decision in a later round", [](GameRecord& g) { g.rounds[2].decisions[0].seat = (g.rounds[2].dealer + 2) % 4; },
         "round 3: decision 0: a bid by seat"},
    };
    for (const Case& c : cases) {
        GameRecord game = whole;
        c.breakIt(game);
        std::string error;
        EXPECT_FALSE(RoundReplay::Check(game, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // Cutting the last round short takes its score away, and with it the total that ended the
    // game, so the record stays valid but the game is no longer over.
    GameRecord unfinished = whole;
    unfinished.rounds.back().decisions.resize(20);
    EXPECT_TRUE(RoundReplay::Check(unfinished)) << "the last round may be unfinished";
    EXPECT_FALSE(RoundReplay::ScoreAfter(unfinished, unfinished.rounds.size()).gameOver);
}

}  // namespace
