// The simulator: deal files, the trace contract, the command line, and whole games at every
// difficulty without an empty or illegal card.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <fstream>
#include <sstream>
#include <tuple>
#include <algorithm>

#include "core/CardDeck.h"
#include "tests/support/LogCapture.h"
#include "SimRun.h"
#include "tests/support/StaticState.h"
#include "tools/sim/DealFile.h"
#include "tools/sim/HumanSeatDriver.h"
#include "tools/sim/SimApp.h"
#include "tools/sim/Simulator.h"

namespace {

const std::string kDeals = std::string(TARNEEB_TEST_DATA) + "/deals/";

// Splits a trace into lines and each line into its words. A blank line gives an empty entry
// instead of being dropped, which lets the rule check notice it, and a final newline adds no
// entry.
std::vector<std::vector<std::string>> Lines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        std::string w;
        while (words >> w) fields.push_back(w);
        lines.push_back(fields);
    }
    return lines;
}

// All 52 cards as one line of a deal file, from h2 to h14, then d, c and s, ending in "s14" and a
// space. The tests below spoil it by looking for single cards in it.
std::string FullDeal() {
    std::string line;
    for (const char* s : {"h", "d", "c", "s"})
        for (int r = 2; r <= 14; ++r) line += std::string(s) + std::to_string(r) + " ";
    return line;
}

