// Duplicate: the simulator's duplicate match of two teams, each a strategy for two seats. Every
// board is one round dealt from the match's seed, with the dealer passing to the right from
// board to board, and is played twice from a fresh game: team A in seats 0 and 2 against team
// B in seats 1 and 3, then the other way round, so both teams play the same cards from the same
// seats. Luck of the deal cancels out; what is left is how the two strategies play.
//
// The figures of a board, for team A against team B, each the mean over its two plays:
//   points: A's points gained in the round minus B's (a made contract gains its sets, a
//           failed one loses the bid and the other side gains its sets);
//   tricks: A's sets minus B's sets, which equals A's sets on both plays minus 13: the sets A
//           took over those B took with the same cards.
// The match reports their mean per board with the standard error of that mean over boards.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "DecisionTimes.h"
#include "core/Cards.h"

class Simulator;

struct DuplicateOptions {
    int boards = 1;
    std::string teamA = "hard";  ///< a strategy name of Simulator::StrategyNames
    std::string teamB = "hard";
    int seed = 0;
    int jobs = 1;          ///< worker processes; the figures are the same for any number
    int expertWorlds = 0;  ///< GameOptions::expertWorlds
};

/// One play of a board, seen from team A.
struct SeatingResult {
    int pointsA = 0, pointsB = 0;  ///< points gained in the round
    int setsA = 0, setsB = 0;      ///< sets won
    int bidderTeam = -1;           ///< 0 team A won the bidding, 1 team B
    int bid = 0, made = 0;         ///< the contract and the sets the bidding team made
    int illegalCards = 0;
    bool finished = false;  ///< the round was played and scored
};

struct BoardResult {
    int board = 0;                          ///< numbered from 1
    std::array<SeatingResult, 2> seatings;  ///< A in seats 0 and 2, then A in seats 1 and 3
    DecisionTimes times;

    double points() const;  ///< A's points gained minus B's, over the two plays
    double tricks() const;  ///< A's sets minus B's, over the two plays
    /// One line of text, no newline (a worker sends it to the parent).
    std::string Encode() const;
    /// Reads what Encode wrote; false for a line it did not write.
    static bool Decode(const std::string& line, BoardResult& result);
};

struct DuplicateSummary {
    int boards = 0;
    double pointsPerBoard = 0, pointsPerBoardSe = 0;
    double tricksPerBoard = 0, tricksPerBoardSe = 0;
    std::array<int, 2> contractsBid{}, contractsMade{};  ///< team A at 0, team B at 1
    int illegalCards = 0;
    int unfinishedPlays = 0;
    std::string firstProblem;  ///< "board 3, A in seats 1 and 3: ..." ; empty when none
    DecisionTimes times;
};

/// The board's 52 cards in dealing order: the same for a seed and board on every machine.
CardList DuplicateDeal(int seed, int board);
/// The seat that deals the board: seat 0 deals board 1, and the deal passes to the right.
int DuplicateDealer(int board);

/// Plays board `board` (from 1) twice; `trace` (may be null) gets each play's trace after a
/// line "board B seating S" (S 1: A in seats 0 and 2; S 2: A in seats 1 and 3).
BoardResult PlayDuplicateBoard(Simulator& sim, const DuplicateOptions& options, int board, std::ostream* trace);

/// Sums up the boards, which come in board order.
DuplicateSummary SummariseDuplicate(const std::vector<BoardResult>& boards);

/// Plays the match on options.jobs processes and writes its report to `out` (JSON when `json`);
/// `trace` (one job only) gets every play's trace. `progress` shows the boards done on `err`.
/// Returns the exit status: 0 done, 1 a play broke a rule, did not end or a worker failed.
int RunDuplicateMatch(const DuplicateOptions& options, bool json, std::ostream* trace, std::ostream& out,
                      std::ostream& err, bool progress);

/// The match's report as text or as one JSON object; `seconds` is the run's wall time.
void WriteDuplicateReport(const DuplicateOptions& options, const DuplicateSummary& summary, double seconds, bool json,
                          std::ostream& out);
