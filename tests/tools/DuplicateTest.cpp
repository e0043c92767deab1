// The duplicate match: both plays of a board hold the same cards with the teams swapped, each
// play starts fresh, the figures follow from the scores, the worker processes change nothing,
// and the decision times are summed up by nearest rank.
#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <sstream>

#include "SimRun.h"
#include "tests/support/StaticState.h"
#include "tools/sim/DecisionTimes.h"
#include "tools/sim/Duplicate.h"
#include "tools/sim/SimApp.h"
#include "tools/sim/Simulator.h"
#include "tools/sim/Workers.h"

namespace {

/// The trace of one play, split from a duplicate trace by its "board B seating S" lines.
struct Play {
    int board = 0, seating = 0;
    std::vector<std::string> lines;
};

std::vector<Play> SplitPlays(const std::string& trace) {
    std::vector<Play> plays;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        int board = 0, seating = 0;
        if (std::sscanf(line.c_str(), "board %d seating %d", &board, &seating) == 2) {
            plays.push_back({board, seating, {}});
        } else if (!plays.empty()) {
            plays.back().lines.push_back(line);
        }
    }
    return plays;
}

std::vector<std::string> Starting(const Play& play, const std::string& word) {
    std::vector<std::string> found;
    for (const std::string& line : play.lines)
        if (line.rfind(word + " ", 0) == 0) found.push_back(line);
    return found;
}