// Each spoiled text differs from a sound deal in one way, and the error must name the file and the
// line as counted in the file, comments and blank lines included.
TEST(DealFile, SkipsCommentsAndBlankLinesAndRefusesBadLinesNamingThem) {
    const std::string good = FullDeal();
    struct Case {
        std::string text;
        std::size_t deals;
        std::string error;  // a part of the message; empty when the file is sound
    };
    // The line keeps its 52 words, so only the repeated s13 can be the reason for refusing it.
    std::string duplicate = good;
    duplicate.replace(duplicate.find("s14"), 3, "s13");
    // Cutting the line at its last card leaves 51 cards with none repeated.
    std::string shortLine = good.substr(0, good.rfind("s14"));
    std::string badCard = good;
    // The zero of h10 becomes a capital letter O, which looks alike but is no digit.
    badCard.replace(badCard.find("h10"), 3, "h1O");
    for (const Case& c : {
             // A sound file in an awkward form: a UTF-8 byte order mark before the first comment,
             // an empty line, a line ended by CR and LF, and one of spaces only. Two deals must
             // remain.
             Case{"\xEF\xBB\xBF# deals\n\n" + good + "\r\n   \n" + good + "\n", 2, ""},
             Case{"# first\n" + duplicate + "\n", 0, "x:2: s13 appears twice"},
             Case{good + "\n" + shortLine + "\n", 0, "x:2: a deal needs exactly 52 cards, this line has 51"},
             Case{badCard, 0, "x:1: \"h1O\" is not a card"},
             Case{"# only comments\n\n", 0, "x: the file holds no deal"},
         }) {
        // "x" stands for the file name and comes back at the start of each message.
        std::istringstream in(c.text);
        const DealFileResult r = ParseDealFile(in, "x");
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(r.deals.size(), c.deals);
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
}

// The button pressed need not be the answer given. With 7 the highest bid, 8 is pressed as 8 and 0
// passes; where passing is not allowed and nothing is bid, 0 presses 7; 12 over 9 presses 10, and
// 8 over 11 presses 13.
TEST(HumanSeat, AnswersLandOnTheBidButtonsTheHumanWouldSee) {
    struct Case {
        int answer, highest;
        bool canPass;
        int pressed;
    };
    for (const Case& c : {Case{8, 7, true, 8}, Case{0, 7, true, 0}, Case{0, 0, false, 7}, Case{12, 9, true, 10},
                          Case{8, 11, true, 13}, Case{13, 13, true, 13}, Case{7, 7, true, 8}, Case{11, 10, false, 11}}) {
        EXPECT_EQ(HumanStrategy::ButtonFor(c.answer, c.highest, c.canPass), c.pressed)
            << c.answer << " over " << c.highest << (c.canPass ? " (may pass)" : "");
    }
}

/// Checks a whole game's trace against the rules: dealers rotate, hands come in dealing order,
/// every card is played once a round, 13 sets, the scores move as the contract says, and the
/// game-over line comes last.
void ExpectTraceFollowsTheRules(const std::string& trace) {
    const auto lines = Lines(trace);
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller goes on to
    // its next check. Such an ASSERT also requires the helper to return void.
    ASSERT_FALSE(lines.empty());
    // The scores are carried through the whole game, as a score line gives totals and the rules
    // speak of changes.
    int round = 0, us = 0, them = 0;
    std::set<std::string> played;
    // With the dealer at -1 before the first round, the rotation check expects seat 0 to deal
    // first: (-1 + 1) % 4 = 0.
    int sets = 0, hands = 0, dealer = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& f = lines[i];
        ASSERT_FALSE(f.empty());
        if (f[0] == "round") {
            ++round;
            EXPECT_EQ(f[1], std::to_string(round));
            EXPECT_EQ(std::stoi(f[3]), (dealer + 1) % 4) << "dealers rotate to the right";
            dealer = std::stoi(f[3]);
            // Cards, sets and hands are counted per round, so they must be cleared here or the
            // second round's first card would count as played twice.
            played.clear();
            sets = hands = 0;
        } else if (f[0] == "hand") {
            // The word "hand", the seat and 13 cards make 15 words.
            EXPECT_EQ(f.size(), 15u);
            // The seat after the dealer comes first: with dealer 3 the hands go to seats 0, 1, 2
            // and 3.
            EXPECT_EQ(std::stoi(f[1]), (dealer + 1 + hands) % 4) << "hands in dealing order";
            ++hands;
        } else if (f[0] == "play") {
            // insert reports false for a card already in the set, which is how a second play of it
            // shows.
            EXPECT_TRUE(played.insert(f[2]).second) << "every card is played once a round: " << f[2];
        } else if (f[0] == "set") {
            // The count goes up inside the check, so the first set line must say 1; the total is
            // checked at the score line.
            EXPECT_EQ(std::stoi(f[1]), ++sets);
        } else if (f[0] == "score") {
            EXPECT_EQ(sets, 13);
            EXPECT_EQ(played.size(), 52u);
            // A score line holds, after its number, the bidder's seat, the bid, the sets made and
            // then the two new totals, us before them.
            const int bid = std::stoi(f[3]), made = std::stoi(f[4]);
            const int newUs = std::stoi(f[5]), newThem = std::stoi(f[6]);
            // Seats 0 and 2 are one side, us. The changes are then viewed from the bidding side,
            // so one pair of checks serves for both.
            const bool usBid = f[2] == "0" || f[2] == "2";
            const int mine = usBid ? newUs - us : newThem - them;
            const int theirs = usBid ? newThem - them : newUs - us;
            // With a bid of 8 and 9 sets made, the bidders gain 9 and the others nothing; with
            // only 6 made, the bidders lose 8 and the others gain 13 - 6 = 7.
            if (made >= bid) {
                EXPECT_EQ(mine, made);
                EXPECT_EQ(theirs, 0);
            } else {
                EXPECT_EQ(mine, -bid);
                EXPECT_EQ(theirs, 13 - made);
            }
            us = newUs;
            them = newThem;
        } else if (f[0] == "gameover") {
            EXPECT_EQ(i + 1, lines.size()) << "the game-over line comes last";
            // Uses the totals of the last score line, so one side must have passed 50 by then;
            // exactly 50 does not end the game.
            EXPECT_TRUE(us > 50 || them > 50);
        } else {
            // Bid and trump lines are accepted without a look at what they say; a line starting
            // with any other word fails.
            EXPECT_TRUE(f[0] == "bid" || f[0] == "trump") << f[0];
        }
    }
    // A trace that stops because its deals ran out ends in a score line and would fail here, so
    // this helper is for finished games only.
    EXPECT_EQ(lines.back()[0], "gameover");
}

