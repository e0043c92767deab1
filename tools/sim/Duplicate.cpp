/*
 * Plays a match in which each board is a single round dealt twice from the same seed, with the two
 * teams swapping seats, and reports how far team A came out ahead. A seed and board number fix the
 * deck, the dealer and the game's own seed, so a board can be played by any process in any order.
 * Each worker turns its board into one line of text; the parent reads the lines back in board
 * order, averages them and writes the report. Encode and Decode must therefore keep to the same
 * field order. Within a process one simulator is reused from board to board, while the options are
 * built anew for every play.
 */
#include "Duplicate.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <memory>
#include <random>
#include <sstream>

#include "Simulator.h"
#include "Workers.h"

namespace {

/// The generator of a board: the same numbers for a seed and board on every machine (the seed
/// sequence and the Mersenne Twister are fixed by the language; the range mapping is ours).
std::mt19937 BoardGenerator(int seed, int board) {
    // Every call starts the board's stream again from its beginning, so two callers asking for the
    // same board see the same numbers. Whoever wants other numbers than the shuffle's must skip
    // ahead first.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(board), 0x64757031u};
    return std::mt19937(sequence);
}

// Draws evenly from 0 to n - 1; n must be at least 1. Draws at or above the largest multiple of n
// within 32 bits are thrown away, since a bare remainder would favour the small results. For n =
// 52 the limit is 4294967248, so the top 48 values of the generator are redrawn. The number of
// draws used can thus exceed one.
int Below(std::mt19937& g, int n) {
    const std::uint64_t span = static_cast<std::uint64_t>(n);
    // Two to the power 32, the count of values the generator can give; it needs 64 bits because it
    // does not fit in 32.
    const std::uint64_t range = 0x100000000ull;
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw;
    do {
        draw = g();
    } while (draw >= limit);
    return static_cast<int>(draw % span);
}

/// The seed of the shared generator for both plays of a board.
int BoardGameSeed(int seed, int board) {
    // The shuffle of the same board takes 51 draws when none is redrawn. Skipping 52 takes the
    // seed from the 53rd number, beyond those that ordered the deck.
    std::mt19937 g = BoardGenerator(seed, board);
    g.discard(52);
    // The mask keeps 31 bits, so the seed is never negative as an int.
    return static_cast<int>(g() & 0x7fffffffu);
}

// Partners share the parity of their seat, and the seating flips which parity is team A. Seat 3
// gives 1 in seating 0 (team B), and (1 + 1) & 1 = 0 in seating 1 (team A).
int Team(int seat, int seating) { return ((seat & 1) + seating) & 1; }  // 0 team A, 1 team B

const char* SeatingName(int seating) { return seating == 0 ? "A in seats 0 and 2" : "A in seats 1 and 3"; }

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

/// The standard error of the mean: the sample's standard deviation over the root of its size.
double StandardError(const std::vector<double>& v) {
    // One value has no spread to measure, and the division by size - 1 below would be by zero; 0
    // stands for both none and one.
    if (v.size() < 2) return 0;
    const double mean = Mean(v);
    double squares = 0;
    for (double x : v) squares += (x - mean) * (x - mean);
    // For the values 2, 4 and 6 the mean is 4 and the squares sum to 8, so the deviation is the
    // root of 8 / 2, which is 2, and the error is 2 over the root of 3, about 1.155.
    return std::sqrt(squares / static_cast<double>(v.size() - 1)) / std::sqrt(static_cast<double>(v.size()));
}

const char* const kKinds[] = {"bid", "trump", "card"};

}  // namespace

CardList DuplicateDeal(int seed, int board) {
    CardList deck;
    // The order before the shuffle is part of the result: changing the order of suits or ranks
    // here would change every deal of every seed.
    for (CardSigns sign : {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Clubs, CardSigns::Spades})
        for (int rank = 2; rank <= 14; ++rank) deck.push_back(Cards::Make(sign, rank));
    std::mt19937 g = BoardGenerator(seed, board);
    // A Fisher-Yates shuffle from the last position down. The range i + 1 includes position i
    // itself, so a card may stay where it is; leaving that out would make some orders impossible.
    for (int i = 51; i > 0; --i)
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(Below(g, i + 1))]);
    return deck;
}