TEST(Duplicate, BothPlaysOfABoardHoldTheSameCardsAndTheDealerPassesToTheRight) {
    const SimRun run =
        Sim({"--duplicate", "--boards", "5", "--team-a", "impossible", "--team-b", "hard", "--seed", "21", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Play> plays = SplitPlays(run.out);
    ASSERT_EQ(plays.size(), 10u);
    for (std::size_t p = 0; p < plays.size(); p += 2) {
        const Play& first = plays[p];
        const Play& second = plays[p + 1];
        EXPECT_EQ(first.board, static_cast<int>(p / 2) + 1);
        EXPECT_EQ(first.seating, 1);
        EXPECT_EQ(second.seating, 2);
        const std::string round = "round 1 dealer " + std::to_string((first.board - 1) % 4);
        EXPECT_EQ(first.lines.front(), round);
        EXPECT_EQ(second.lines.front(), round);
        EXPECT_EQ(Starting(first, "hand"), Starting(second, "hand")) << "board " << first.board;
        EXPECT_EQ(Starting(first, "hand").size(), 4u);
        EXPECT_EQ(Starting(first, "score").size(), 1u);
        EXPECT_EQ(Starting(first, "play").size(), 52u);
    }
    EXPECT_NE(Starting(plays[0], "hand"), Starting(plays[2], "hand")) << "every board is dealt anew";
}

/// The scores of a play's trace: the sets and points of seats 0 and 2 ("us") and 1 and 3.
struct Scored {
    int usSets = 0, themSets = 0, us = 0, them = 0;
};

Scored ScoreOf(const Play& play) {
    Scored s;
    for (const std::string& line : Starting(play, "set")) {
        const int winner = std::stoi(line.substr(line.rfind(' ') + 1));
        ++(winner % 2 == 0 ? s.usSets : s.themSets);
    }
    std::istringstream score(Starting(play, "score").at(0));
    std::string word;
    int round, bidder, bid, made;
    score >> word >> round >> bidder >> bid >> made >> s.us >> s.them;
    return s;
}

TEST(Duplicate, ABoardsFiguresAreTeamAsPointsAndSetsOverTeamBsOnTheSameCards) {
    Simulator sim;
    DuplicateOptions options;
    options.teamA = "superhard";
    options.teamB = "easy";
    options.seed = 5;
    double pointsSum = 0, tricksSum = 0;
    std::vector<BoardResult> boards;
    for (int board = 1; board <= 6; ++board) {
        std::ostringstream trace;
        boards.push_back(PlayDuplicateBoard(sim, options, board, &trace));
        const std::vector<Play> plays = SplitPlays(trace.str());
        ASSERT_EQ(plays.size(), 2u);
        // A sits at 0 and 2 ("us") in the first play and at 1 and 3 in the second.
        const Scored first = ScoreOf(plays[0]), second = ScoreOf(plays[1]);
        const double points = ((first.us - first.them) + (second.them - second.us)) / 2.0;
        const double tricks = ((first.usSets - first.themSets) + (second.themSets - second.usSets)) / 2.0;
        EXPECT_DOUBLE_EQ(boards.back().points(), points) << "board " << board;
        EXPECT_DOUBLE_EQ(boards.back().tricks(), tricks) << "board " << board;
        EXPECT_EQ(first.usSets + second.themSets - 13, tricks) << "the sets A took over B's with the same cards";
        pointsSum += points;
        tricksSum += tricks;
    }
    ResetStaticState();
    const DuplicateSummary summary = SummariseDuplicate(boards);
    EXPECT_DOUBLE_EQ(summary.pointsPerBoard, pointsSum / 6);
    EXPECT_DOUBLE_EQ(summary.tricksPerBoard, tricksSum / 6);
    EXPECT_EQ(summary.contractsBid[0] + summary.contractsBid[1], 12);
    EXPECT_EQ(summary.unfinishedPlays, 0);
    // Each team plays two seats of each play: 26 cards a play, 52 a board.
    for (const char* strategy : {"superhard", "easy"})
        EXPECT_EQ(DecisionTimes::AllCards(summary.times.byStrategy().at(strategy)).size(), 6u * 52u) << strategy;
}

TEST(Duplicate, AStrategyAgainstItselfIsADeadHeatOnEveryBoard) {
    // Both plays of a board are then the same game, unless something of the first play (the
    // shared generator, the played cards, the suits, the scores) leaks into the second.
    Simulator sim;
    for (const char* strategy : {"superhard", "impossible"}) {
        DuplicateOptions options;
        options.teamA = options.teamB = strategy;
        options.seed = 8;
        for (int board = 1; board <= 12; ++board) {
            const BoardResult result = PlayDuplicateBoard(sim, options, board, nullptr);
            EXPECT_EQ(result.points(), 0) << strategy << " board " << board;
            EXPECT_EQ(result.tricks(), 0) << strategy << " board " << board;
        }
    }
    ResetStaticState();
}

TEST(Duplicate, ABoardPlaysTheSameWhateverWasPlayedBeforeIt) {
    DuplicateOptions options;
    options.teamA = "superhard";
    options.teamB = "impossible";
    options.seed = 13;
    std::string alone;
    {
        Simulator fresh;
        alone = PlayDuplicateBoard(fresh, options, 7, nullptr).Encode();
    }
    Simulator used;
    GameOptions game;
    game.difficulty = 2;
    game.seed = 99;
    used.PlayGame(game);  // a whole game first, and other boards
    for (int board = 1; board <= 3; ++board) PlayDuplicateBoard(used, options, board, nullptr);
    const std::string after = PlayDuplicateBoard(used, options, 7, nullptr).Encode();
    ResetStaticState();
    // The figures come before the decision times, which differ from run to run.
    EXPECT_EQ(alone.substr(0, alone.find('|')), after.substr(0, after.find('|')));
}

/// The JSON report without what depends on the machine: the wall time, the number of jobs and
/// the decision times (their counts stay).
std::string WithoutTimes(const std::string& json) {
    std::string s = std::regex_replace(json, std::regex("\"(p50|p95|max|seconds|gamesPerSecond|jobs)\": [0-9.]+"), "");
    return s;
}

TEST(Jobs, WorkerProcessesGiveTheFiguresOfOneProcess) {
    const std::vector<std::string> duplicate = {"--duplicate", "--boards", "7",      "--team-a", "superhard",
                                                "--team-b",    "hard",     "--seed", "4",        "--json"};
    const std::vector<std::string> tournament = {"--games", "9", "--difficulty", "2", "--seed", "4", "--json"};
    for (const auto& args : {duplicate, tournament}) {
        std::vector<std::string> one = args, three = args;
        one.insert(one.end(), {"--jobs", "1"});
        three.insert(three.end(), {"--jobs", "3"});
        const SimRun a = Sim(one), b = Sim(three);
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(WithoutTimes(a.out), WithoutTimes(b.out));
        const bool clean = a.out.find("\"illegalCards\": 0") != std::string::npos ||
                           a.out.find("\"illegal_cards\": 0") != std::string::npos;
        EXPECT_TRUE(clean) << a.out;
    }
}

TEST(Jobs, ResultsComeBackInPieceOrderAndALostWorkerIsReported) {
    const auto square = [](int i) { return std::to_string(i * i); };
    const WorkerResults fine = RunOnWorkers(10, 4, square, nullptr);
    EXPECT_EQ(fine.error, "");
    ASSERT_EQ(fine.lines.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fine.lines[static_cast<std::size_t>(i)], square(i));

    const WorkerResults lost = RunOnWorkers(
        10, 3,
        [&](int i) {
            if (i == 4) ::_exit(7);  // this worker dies in its second piece
            return square(i);
        },
        nullptr);
    EXPECT_NE(lost.error.find("status 7"), std::string::npos) << lost.error;
}

TEST(Strategies, ExpertPlaysTheHumansSeatAndBothSeatsOfATeam) {
    // One world a card keeps it short; Expert's bidding keeps its own counts.
    const SimRun human = Sim({"--deals", std::string(TARNEEB_TEST_DATA) + "/deals/one-round.txt", "--difficulty", "0",
                              "--human", "expert", "--expert-worlds", "1", "--trace"});
    EXPECT_EQ(human.status, 3) << human.err;  // the one deal played, then out of deals
    EXPECT_NE(human.out.find("\nscore 1 "), std::string::npos) << human.out;
    const SimRun match = Sim({"--duplicate", "--boards", "1", "--team-a", "expert", "--team-b", "easy",
                              "--expert-worlds", "1", "--seed", "2", "--json"});
    ASSERT_EQ(match.status, 0) << match.err;
    EXPECT_NE(match.out.find("\"unfinished_plays\": 0"), std::string::npos) << match.out;
    EXPECT_NE(match.out.find("\"expert\": {\"bid\": {\"count\": "), std::string::npos) << match.out;
}

TEST(Strategies, ExpertSeatsPlayARoundAtTheRealTable) {
    // Difficulty 4: the three computer seats are Expert, played through the real table; the
    // round ends (out of deals after its score) rather than waiting for an answer.
    const SimRun run = Sim({"--deals", std::string(TARNEEB_TEST_DATA) + "/deals/one-round.txt", "--difficulty", "4",
                            "--expert-worlds", "1", "--mode", "scene", "--trace"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.out.find("\nscore 1 "), std::string::npos) << run.out;
}

TEST(CommandLine, DuplicateAndJobsArgumentsAreChecked) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {
             Case{{"--duplicate", "--team-a", "hard", "--team-b", "easy"}, "--duplicate needs --boards"},
             Case{{"--duplicate", "--boards", "3", "--team-a", "hard"}, "needs --team-a and --team-b"},
             Case{{"--duplicate", "--boards", "0", "--team-a", "hard", "--team-b", "easy"}, "--boards needs"},
             Case{{"--duplicate", "--boards", "2", "--team-a", "genius", "--team-b", "easy"}, "--team-a needs"},
             Case{{"--duplicate", "--boards", "2", "--team-a", "hard", "--team-b", "easy", "--difficulty", "1"},
                  "plays its own boards"},
             Case{{"--duplicate", "--boards", "2", "--team-a", "hard", "--team-b", "easy", "--jobs", "2", "--trace"},
                  "--trace goes with --jobs 1"},
             Case{{"--games", "3", "--difficulty", "1", "--jobs", "0"}, "--jobs needs a whole number from 1 to 64"},
             Case{{"--games", "3", "--difficulty", "1", "--jobs", "65"}, "--jobs needs"},
             Case{{"--deals", "f", "--difficulty", "1", "--trace", "--jobs", "2"}, "--jobs goes with"},
             Case{{"--games", "3", "--difficulty", "1", "--boards", "2"}, "go with --duplicate"},
             Case{{"--games", "3", "--difficulty", "1", "--expert-worlds", "0"}, "--expert-worlds needs"},
         }) {
        const SimRun run = Sim(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(DecisionTimes, PercentilesAreNearestRank) {
    struct Case {
        std::vector<std::int64_t> ms;
        double p50, p95, max;
    };
    std::vector<std::int64_t> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    for (const Case& c : {Case{{}, 0, 0, 0}, Case{{7}, 7, 7, 7}, Case{{3, 1, 2}, 2, 3, 3}, Case{{1, 2, 3, 4}, 2, 4, 4},
                          Case{hundred, 50, 95, 100}}) {
        std::vector<std::int64_t> ns;
        for (std::int64_t m : c.ms) ns.push_back(m * 1000000);
        const DecisionTimes::Summary s = DecisionTimes::Summarise(ns);
        EXPECT_EQ(s.count, c.ms.size());
        EXPECT_DOUBLE_EQ(s.p50, c.p50);
        EXPECT_DOUBLE_EQ(s.p95, c.p95);
        EXPECT_DOUBLE_EQ(s.max, c.max);
    }
}

}  // namespace