TEST(Trace, FollowsTheContractRoundByRound) {
    const SimRun run = Sim({"--deals", kDeals + "thirty-rounds.txt", "--difficulty", "1", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectTraceFollowsTheRules(run.out);
}

TEST(Trace, IsTheSameRunAfterRun) {
    // These levels may draw random numbers, so equal traces depend on the fixed --seed and on Sim
    // resetting the static state between the two runs.
    for (const char* difficulty : {"2", "3"}) {
        const std::vector<std::string> args = {"--deals", kDeals + "thirty-rounds-b.txt", "--difficulty", difficulty,
                                               "--human", "superhard", "--seed", "7", "--trace"};
        const SimRun first = Sim(args);
        const SimRun second = Sim(args);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(first.out, second.out);
    }
}

TEST(Trace, StopsWithStatusThreeWhenTheDealsRunOut) {
    const SimRun run = Sim({"--deals", kDeals + "one-round.txt", "--difficulty", "0", "--trace"});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("holds 1 deal"), std::string::npos) << run.err;
    // The only round is played and scored to its end before the missing second deal stops the
    // game, and no game-over line is printed.
    EXPECT_EQ(Lines(run.out).back()[0], "score");
}

TEST(CommandLine, BadArgumentsGetOneMessageAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The type is written out in each row because a range-for over a bare braced list has to
    // deduce it.
    for (const Case& c : {
             Case{{}, "--difficulty is required"},
             Case{{"--games", "5"}, "--difficulty is required"},
             Case{{"--games", "0", "--difficulty", "1"}, "--games needs a whole number"},
             Case{{"--games", "5", "--difficulty", "5"}, "--difficulty needs a whole number from 0 to 4"},
             Case{{"--games", "5", "--difficulty", "x"}, "not \"x\""},
             Case{{"--games", "5", "--difficulty", "1", "--human", "genius"}, "--human needs"},
             Case{{"--difficulty", "1", "--deals"}, "--deals needs a file name"},
             Case{{"--difficulty", "1", "--deals", "f"}, "add --trace"},
             Case{{"--difficulty", "1", "--games", "2", "--deals", "f", "--trace"}, "do not go together"},
             Case{{"--difficulty", "1", "--bogus"}, "unknown argument \"--bogus\""},
             Case{{"--difficulty", "1", "--deals", "/nonexistent/deals", "--trace"}, "cannot open"},
             Case{{"--difficulty", "1", "--deals", "f", "--trace", "--mode", "scene", "--speed", "warp"},
                  "--speed needs slow, normal or fast, not \"warp\""},
             Case{{"--difficulty", "1", "--deals", "f", "--trace", "--speed", "slow"}, "--speed goes with --mode scene"},
         }) {
        const SimRun run = Sim(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // Help is an answer and not an error: it needs no --difficulty, goes to the normal output and
    // ends with 0.
    const SimRun help = Sim({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage:"), std::string::npos);
}

TEST(CommandLine, AMalformedDealFileIsRefusedBeforePlay) {
    const std::string path = testing::TempDir() + "bad-deals.txt";
    {
        // The inner block closes the stream, so the text is on disk before the simulator opens the
        // file.
        std::ofstream f(path);
        // The second line has 53 cards, the last a second h2; the message names the repeated card
        // rather than the count.
        f << FullDeal() << "\n" << FullDeal() << " h2\n";
    }
    const SimRun run = Sim({"--deals", path, "--difficulty", "1", "--trace"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(":2: h2 appears twice"), std::string::npos) << run.err;
    // The first deal is sound, yet nothing of it may be played: the whole file is checked before
    // the first trace line.
    EXPECT_TRUE(run.out.empty());
}

class Tournament : public ::testing::TestWithParam<int> {};

TEST_P(Tournament, EveryGameEndsWithoutAnEmptyOrIllegalCard) {
    // Must exist before the run so that errors logged during play are captured.
    LogCapture logs;
    // The parameter is the difficulty. The human's seat plays "impossible" at level 3 and "hard"
    // at the others, and the fixed seed makes a failure repeatable.
    const SimRun run = Sim({"--games", "60", "--difficulty", std::to_string(GetParam()), "--human",
                         GetParam() == 3 ? "impossible" : "hard", "--seed", "11", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The figures are searched for as text, so the spacing of the JSON output matters to this
    // check and the next.
    EXPECT_NE(run.out.find("\"illegalCards\": 0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"stalledGames\": 0"), std::string::npos) << run.out;
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

// Level 4 is valid on the command line but is not played by this suite.
INSTANTIATE_TEST_SUITE_P(EachDifficulty, Tournament, ::testing::Values(0, 1, 2, 3));

// A whole game at the real table, headless: the human's seat is played by pointer gestures on
// the bid and suit buttons, by dragging its cards and by pressing continue, to the game-over
// banner. Where no strategy draws random numbers (Easy and Hard), its trace is the fast mode's.
class SceneGame : public ::testing::TestWithParam<int> {};

TEST_P(SceneGame, IsPlayedThroughTheInputToTheGameOverBanner) {
    const std::string d = std::to_string(GetParam());
    LogCapture logs;
    const std::vector<std::string> args = {"--deals", kDeals + "thirty-rounds-b.txt", "--difficulty", d, "--trace"};
    // The scene run is the fast run's arguments plus the mode, so a difference between the traces
    // can come only from the way the game is played.
    std::vector<std::string> scene = args;
    scene.insert(scene.end(), {"--mode", "scene"});
    const SimRun atTheTable = Sim(scene);
    ASSERT_EQ(atTheTable.status, 0) << atTheTable.err;
    ExpectTraceFollowsTheRules(atTheTable.out);
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
    // At levels 2 and 3 the table's trace is held to the rules alone and not compared with the
    // fast one.
    if (GetParam() <= 1) {
        const SimRun fast = Sim(args);
        EXPECT_EQ(atTheTable.out, fast.out);
    }
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, SceneGame, ::testing::Values(0, 1, 2, 3));

TEST(SceneTrace, EqualsTheFastTraceForAnotherDealFile) {
    for (const char* d : {"0", "1"}) {
        const std::vector<std::string> args = {"--deals", kDeals + "thirty-rounds.txt", "--difficulty", d, "--trace"};
        std::vector<std::string> scene = args;
        scene.insert(scene.end(), {"--mode", "scene"});
        const SimRun atTheTable = Sim(scene), fast = Sim(args);
        ASSERT_EQ(atTheTable.status, 0) << atTheTable.err;
        EXPECT_EQ(atTheTable.out, fast.out) << "difficulty " << d;
    }
}

// The game speed changes the table's pace, never what is played: at every speed the real table
// gives the trace of the normal one, which is the fast mode's.
TEST(SceneTrace, IsTheSameAtEveryGameSpeed) {
    // The list ends in "--speed" on purpose: each run appends its value, which must be the very
    // next argument.
    const std::vector<std::string> args = {"--deals", kDeals + "thirty-rounds.txt", "--difficulty", "1", "--trace",
                                           "--mode", "scene", "--speed"};
    std::vector<std::string> normal = args;
    normal.push_back("normal");
    const SimRun atNormal = Sim(normal);
    ASSERT_EQ(atNormal.status, 0) << atNormal.err;
    for (const char* speed : {"slow", "fast"}) {
        std::vector<std::string> run = args;
        run.push_back(speed);
        const SimRun at = Sim(run);
        ASSERT_EQ(at.status, 0) << at.err;
        EXPECT_EQ(at.out, atNormal.out) << speed;
    }
}

/// A fast game at Hard seeded with `seed`, its rounds shuffled from a sequence of its own, played
/// by `sim`; the outcome keeps the record or not; the trace goes to `trace` when given.
GameOutcome FastGame(Simulator& sim, int seed, bool keepRecord, std::ostream* trace = nullptr) {
    // The shuffles follow from the seed alone: seed 5 starts the counter at 5 * 7919 + 3 = 39598,
    // and each request for a shuffle number takes the next count times a constant, wrapping at 64
    // bits.
    std::uint64_t next = static_cast<std::uint64_t>(seed) * 7919u + 3u;
    CardDeck::SetSeedSource([&next] { return next++ * 0x9E3779B97F4A7C15ull; });
    GameOptions options;
    options.difficulty = 1;
    options.seed = seed;
    options.keepRecord = keepRecord;
    options.trace = trace;
    GameOutcome outcome = sim.PlayGame(options);
    // The source refers to the local counter, so it must be taken away before this function
    // returns; a later shuffle would otherwise read a variable that is gone.
    CardDeck::SetSeedSource({});
    return outcome;
}

TEST(Record, IsTheSameWhenTheSimulatorFillsTheListsOfGamesNotKept) {
    // Declared outside the block so that the outcome outlives the simulator that produced it. That
    // simulator is destroyed before the second one starts, so the two share no lists.
    GameOutcome fresh;
    {
        Simulator sim;
        fresh = FastGame(sim, 5, true);
    }
    ResetStaticState();
    ASSERT_FALSE(fresh.record.rounds.empty());
    Simulator sim;
    // Games before it whose records nobody keeps: the game afterwards fills their rounds' lists
    // (hands, decisions) again, and must leave nothing of theirs in its own record.
    for (int seed : {11, 12, 13}) {
        const GameOutcome notKept = FastGame(sim, seed, false);
        EXPECT_EQ(notKept.status, GameOutcome::Status::GameOver) << "game " << seed;
        EXPECT_TRUE(notKept.record.rounds.empty()) << "game " << seed << " handed its record out";
        ResetStaticState();
    }
    // The same seed as the fresh game, now in a simulator that has played three others, so
    // leftovers of theirs would show as a difference.
    const GameOutcome again = FastGame(sim, 5, true);
    ResetStaticState();
    EXPECT_EQ(again.usScore, fresh.usScore);
    EXPECT_EQ(again.themScore, fresh.themScore);
    // Stops the test on a different number of rounds, since the loop below indexes both records by
    // the same r.
    ASSERT_EQ(again.record.rounds.size(), fresh.record.rounds.size());
    for (std::size_t r = 0; r < fresh.record.rounds.size(); ++r)
        EXPECT_EQ(again.record.rounds[r], fresh.record.rounds[r]) << "round " << r + 1;
}

TEST(Record, AFastGameNotKeptPlaysAsAKeptOneAndTheKeptOnesAfterItAreWrittenWhole) {
    // A fast game whose record is not kept writes none: it must play the very same game (every
    // line of the trace, the figures, the frames), and the kept game after it must be written
    // from its first deal to its last card as if no unwritten game had come before.
    for (int seed : {5, 23}) {
        // One simulator plays the same seed three times, unkept, kept, unkept, so the unwritten
        // game is tried both in a new simulator and straight after a written one.
        Simulator sim;
        std::ostringstream keptTrace, firstTrace, thenTrace;
        const GameOutcome first = FastGame(sim, seed, false, &firstTrace);
        ResetStaticState();
        const GameOutcome kept = FastGame(sim, seed, true, &keptTrace);
        ResetStaticState();
        const GameOutcome then = FastGame(sim, seed, false, &thenTrace);
        ResetStaticState();
        // Guards the comparisons below, which would also hold if no game had printed anything.
        ASSERT_FALSE(keptTrace.str().empty()) << "seed " << seed;
        // The rows hold pointers because the streams cannot be copied, and both have the same
        // tuple type, as the braced list requires.
        for (const auto& [name, unkept, trace] :
             {std::tuple{"the first game", &first, &firstTrace}, std::tuple{"the last game", &then, &thenTrace}}) {
            EXPECT_EQ(trace->str(), keptTrace.str()) << name << ", seed " << seed;
            EXPECT_EQ(unkept->status, kept.status) << name << ", seed " << seed;
            EXPECT_EQ(unkept->rounds, kept.rounds) << name << ", seed " << seed;
            EXPECT_EQ(unkept->usScore, kept.usScore) << name << ", seed " << seed;
            EXPECT_EQ(unkept->themScore, kept.themScore) << name << ", seed " << seed;
            EXPECT_EQ(unkept->frames, kept.frames) << name << ", seed " << seed;
            EXPECT_EQ(unkept->lastRoundSets, kept.lastRoundSets) << name << ", seed " << seed;
            EXPECT_TRUE(unkept->record.rounds.empty()) << name << ", seed " << seed;
        }
        // Every round dealt is on the kept record, each finished one with its 52 cards after its
        // bids and its trump.
        ASSERT_EQ(kept.status, GameOutcome::Status::GameOver) << "seed " << seed;
        // An unfinished or missing round would make the two counts differ; the cards of each round
        // are then counted one by one.
        ASSERT_EQ(kept.record.rounds.size(), static_cast<std::size_t>(kept.rounds)) << "seed " << seed;
        for (std::size_t r = 0; r < kept.record.rounds.size(); ++r) {
            const RoundRecord& round = kept.record.rounds[r];
            const auto cards = std::count_if(round.decisions.begin(), round.decisions.end(),
                                             [](const RoundDecision& d) { return d.kind == RoundDecision::Kind::Card; });
            // Four hands of 13 cards; bids and the trump are decisions too, so only those of kind
            // Card are counted.
            EXPECT_EQ(cards, 52) << "round " << r + 1 << ", seed " << seed;
            for (const CardList& hand : round.hands) EXPECT_EQ(hand.size(), 13u) << "round " << r + 1;
        }
    }
}

TEST(TournamentFigures, AreReproducibleWithASeed) {
    // The speed depends on the machine, so the text is cut where it is named, and what is printed
    // after that point is not compared. Without those words find gives npos and the whole text is
    // kept.
    auto withoutSpeed = [](std::string s) { return s.substr(0, s.find("games per second")); };
    const SimRun a = Sim({"--games", "12", "--difficulty", "2", "--seed", "99"});
    const SimRun b = Sim({"--games", "12", "--difficulty", "2", "--seed", "99"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(withoutSpeed(a.out), withoutSpeed(b.out));
    // Shows that the tournament printed its figures, as two outputs without any would also be
    // equal.
    EXPECT_NE(a.out.find("games won"), std::string::npos);
}

}  // namespace