// Boards 1 to 4 give seats 0 to 3 and board 5 gives seat 0 again. Adding 4 before the second
// remainder keeps the seat in range for board 0 as well: -1 becomes 3.
int DuplicateDealer(int board) { return ((board - 1) % 4 + 4) % 4; }

// Divided by 2.0 rather than 2 so that halves survive: 8 to 0 in one play and 0 to 9 in the other
// give -0.5.
double BoardResult::points() const {
    return ((seatings[0].pointsA - seatings[0].pointsB) + (seatings[1].pointsA - seatings[1].pointsB)) / 2.0;
}

// If A takes 8 of 13 sets in the first play and 7 of 13 in the second, this is (3 + 1) / 2 = 2,
// the same as 15 - 13.
double BoardResult::tricks() const {
    return ((seatings[0].setsA - seatings[0].setsB) + (seatings[1].setsA - seatings[1].setsB)) / 2.0;
}

// Nine numbers follow the board for each seating, in the order Decode reads them; a field added
// here must be added there at the same place.
std::string BoardResult::Encode() const {
    std::ostringstream line;
    line << board;
    for (const SeatingResult& s : seatings)
        line << ' ' << s.pointsA << ' ' << s.pointsB << ' ' << s.setsA << ' ' << s.setsB << ' ' << s.bidderTeam << ' '
             << s.bid << ' ' << s.made << ' ' << s.illegalCards << ' ' << (s.finished ? 1 : 0);
    // The decision times: each strategy's name, then every sample as kind, trick, nanoseconds.
    for (const auto& [name, samples] : times.byStrategy()) {
        // The sample count goes ahead of the samples, so that the reader knows how many triples to
        // take before it expects the next bar.
        std::size_t n = samples.bids.size() + samples.trumps.size();
        for (const auto& trick : samples.cards) n += trick.size();
        // The name is read back as one word, so a strategy's name must hold no white space. Two
        // bids and a card at trick 5 come out as "| hard 3 0 0 1200 0 0 900 2 5 400".
        line << " | " << name << ' ' << n;
        for (std::int64_t t : samples.bids) line << " 0 0 " << t;
        for (std::int64_t t : samples.trumps) line << " 1 0 " << t;
        for (std::size_t trick = 0; trick < samples.cards.size(); ++trick)
            for (std::int64_t t : samples.cards[trick]) line << " 2 " << (trick + 1) << ' ' << t;
    }
    return line.str();
}

// Fills a local result and hands it over at the end, so the caller's object is left untouched when
// the line is refused.
bool BoardResult::Decode(const std::string& text, BoardResult& result) {
    std::istringstream line(text);
    BoardResult r;
    if (!(line >> r.board)) return false;
    for (SeatingResult& s : r.seatings) {
        int finished = 0;
        if (!(line >> s.pointsA >> s.pointsB >> s.setsA >> s.setsB >> s.bidderTeam >> s.bid >> s.made >>
              s.illegalCards >> finished))
            return false;
        s.finished = finished != 0;
    }
    std::string bar;
    // A line that ends after the seatings is accepted: it simply carries no decision times.
    while (line >> bar) {
        std::string name;
        std::size_t n = 0;
        if (bar != "|" || !(line >> name >> n)) return false;
        for (std::size_t k = 0; k < n; ++k) {
            int kind = 0, trick = 0;
            std::int64_t t = 0;
            // The range check comes before the cast, so the number is sure to name one of the
            // enum's values: 0 bid, 1 trump, 2 card.
            if (!(line >> kind >> trick >> t) || kind < 0 || kind > 2) return false;
            r.times.Add(name, static_cast<DecisionTimes::Kind>(kind), trick, t);
        }
    }
    result = std::move(r);
    return true;
}

