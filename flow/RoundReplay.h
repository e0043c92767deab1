// RoundReplay: the game's rules read over a record (core/RoundRecord.h), without a table, seats
// or a clock. It answers what the table showed at any point of a round: the hands still held,
// the bids on show, the contract, the cards of the set in progress, every closed set with its
// winner, whose decision is next; and, over a whole game, the scores after each round. It
// follows the referee's own rules step for step (GameMind: the bidding's first pass from the
// dealer's right, then the queue of outbid seats; the follow-suit rule; the set's winner;
// scoring against the bid), so a record the game wrote always reads, and a record that breaks
// a rule (a seat out of turn, a card not held or not following suit, a bid not above the
// highest, a hand that is not 13 cards of one deck) is refused with the reason.
//
// The save reads it to check a saved game and to find the scores and dealer of the round to
// resume; undo to find the human's last card; the review to step through the sets; the
// simulator to print a record as its trace.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/CardSigns.h"
#include "core/Cards.h"
#include "core/RoundRecord.h"

/// One closed set of a round.
struct ClosedSet {
    int leader = 0;                    ///< the seat that led it
    std::array<std::string, 4> cards;  ///< by seat: the card each seat played to it
    int winner = 0;
};

/// A round as it stands after some of its decisions.
struct RoundState {
    enum class Phase { Bidding, Trump, Playing, Done };

    int dealer = 0;
    Phase phase = Phase::Bidding;
    /// The seat whose decision comes next; -1 when the round is done.
    int toAct = -1;
    /// The cards each seat still holds, in the order the seat holds them.
    std::array<CardList, 4> hands;
    /// Each seat's last answer in the bidding: -1 not asked yet, 0 passed, else its bid.
    std::array<int, 4> bids{-1, -1, -1, -1};
    /// The standing highest bidder (-1 before the first bid) and its bid.
    int highestBidder = -1;
    int highestBid = 0;
    /// From the trump on: the declarer, its bid and the trump.
    int declarer = -1;
    int contract = 0;
    CardSigns trump = CardSigns::NoSign;
    /// The set in progress: its leader and the cards on the table in the order played.
    int leader = -1;
    std::vector<std::pair<int, std::string>> table;
    /// The closed sets, first first, and the sets each seat won.
    std::vector<ClosedSet> sets;
    std::array<int, 4> setsWon{};
};

/// The scores of a game after some of its rounds.
struct GameScore {
    int us = 0;    ///< seats 0 and 2
    int them = 0;  ///< seats 1 and 3
    bool gameOver = false;
};

namespace RoundReplay {

/// The round after its first `count` decisions (all of them when `count` is larger), or none
/// when the record breaks a rule before that point; `error` (when given) then says which
/// decision and why, in one line.
std::optional<RoundState> StateAfter(const RoundRecord& round, std::size_t count, std::string* error = nullptr);

/// The whole round checked: every decision is the one the rules ask for next. True also for a
/// round that is not finished.
bool Check(const RoundRecord& round, std::string* error = nullptr);

/// The game checked: every round checks, every round but the last is finished, each round's
/// dealer follows the one before (the first is seat 0), and no round comes after the game was
/// over.
bool Check(const GameRecord& game, std::string* error = nullptr);

/// Scores one round's contract into `score`, as the referee scores it: a side that took at least
/// the sets it bid adds the sets it took (`made`); one that took fewer loses its bid and the
/// other side adds the sets it took (`otherSets`). Over 50 on either side ends the game.
void AddContract(GameScore& score, bool usBid, int contract, int made, int otherSets);

/// The scores once the first `rounds` rounds of the game are scored (a finished round only; an
/// unfinished one adds nothing), as the referee scores them.
GameScore ScoreAfter(const GameRecord& game, std::size_t rounds);

/// The index among the round's decisions of the human's (seat 0's) card in the set in progress
/// after `count` decisions; none when the human has no card on the table in an open set.
std::optional<std::size_t> HumanCardInOpenSet(const RoundRecord& round, std::size_t count);

/// The game's trace, line for line as the simulator prints it while it plays (round, hand,
/// bid, trump, play, set, score, gameover), for every round of the record; an unfinished last
/// round prints up to its last decision.
void PrintTrace(const GameRecord& game, std::ostream& out);

}  // namespace RoundReplay