BoardResult PlayDuplicateBoard(Simulator& sim, const DuplicateOptions& options, int board, std::ostream* trace) {
    BoardResult result;
    result.board = board;
    for (int seating = 0; seating < 2; ++seating) {
        GameOptions game;
        // Both plays get the same game seed, cards and dealer, which leaves the seating as the
        // difference between them.
        game.seed = BoardGameSeed(options.seed, board);
        game.deals = {DuplicateDeal(options.seed, board)};
        game.firstDealer = DuplicateDealer(board);
        game.expertWorlds = options.expertWorlds;
        for (int seat = 0; seat < 4; ++seat)
            game.computerSeats[static_cast<std::size_t>(seat)] =
                Team(seat, seating) == 0 ? options.teamA : options.teamB;
        // Both plays add to the same set of times, which is kept by strategy and not by team.
        game.decisionTimes = &result.times;
        game.keepRecord = false;  // the board's figures are all it reads
        if (trace) {
            *trace << "board " << board << " seating " << (seating + 1) << '\n';
            game.trace = trace;
        }
        const GameOutcome outcome = sim.PlayGame(game);

        SeatingResult& s = result.seatings[static_cast<std::size_t>(seating)];
        // Seats 0 and 2 are "us": team A in the first play, team B in the second.
        const bool aIsUs = seating == 0;
        s.pointsA = aIsUs ? outcome.usScore : outcome.themScore;
        s.pointsB = aIsUs ? outcome.themScore : outcome.usScore;
        s.setsA = outcome.lastRoundSets[aIsUs ? 0 : 1];
        s.setsB = outcome.lastRoundSets[aIsUs ? 1 : 0];
        // Without a contract the bidding team stays -1, which the summary counts for neither side.
        if (outcome.lastContract.bidder >= 0) {
            s.bidderTeam = Team(outcome.lastContract.bidder, seating);
            s.bid = outcome.lastContract.bid;
            s.made = outcome.lastContract.made;
        }
        s.illegalCards = outcome.illegalCards;
        // One deal: the game stops for want of a second one once the round has been scored.
        s.finished =
            outcome.rounds == 1 && outcome.lastContract.bidder >= 0 && outcome.status != GameOutcome::Status::Stalled;
    }
    return result;
}

DuplicateSummary SummariseDuplicate(const std::vector<BoardResult>& boards) {
    DuplicateSummary sum;
    sum.boards = static_cast<int>(boards.size());
    std::vector<double> points, tricks;
    for (const BoardResult& b : boards) {
        points.push_back(b.points());
        tricks.push_back(b.tricks());
        for (int seating = 0; seating < 2; ++seating) {
            const SeatingResult& s = b.seatings[static_cast<std::size_t>(seating)];
            // Leaves out plays without a contract, whose -1 would otherwise index outside the two
            // counters.
            if (s.bidderTeam == 0 || s.bidderTeam == 1) {
                ++sum.contractsBid[static_cast<std::size_t>(s.bidderTeam)];
                if (s.made >= s.bid) ++sum.contractsMade[static_cast<std::size_t>(s.bidderTeam)];
            }
            sum.illegalCards += s.illegalCards;
            if (!s.finished) ++sum.unfinishedPlays;
            // Keeps the first problem in board order, so the message does not depend on which
            // worker finished first. A play that did not end is reported as such even if cards
            // also broke the rules.
            if (sum.firstProblem.empty() && (!s.finished || s.illegalCards > 0))
                sum.firstProblem = "board " + std::to_string(b.board) + ", " + SeatingName(seating) + ": " +
                                   (s.finished ? std::to_string(s.illegalCards) + " cards broke the rules"
                                               : std::string("the round did not end"));
        }
        sum.times.Merge(b.times);
    }
    // The sample is one figure per board, not one per play: the two plays share their cards and
    // are not independent, so counting them apart would misstate the standard error.
    sum.pointsPerBoard = Mean(points);
    sum.pointsPerBoardSe = StandardError(points);
    sum.tricksPerBoard = Mean(tricks);
    sum.tricksPerBoardSe = StandardError(tricks);
    return sum;
}

namespace {

// Sets no number format of its own; the decimals are those the caller last set on the stream.
void JsonSummary(std::ostream& out, const DecisionTimes::Summary& s) {
    out << "{\"count\": " << s.count << ", \"p50\": " << s.p50 << ", \"p95\": " << s.p95 << ", \"max\": " << s.max
        << "}";
}

// Formats in a stream of its own, so its settings do not carry over to the report's stream.
std::string TextSummary(const DecisionTimes::Summary& s) {
    std::ostringstream t;
    t << std::fixed << std::setprecision(3) << std::setw(10) << s.p50 << std::setw(10) << s.p95 << std::setw(10)
      << s.max << std::setw(9) << s.count;
    return t.str();
}

}  // namespace

void WriteDuplicateReport(const DuplicateOptions& options, const DuplicateSummary& summary, double seconds, bool json,
                          std::ostream& out) {
    // Times are listed by strategy name, so two teams with the same strategy share one entry.
    const auto& strategies = summary.times.byStrategy();
    out << std::fixed;
    if (json) {
        // A precision holds until the next one is set: 4 decimals for the match figures, then 1
        // for the seconds and 3 for the times.
        out << std::setprecision(4) << "{\"boards\": " << summary.boards << ", \"team_a\": \"" << options.teamA
            << "\", \"team_b\": \"" << options.teamB << "\", \"seed\": " << options.seed
            << ", \"points_per_board\": " << summary.pointsPerBoard
            << ", \"points_per_board_se\": " << summary.pointsPerBoardSe
            << ", \"tricks_per_board\": " << summary.tricksPerBoard
            << ", \"tricks_per_board_se\": " << summary.tricksPerBoardSe
            << ", \"contracts\": {\"team_a\": {\"bid\": " << summary.contractsBid[0]
            << ", \"made\": " << summary.contractsMade[0] << "}, \"team_b\": {\"bid\": " << summary.contractsBid[1]
            << ", \"made\": " << summary.contractsMade[1] << "}}, \"illegal_cards\": " << summary.illegalCards
            << ", \"unfinished_plays\": " << summary.unfinishedPlays << ", \"expert_worlds\": " << options.expertWorlds
            << ", \"jobs\": " << options.jobs << ", \"seconds\": " << std::setprecision(1) << seconds
            << ", \"decision_ms\": {" << std::setprecision(3);
        bool first = true;
        for (const auto& [name, samples] : strategies) {
            out << (first ? "" : ", ") << "\"" << name << "\": {\"bid\": ";
            first = false;
            JsonSummary(out, DecisionTimes::Summarise(samples.bids));
            out << ", \"trump\": ";
            JsonSummary(out, DecisionTimes::Summarise(samples.trumps));
            out << ", \"card\": ";
            JsonSummary(out, DecisionTimes::Summarise(DecisionTimes::AllCards(samples)));
            out << ", \"card_by_trick\": [";
            for (std::size_t t = 0; t < samples.cards.size(); ++t) {
                out << (t ? ", " : "");
                JsonSummary(out, DecisionTimes::Summarise(samples.cards[t]));
            }
            out << "]}";
        }
        out << "}}\n";
        return;
    }

    out << summary.boards << " duplicate boards, seed " << options.seed << ": team A " << options.teamA
        << " against team B " << options.teamB
        << (options.expertWorlds > 0 ? ", Expert solving " + std::to_string(options.expertWorlds) + " worlds a card"
                                     : std::string())
        << "\n"
        << "every board played twice on the same cards, the teams swapping seats\n\n";
    out << std::setprecision(3);
    out << std::left << std::setw(26) << "per board, A minus B" << std::right << std::setw(10) << "mean"
        << std::setw(16) << "standard error"
        << "\n";
    // The sign is shown for the difference, where it tells which team leads, and switched off
    // again before the standard error, since it would otherwise stick to all later numbers.
    out << std::left << std::setw(26) << "points" << std::right << std::showpos << std::setw(10)
        << summary.pointsPerBoard << std::noshowpos << std::setw(16) << summary.pointsPerBoardSe << "\n";
    out << std::left << std::setw(26) << "tricks" << std::right << std::showpos << std::setw(10)
        << summary.tricksPerBoard << std::noshowpos << std::setw(16) << summary.tricksPerBoardSe << "\n\n";
    out << std::left << std::setw(26) << "" << std::right << std::setw(14) << ("A " + options.teamA) << std::setw(14)
        << ("B " + options.teamB) << "\n";
    out << std::left << std::setw(26) << "contracts bid" << std::right << std::setw(14) << summary.contractsBid[0]
        << std::setw(14) << summary.contractsBid[1] << "\n";
    out << std::left << std::setw(26) << "contracts made" << std::right << std::setw(14) << summary.contractsMade[0]
        << std::setw(14) << summary.contractsMade[1] << "\n";
    for (const auto& [name, samples] : strategies) {
        out << "\ndecision time of " << name << ", ms" << std::setw(static_cast<int>(22 - name.size())) << "p50"
            << std::setw(10) << "p95" << std::setw(10) << "max" << std::setw(9) << "count"
            << "\n";
        const std::pair<std::string, std::vector<std::int64_t>> rows[] = {
            {kKinds[0], samples.bids},
            {kKinds[1], samples.trumps},
            {"card, every trick", DecisionTimes::AllCards(samples)}};
        for (const auto& [label, values] : rows)
            out << "  " << std::left << std::setw(24) << label << std::right
                << TextSummary(DecisionTimes::Summarise(values)) << "\n";
        for (std::size_t t = 0; t < samples.cards.size(); ++t)
            out << "  " << std::left << std::setw(24) << ("card, trick " + std::to_string(t + 1)) << std::right
                << TextSummary(DecisionTimes::Summarise(samples.cards[t])) << "\n";
    }
    out << "\nillegal cards: " << summary.illegalCards << ", unfinished plays: " << summary.unfinishedPlays << "\n";
    out << std::setprecision(1) << "seconds: " << seconds << " (" << options.jobs
        << (options.jobs == 1 ? " job" : " jobs") << ")\n";
}

// Every board passes through its line of text, even with one job, so there is a single path for
// results. Failures that prevent a summary return before anything is reported on `out`.
int RunDuplicateMatch(const DuplicateOptions& options, bool json, std::ostream* trace, std::ostream& out,
                      std::ostream& err, bool progress) {
    const auto began = std::chrono::steady_clock::now();
    // Each process makes its own simulator when it plays its first board.
    std::unique_ptr<Simulator> sim;
    const WorkerResults played = RunOnWorkers(
        options.boards, options.jobs,
        [&](int index) {
            if (!sim) sim = std::make_unique<Simulator>();
            return PlayDuplicateBoard(*sim, options, index + 1, trace).Encode();
        },
        [&](int done) {
            // The carriage return rewrites the same line; the second test makes the last count
            // appear when the total is not a multiple of 10.
            if (progress && (done % 10 == 0 || done == options.boards))
                err << "\r  " << done << " / " << options.boards << " boards" << std::flush;
        });
    if (progress) err << "\n";
    sim.reset();
    if (!played.error.empty()) {
        err << "tarneeb-sim: " << played.error << "\n";
        return 1;
    }
    std::vector<BoardResult> boards(played.lines.size());
    // Line i must hold board i + 1; checking the number catches results that arrive out of place,
    // which the summary relies on not happening.
    for (std::size_t i = 0; i < boards.size(); ++i)
        if (!BoardResult::Decode(played.lines[i], boards[i]) || boards[i].board != static_cast<int>(i) + 1) {
            err << "tarneeb-sim: the result of board " << (i + 1) << " could not be read\n";
            return 1;
        }
    const DuplicateSummary summary = SummariseDuplicate(boards);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    WriteDuplicateReport(options, summary, seconds, json, out);
    // Comes after the report, so a match with a broken rule or an unfinished play still shows its
    // figures and then returns 1.
    if (!summary.firstProblem.empty()) {
        err << "tarneeb-sim: " << summary.firstProblem << "\n";
        return 1;
    }
    return 0;
}
