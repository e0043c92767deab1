/*
 * Takes one command line of the simulator from its words to an exit status. RunSim has Parse turn
 * the words into an Args, where a bad word throws an ArgError that becomes status 2, then hands it
 * to one of four runs: a duplicate match, a replay, a tournament or a single game. The runs read
 * the optionals of Args without testing those that Parse has already demanded, so a new flag needs
 * its checks there. Results go to out, problems and progress to err, and Delivered flushes out
 * last, so that lost output turns status 0 into 4.
 */
#include "SimApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "DealFile.h"
#include "Duplicate.h"
#include "ScreenshotFolder.h"
#include "Simulator.h"
#include "Workers.h"
#include "core/CardDeck.h"
#include "core/DealNumber.h"
#include "flow/RoundReplay.h"
#include "platform/MessageText.h"
#include "shell/RecordJson.h"
#include "platform/sdl/FontSet.h"
#include "table/TablePace.h"

namespace {

// Printed as it stands by --help. The ranges, defaults and exit statuses told here are written out
// again by hand in Parse and in the runs, so a change there needs the same change here.
const char* const kUsage =
    "usage:\n"
    "  tarneeb-sim --deals FILE --difficulty D [--human STRATEGY] [--mode fast|scene] [--seed K] --trace\n"
    "  tarneeb-sim --deal NUMBER --difficulty D [--human STRATEGY] [--mode fast|scene] [--seed K] --trace\n"
    "  tarneeb-sim --replay FILE --trace\n"
    "  tarneeb-sim --games N --difficulty D [--human STRATEGY] [--seed K] [--jobs J] [--json]\n"
    "  tarneeb-sim --duplicate --boards N --team-a A --team-b B [--seed K] [--jobs J] [--json]\n"
    "\n"
    "Plays Tarneeb without a window: seat 0 is played by a strategy in the human's place,\n"
    "seats 1 to 3 by the computer players of the difficulty.\n"
    "\n"
    "  --difficulty D     0 Easy, 1 Hard, 2 SuperHard, 3 Impossible, 4 Expert\n"
    "  --human STRATEGY   easy, hard (default), superhard, impossible or expert: plays seat 0\n"
    "  --expert-worlds N  every Expert seat (--human, --team-a, --team-b, --difficulty 4)\n"
    "                     solves N worlds for every card (default: its own counts, fewer\n"
    "                     early on)\n"
    "  --deals FILE       one round's deal a line: 52 card strings in dealing order;\n"
    "                     blank lines and lines starting with # are skipped\n"
    "  --deal NUMBER      instead of --deals: plays the one round of that deal's number, as\n"
    "                     the game's score banner shows it, dealt by seat 0 as the first\n"
    "                     round of a game is\n"
    "  --trace            print every decision of one game, one event a line\n"
    "  --record FILE      with --deals or --deal (with or without --trace): write the game's\n"
    "                     record to FILE as JSON ({\"game\": ...}, as the game's save keeps\n"
    "                     it): the deal and dealer of every round and every bid, trump and\n"
    "                     card in order\n"
    "  --replay FILE      with --trace: print the trace of the game in FILE, a record that\n"
    "                     --record wrote or the game's save (game.json in its data folder),\n"
    "                     without playing; status 1 when the file cannot be read, is no JSON\n"
    "                     or its record breaks the game's rules\n"
    "  --mode fast|scene  fast (default): the game flow with a stand-in for the table;\n"
    "                     scene: the real table, headless, the human's seat played by\n"
    "                     pointer gestures on its buttons and cards (same trace)\n"
    "  --speed S          with --mode scene: the table's pace, slow, normal (default) or\n"
    "                     fast, as the settings screen's game speed (the same trace)\n"
    "  --screenshots DIR  with --deals and --mode scene: PNGs of the deal, the bid buttons,\n"
    "                     a set, the trump, the score banner and the game-over banner\n"
    "  --seed K           seeds the shared generator (and, for tournaments, the shuffles)\n"
    "  --games N          play N games on shuffled deals and print each side's figures\n"
    "  --json             the figures as JSON\n"
    "  --jobs J           play the games or boards on J worker processes (1 to 64); the\n"
    "                     figures do not depend on J. A tournament with --jobs gives each\n"
    "                     game shuffles of its own (seed and game number); without it the\n"
    "                     games draw their shuffles one after another from the seed\n"
    "\n"
    "The duplicate match: team A against team B, each a strategy for two seats. Each board\n"
    "is one round dealt from the seed, seat 0 dealing board 1 and the deal passing to the\n"
    "right, and is played twice from a fresh game: A in seats 0 and 2 and B in seats 1\n"
    "and 3, then the other way round, so both teams hold the same cards.\n"
    "  --duplicate        play the duplicate match\n"
    "  --boards N         the number of boards\n"
    "  --team-a A         the strategy of team A (the one measured), --team-b B of team B\n"
    "  --trace            with --jobs 1: every play's trace after a line \"board B seating S\"\n"
    "It prints, per board and for A minus B, the mean over both plays of the points gained\n"
    "in the round (a made contract gains its sets; a failed one loses the bid and the other\n"
    "side gains its sets) and of the sets won (A's sets minus B's on the same cards), each\n"
    "with its standard error over the boards; the contracts each team bid and made; and\n"
    "each strategy's time to decide a bid, the trump and a card by trick (p50, p95, max).\n"
    "  --help             this text\n"
    "\n"
    "Exit status: 0 done, 1 a game broke a rule or got stuck, 2 bad arguments or deal file,\n"
    "3 the deal file ran out before the game ended, 4 the output could not be written whole\n"
    "(the trace, the figures or a picture: a full disk) or the pictures cannot be drawn.\n";

// An empty optional means that the flag was not given, which is how Parse finds flags that do not
// go together. human and mode carry their defaults from the start, so "--human hard" cannot be
// told from no --human at all.
struct Args {
    bool help = false;
    std::optional<int> difficulty;
    std::string human = "hard";
    std::optional<std::string> deals;
    std::optional<std::uint64_t> dealNumber;
    std::string mode = "fast";
    // Left out, it means 0 for a single game, but a randomly drawn seed for a tournament or a
    // duplicate match.
    std::optional<int> seed;
    std::optional<int> games;
    std::optional<std::string> screenshots;
    std::optional<GameSpeed> speed;
    bool trace = false;
    bool json = false;
    bool duplicate = false;
    std::optional<int> boards;
    std::optional<std::string> teamA, teamB;
    // Left out is not the same as 1 in a tournament: "--jobs 1" already gives each game a shuffle
    // sequence of its own, while no --jobs lets all games share one.
    std::optional<int> jobs;
    // Left out, it is passed on as 0, a value that Parse refuses from the command line (1 to
    // 1000), so the two cannot be mixed up.
    std::optional<int> expertWorlds;
    std::optional<std::string> record;
    std::optional<std::string> replay;
};

// Thrown by Parse and StrategyArgument and caught in RunSim, which puts the program's name before
// the message and the hint at --help after it. A message is therefore a bare phrase without a line
// break.
struct ArgError {
    std::string message;
};

/// The trace, the figures or a picture could not be written whole, or the pictures drawn.
constexpr int kOutputLost = 4;

/// An argument or a word from outside as a message shows it: quoted, escaped, cut.
std::string Shown(const std::string& value) { return MessageText::Quoted(value, 40); }

/// A file or folder name as a message shows it: quoted and escaped.
std::string ShownFile(const std::string& name) { return MessageText::Quoted(name); }

/// The seed of game `g` of a tournament: the run's seed plus g, wrapping round past the
/// largest int (the same seeds as a plain sum wherever that does not overflow).
int SeedOfGame(int seed, int g) {
    // The sum is made on unsigned numbers because overflow of a signed int is undefined. Seed
    // 2147483647 with g = 1 gives -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(g));
}

/// The run's status once its output is out: a trace or figures that could not be written whole
/// (a full disk, /dev/full) are told once, and the run fails.
int Delivered(std::ostream& out, std::ostream& err, int status) {
    // Text may sit in the stream's buffer until now, so a full disk can show up only at this
    // flush; the stream's state is worth testing only after it.
    out.flush();
    if (out) return status;
    err << "tarneeb-sim: the output could not be written whole (is the disk full?)\n";
    // A run that failed already keeps its own status: 3 stays 3, and only 0 becomes 4.
    return status == 0 ? kOutputLost : status;
}

// Reads the text as a decimal number from lo to hi, both included, or gives nothing. Only digits
// after an optional minus are taken, so "+5", " 5" and "5x" fail, while "007" gives 7. Both bounds
// must fit an int, as the result is cast to one.
std::optional<int> WholeNumber(const std::string& text, long long lo, long long hi) {
    // Eleven characters hold the longest int, -2147483648, and are too few to overflow a long
    // long, so stoll below cannot throw. Leading zeros count towards the length.
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::size_t i = (text[0] == '-') ? 1 : 0;
    // A minus with nothing after it would pass the digit loop, which has no character to look at,
    // and make stoll throw.
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    const long long v = std::stoll(text);
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

/// "easy, hard, superhard or impossible": the strategy names for a message.
std::string StrategyList() {
    const std::vector<std::string>& names = Simulator::StrategyNames();
    std::string list;
    // The first name is tested for first, so a list of one name gets no separator at all;
    // otherwise " or " goes before the last name and a comma before those in between.
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return list;
}

// Lets a strategy name through when Simulator can make a strategy of it, else throws. What
// MakeStrategy gives is only tested and then dropped; the name is what Args keeps.
std::string StrategyArgument(const std::string& flag, const std::string& name) {
    if (!Simulator::MakeStrategy(name)) throw ArgError{flag + " needs " + StrategyList() + ", not " + Shown(name)};
    return name;
}

// Works in two steps. The loop reads each flag and checks its value alone; the combinations are
// checked after it, when all flags are known, so the order on the command line does not matter. A
// flag with a value given twice keeps the last one. Where several combinations are wrong, the
// first check that fails gives the message.
Args Parse(const std::vector<std::string>& args) {
    Args a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the word after the flag and moves i past it, so that the loop does not read it as
        // a flag itself. The word is taken whatever it looks like: "--deals --trace" makes
        // "--trace" the file name. flag was bound to its word before i moved, so messages written
        // after the call still name the right flag.
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) throw ArgError{flag + " needs " + what};
            return args[++i];
        };
        if (flag == "--help" || flag == "-h") {
            a.help = true;
        } else if (flag == "--difficulty") {
            const std::string& v = value("a difficulty from 0 to 4");
            a.difficulty = WholeNumber(v, 0, 4);
            if (!a.difficulty) throw ArgError{"--difficulty needs a whole number from 0 to 4, not " + Shown(v)};
        } else if (flag == "--human") {
            a.human = StrategyArgument(flag, value("a strategy"));
        } else if (flag == "--team-a") {
            a.teamA = StrategyArgument(flag, value("a strategy"));
        } else if (flag == "--team-b") {
            a.teamB = StrategyArgument(flag, value("a strategy"));
        } else if (flag == "--expert-worlds") {
            const std::string& v = value("a number of worlds");
            a.expertWorlds = WholeNumber(v, 1, 1000);
            if (!a.expertWorlds) throw ArgError{"--expert-worlds needs a whole number from 1 to 1000, not " + Shown(v)};
        } else if (flag == "--duplicate") {
            a.duplicate = true;
        } else if (flag == "--boards") {
            const std::string& v = value("a number of boards");
            a.boards = WholeNumber(v, 1, 10000000);
            if (!a.boards) throw ArgError{"--boards needs a whole number from 1 up, not " + Shown(v)};
        } else if (flag == "--jobs") {
            const std::string& v = value("a number of worker processes");
            a.jobs = WholeNumber(v, 1, 64);
            if (!a.jobs) throw ArgError{"--jobs needs a whole number from 1 to 64, not " + Shown(v)};
        } else if (flag == "--deals") {
            a.deals = value("a file name");
        } else if (flag == "--deal") {
            const std::string& v = value("a deal number");
            a.dealNumber = DealNumber::Seed(v);
            if (!a.dealNumber)
                throw ArgError{"--deal needs a deal number as the score banner shows it (up to 13 letters and digits), not " +
                               Shown(v)};
        } else if (flag == "--mode") {
            a.mode = value("fast or scene");
            if (a.mode != "fast" && a.mode != "scene")
                throw ArgError{"--mode needs fast or scene, not " + Shown(a.mode)};
        } else if (flag == "--seed") {
            const std::string& v = value("a whole number");
            // The bounds are the whole range of int, so negative seeds are taken too.
            a.seed = WholeNumber(v, -2147483648LL, 2147483647LL);
            if (!a.seed) throw ArgError{"--seed needs a whole number, not " + Shown(v)};
        } else if (flag == "--games") {
            const std::string& v = value("a number of games");
            a.games = WholeNumber(v, 1, 100000000);
            if (!a.games) throw ArgError{"--games needs a whole number from 1 up, not " + Shown(v)};
        } else if (flag == "--screenshots") {
            a.screenshots = value("a folder");
            if (a.screenshots->empty()) throw ArgError{"--screenshots needs a folder name, not an empty one"};
        } else if (flag == "--speed") {
            const std::string& v = value("slow, normal or fast");
            // FromName fills a plain GameSpeed, so a.speed is set only after the name has been
            // recognised and stays empty without --speed, which the check against --mode below
            // depends on.
            GameSpeed speed = GameSpeed::Normal;
            if (!TablePace::FromName(v, speed)) throw ArgError{"--speed needs slow, normal or fast, not " + Shown(v)};
            a.speed = speed;
        } else if (flag == "--record") {
            a.record = value("a file name");
            if (a.record->empty()) throw ArgError{"--record needs a file name, not an empty one"};
        } else if (flag == "--replay") {
            a.replay = value("a file name");
            if (a.replay->empty()) throw ArgError{"--replay needs a file name, not an empty one"};
        } else if (flag == "--trace") {
            a.trace = true;
        } else if (flag == "--json") {
            a.json = true;
        } else {
            throw ArgError{"unknown argument " + Shown(flag)};
        }
    }
    // Help skips the checks on combinations but not those on single words, which the loop has made
    // by now: "--help --games x" is still refused.
    if (a.help) return a;
    // Comes before the general checks because those demand a difficulty, which a replay has no use
    // for; the return at the end of the block skips them.
    if (a.replay) {
        // The record says everything the trace needs: nothing is played.
        if (a.duplicate || a.games || a.deals || a.dealNumber || a.difficulty || a.record || a.screenshots ||
            a.speed || a.seed || a.json || a.jobs || a.expertWorlds || a.boards || a.teamA || a.teamB ||
            a.mode != "fast" || a.human != "hard")
            throw ArgError{"--replay FILE goes with --trace only"};
        if (!a.trace) throw ArgError{"--replay prints a record's trace: add --trace"};
        return a;
    }
    // Returns early for the same reason as the replay: its strategies come from --team-a and
    // --team-b, and a difficulty is refused here rather than required.
    if (a.duplicate) {
        if (a.games || a.deals || a.dealNumber || a.difficulty || a.screenshots || a.mode != "fast")
            throw ArgError{"--duplicate plays its own boards, with --boards, --team-a and --team-b only"};
        if (!a.boards) throw ArgError{"--duplicate needs --boards N"};
        if (!a.teamA || !a.teamB) throw ArgError{"--duplicate needs --team-a and --team-b"};
        // No --jobs counts as 1 here, the same value that RunSim puts into the match.
        if (a.trace && a.jobs.value_or(1) != 1) throw ArgError{"--trace goes with --jobs 1"};
        if (a.trace && a.json) throw ArgError{"--trace and --json do not go together"};
        return a;
    }
    if (a.boards || a.teamA || a.teamB) throw ArgError{"--boards, --team-a and --team-b go with --duplicate"};
    if (a.jobs && !a.games) throw ArgError{"--jobs goes with --games or --duplicate"};
    // Only a tournament or a single game is left at this point, and both read *a.difficulty
    // without testing it.
    if (!a.difficulty) throw ArgError{"--difficulty is required"};
    if (a.games && a.deals) throw ArgError{"--games and --deals do not go together"};
    if (a.deals && a.dealNumber) throw ArgError{"--deals and --deal do not go together"};
    if (a.games && a.dealNumber) throw ArgError{"--games and --deal do not go together"};
    if (a.record && !a.deals && !a.dealNumber) throw ArgError{"--record goes with --deals or --deal"};
    if (a.dealNumber && !a.trace && !a.record)
        throw ArgError{"--deal plays one round for its trace or record: add --trace or --record FILE"};
    if (a.dealNumber && a.json) throw ArgError{"--json goes with --games"};
    // The pairs of --games, --deals and --deal were refused above, so at most one is set here.
    // This check refuses none of them, so exactly one gets through, and RunSim can choose between
    // its last two runs by a.games alone.
    if (!a.games && !a.deals && !a.dealNumber)
        throw ArgError{"say what to play: --deals FILE --trace, --deal NUMBER --trace, or --games N"};
    if (a.deals && !a.trace && !a.record)
        throw ArgError{"--deals plays one game for its trace or record: add --trace or --record FILE"};
    if (a.games && a.trace) throw ArgError{"--trace goes with --deals, not with --games"};
    if (a.deals && a.json) throw ArgError{"--json goes with --games"};
    if (a.screenshots && a.mode != "scene") throw ArgError{"--screenshots goes with --mode scene"};
    if (a.speed && a.mode != "scene") throw ArgError{"--speed goes with --mode scene"};
    // A tournament would take the pictures of its every game over each other's.
    if (a.screenshots && a.games) throw ArgError{"--screenshots goes with --deals, not with --games"};
    return a;
}

/// Writes the game's record to `path` as {"game": ...}; the reason when it could not be written
/// whole, else "".
std::string WriteRecord(const std::string& path, const GameRecord& record) {
    // An earlier file of this name is emptied at once, so its old content is gone even when the
    // writing then fails.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        // The inner pair of braces makes an object with the one member "game", which RunReplay
        // looks for when it reads the file back.
        file << nlohmann::json{{"game", RecordJson::ToJson(record)}}.dump() << '\n';
        // Closing writes out what is still buffered and marks the stream as failed when that does
        // not work. The one test below then covers both a file that did not open and a disk that
        // filled up.
        file.close();
    }
    if (!file) return "the record could not be written to " + ShownFile(path) + " (is the disk full?)";
    return {};
}

/// A record file holds a game's record; more than this is no record (and /dev/zero never ends).
constexpr std::size_t kMaxRecordBytes = 16u << 20;

/// Prints the trace of the game in a record or save file: exit status 1, with one line, when the
/// file cannot be read, is no JSON or the record is refused.
int RunReplay(const Args& a, std::ostream& out, std::ostream& err) {
    const std::string shown = ShownFile(*a.replay);
    std::error_code ec;
    // On Linux a folder can be opened as a stream and fails only when read, so it is told apart
    // first for a clear message. With the error code a missing path gives false here instead of
    // throwing, and the open below reports it.
    if (std::filesystem::is_directory(*a.replay, ec)) {
        err << "tarneeb-sim: cannot open the record file " << shown << ": it is a folder\n";
        return 1;
    }
    std::ifstream file(*a.replay, std::ios::binary);
    if (!file) {
        err << "tarneeb-sim: cannot open the record file " << shown << "\n";
        return 1;
    }
    std::string text;
    char block[65536];
    // The last block is usually short: read() then counts as failed, but gcount() still says how
    // many bytes came, and the second test keeps them. A file of 70000 bytes comes as 65536 and
    // then 4464; the next read brings 0 and ends the loop.
    while (file.read(block, sizeof block) || file.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(file.gcount()));
        // Tested after each block, so an endless file is given up at most one block past the
        // limit. A file of exactly 16 MB still passes.
        if (text.size() > kMaxRecordBytes) {
            err << "tarneeb-sim: " << shown << " is longer than a record (" << (kMaxRecordBytes >> 20) << " MB)\n";
            return 1;
        }
    }
    // The loop ends in the same way at the end of the file and on a read error; bad() tells the
    // two apart, so that half a file is not parsed as if it were whole.
    if (file.bad()) {
        err << "tarneeb-sim: the record file " << shown << " could not be read\n";
        return 1;
    }
    // The false turns exceptions off: text that is no JSON gives a discarded value, tested next,
    // instead of a throw that nothing here would catch.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        err << "tarneeb-sim: " << shown << " is not JSON\n";
        return 1;
    }
    // Must come before json["game"] below: json is const, and looking up a missing key in a const
    // object is undefined in this library.
    if (!json.is_object() || !json.contains("game")) {
        err << "tarneeb-sim: " << shown << " holds no game (no \"game\" member)\n";
        return 1;
    }
    std::string why;
    const std::optional<GameRecord> game = RecordJson::GameFromJson(json["game"], &why);
    // The record has to be readable first and then keep the rules; Check runs only when there is a
    // game to look at. The trace is printed after both, so a refused record puts nothing on out.
    if (!game || !RoundReplay::Check(*game, &why)) {
        err << "tarneeb-sim: the record in " << shown << " is refused: " << MessageText::Escaped(why, 400) << "\n";
        return 1;
    }
    RoundReplay::PrintTrace(*game, out);
    return 0;
}

// Plays the one game of --deals or --deal. The deal file and the picture folder are checked before
// play. Afterwards the order of the tests decides which problem gives the status: a record not
// written, a failed picture, too few deals, a stuck game, then cards that broke the rules. Only
// the first one found is told.
int RunTrace(const Args& a, std::ostream& out, std::ostream& err) {
    // Stays empty with --deal, where the number goes to the simulator in options.dealNumber
    // instead.
    DealFileResult parsed;
    if (a.deals) {
        std::ifstream file(*a.deals, std::ios::binary);
        if (!file) {
            err << "tarneeb-sim: cannot open the deal file " << ShownFile(*a.deals) << "\n";
            return 2;
        }
        parsed = ParseDealFile(file, *a.deals);
        if (!parsed.error.empty()) {
            err << "tarneeb-sim: " << parsed.error << "\n";
            return 2;
        }
    }
    GameOptions options;
    options.difficulty = *a.difficulty;
    options.human = a.human;
    options.expertWorlds = a.expertWorlds.value_or(0);
    // A missing seed is 0 here and not a random one, so the same command line passes the same seed
    // each time.
    options.seed = a.seed.value_or(0);
    options.deals = std::move(parsed.deals);
    options.dealNumber = a.dealNumber;
    // Null when only --record was given; Parse has made sure that at least one of the two is.
    options.trace = a.trace ? &out : nullptr;
    options.mode = a.mode == "scene" ? GameOptions::Mode::Scene : GameOptions::Mode::Fast;
    if (a.screenshots) {
        // Checked before anything is played, as the game checks its picture.
        ScreenshotFolder folder(*a.screenshots);
        // ScreenshotFolder has no destructor of its own, so a folder it made stays on the disk
        // when the object ends with this block.
        if (const std::string error = folder.Prepare(); !error.empty()) {
            err << "tarneeb-sim: " << error << "\n";
            return folder.failureStatus();
        }
        options.screenshotDir = *a.screenshots;
    }
    // The table's pace for this game (the scene mode's real table reads it), put back afterwards.
    const TablePace pace = TablePace::current;
    // Without --speed the pace is set to normal, not left at whatever was current before.
    TablePace::current = TablePace::For(a.speed.value_or(GameSpeed::Normal));
    // The destructor puts the pace back on each way out, the early returns and a passing exception
    // included. As restore is declared before sim, it is destroyed after it, so the pace changes
    // back only once the simulator is gone.
    struct RestorePace {
        TablePace pace;
        ~RestorePace() { TablePace::current = pace; }
    } restore{pace};
    Simulator sim;
    GameOutcome outcome;
    try {
        outcome = sim.PlayGame(options);
    } catch (const FontSet::Unavailable& e) {
        err << "tarneeb-sim: the pictures cannot be drawn: " << e.what() << "\n";
        return kOutputLost;
    }
    // Sends the trace out before a message below goes to err, so that the two appear in order when
    // both go to the same terminal.
    out.flush();
    // The record is written whatever became of the game: a game that broke a rule or got stuck
    // is the one worth looking at again.
    if (a.record) {
        if (const std::string error = WriteRecord(*a.record, outcome.record); !error.empty()) {
            err << "tarneeb-sim: " << error << "\n";
            return kOutputLost;
        }
    }
    if (!outcome.pictureError.empty()) {
        err << "tarneeb-sim: " << outcome.pictureError << "\n";
        return kOutputLost;
    }
    // With --deal, running out is the expected end: its one round has been played, and the run
    // goes on to the checks below and can still end with 0.
    if (outcome.status == GameOutcome::Status::OutOfDeals && !a.dealNumber) {
        // The round asked for is one past the deals held: a file of 3 deals gives "needs a round
        // 4" and "holds 3 deals".
        const std::size_t held = options.deals.size();
        err << "tarneeb-sim: the game needs a round " << (held + 1) << ", but " << ShownFile(*a.deals) << " holds " << held
            << (held == 1 ? " deal" : " deals") << "; the game was stopped there\n";
        return 3;
    }
    if (outcome.status == GameOutcome::Status::Stalled) {
        err << "tarneeb-sim: the game got stuck in round " << outcome.rounds << "\n";
        return 1;
    }
    // A game can reach its end and still fail here, because cards against the rules are counted
    // apart from its status.
    if (outcome.illegalCards > 0) {
        err << "tarneeb-sim: " << outcome.illegalCards << " cards broke the rules; first: " << outcome.firstIllegal
            << "\n";
        return 1;
    }
    return 0;
}

/// The figures of one tournament game as a line a worker sends, and back.
std::string EncodeTournamentGame(const GameOutcome& o) {
    // The line holds status, rounds and illegal cards, then four numbers for each side, then the
    // first problem as text. DecodeTournamentGame reads the same order, so the two must change
    // together.
    std::ostringstream line;
    line << static_cast<int>(o.status) << ' ' << o.rounds << ' ' << o.illegalCards;
    for (const SideFigures& side : o.sides)
        line << ' ' << side.gamesWon << ' ' << side.contractsBid << ' ' << side.contractsMade << ' '
             << side.winningBidTotal;
    // The text goes last because it may contain spaces. Line breaks in it become spaces, since one
    // game has to stay one line.
    std::string first = o.firstIllegal;
    for (char& c : first)
        if (c == '\n' || c == '\r') c = ' ';
    line << ' ' << first;
    return line.str();
}

// The reverse of EncodeTournamentGame, for the process that adds up the figures.
GameOutcome DecodeTournamentGame(const std::string& text) {
    std::istringstream line(text);
    GameOutcome o;
    int status = static_cast<int>(GameOutcome::Status::Stalled);
    line >> status >> o.rounds >> o.illegalCards;
    o.status = static_cast<GameOutcome::Status>(status);
    for (SideFigures& side : o.sides)
        line >> side.gamesWon >> side.contractsBid >> side.contractsMade >> side.winningBidTotal;
    // A line that breaks off or has something else where a number belongs makes the game count as
    // stuck, so the run ends with status 1. This must be tested before the text is read: with no
    // problem to tell, getline finds nothing and sets the stream to failed on a good line.
    if (!line) o.status = GameOutcome::Status::Stalled;
    // Drops the one space between the last number and the text, which getline would otherwise
    // keep.
    line.get();
    std::getline(line, o.firstIllegal);
    return o;
}

// Plays the games here one after another or, with --jobs, on worker processes. Both ways meet in
// the same summing loop, which goes by game number, and in the same printing.
int RunTournament(const Args& a, std::ostream& out, std::ostream& err, bool progress) {
    const int games = *a.games;
    // The mask keeps a drawn seed between 0 and 2147483647. It is printed with the figures, so a
    // run without --seed can be repeated by giving that number.
    const int seed = a.seed ? *a.seed : static_cast<int>(std::random_device{}() & 0x7fffffff);
    // Every shuffle seeds itself from the system's entropy; a sequence drawn from the seed (values
    // 0 to 999, as the tournaments have always drawn them) gives the shuffles' seeds instead, so
    // that the run can be replayed.
    // With worker processes each game draws from a sequence of its own instead, so that its
    // deals do not depend on how many rounds the games before it took.
    std::mt19937 clock(static_cast<std::uint32_t>(seed));
    std::mt19937 ownClock;
    // The source refers to generators that live in this function, so it must be taken away before
    // each return; the failed worker run and the normal end both do that. A shuffle drawn through
    // it later would read dead objects.
    CardDeck::SetSeedSource([&] { return static_cast<int>((a.jobs ? ownClock : clock)() % 1000u); });

    std::array<SideFigures, 2> sides{};
    long long rounds = 0;
    int illegal = 0, stalled = 0;
    std::string firstProblem;
    std::unique_ptr<Simulator> sim;  // made by the process that plays (a worker, with --jobs)
    const auto play = [&](int g) {
        // Made at the first game and kept for those after it, so each process that plays builds it
        // only once.
        if (!sim) sim = std::make_unique<Simulator>();
        if (a.jobs) {
            // Seeded afresh from the run's seed and the game's number alone, so game 7 gets the
            // same shuffles whichever worker plays it and whatever that worker played before.
            std::seed_seq own{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(g)};
            ownClock.seed(own);
        }
        GameOptions options;
        options.difficulty = *a.difficulty;
        options.human = a.human;
        options.expertWorlds = a.expertWorlds.value_or(0);
        options.seed = SeedOfGame(seed, g);
        options.mode = a.mode == "scene" ? GameOptions::Mode::Scene : GameOptions::Mode::Fast;
        options.keepRecord = false;  // a tournament reads the games' figures only
        return sim->PlayGame(options);
    };
    // Shown at every 25th game and at the last: 60 games show 25, 50 and 60. The "\r" goes back to
    // the start of the line, so each count overwrites the one before, and the line break is
    // written only when the games are over.
    const auto showProgress = [&](int done) {
        if (progress && (done % 25 == 0 || done == games))
            err << "\r  " << done << " / " << games << " games" << std::flush;
    };
    const auto began = std::chrono::steady_clock::now();
    std::vector<GameOutcome> outcomes;
    if (a.jobs) {
        // A worker hands back only a line of text, so the outcome is encoded where the game is
        // played and decoded here.
        const WorkerResults played =
            RunOnWorkers(games, *a.jobs, [&](int g) { return EncodeTournamentGame(play(g)); }, showProgress);
        if (!played.error.empty()) {
            // Ends the progress line first, so that the message does not run on behind the count.
            if (progress) err << "\n";
            CardDeck::SetSeedSource({});
            err << "tarneeb-sim: " << played.error << "\n";
            return 1;
        }
        for (const std::string& line : played.lines) outcomes.push_back(DecodeTournamentGame(line));
    }
    // With --jobs the games are over by now and this loop only adds them up, without showing
    // progress again; otherwise each game is played here, just before it is added.
    for (int g = 0; g < games; ++g) {
        const GameOutcome outcome = a.jobs ? outcomes[static_cast<std::size_t>(g)] : play(g);
        rounds += outcome.rounds;
        for (std::size_t s = 0; s < 2; ++s) {
            sides[s].gamesWon += outcome.sides[s].gamesWon;
            sides[s].contractsBid += outcome.sides[s].contractsBid;
            sides[s].contractsMade += outcome.sides[s].contractsMade;
            sides[s].winningBidTotal += outcome.sides[s].winningBidTotal;
        }
        illegal += outcome.illegalCards;
        // Only the first problem in game order is kept for the message, with games counted from 1,
        // while the totals go on counting. A game that both broke a rule and got stuck is told by
        // its card.
        if (outcome.illegalCards > 0 && firstProblem.empty())
            firstProblem = "game " + std::to_string(g + 1) + ", " + outcome.firstIllegal;
        if (outcome.status == GameOutcome::Status::Stalled) {
            ++stalled;
            if (firstProblem.empty()) firstProblem = "game " + std::to_string(g + 1) + " got stuck";
        }
        if (!a.jobs) showProgress(g + 1);
    }
    if (progress) err << "\n";
    CardDeck::SetSeedSource({});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double perSecond = seconds > 0 ? games / seconds : 0;
    // A side that won no auction has a count of 0 and gets 0.0 instead of a division by zero. A
    // total of 45 over 6 contracts prints as 7.50.
    auto average = [](long long total, int count) { return count ? static_cast<double>(total) / count : 0.0; };
    const char* names[2] = {"us", "them"};

    // Both settings stay on the stream, so the averages and the speed get two decimals from here
    // on; whole numbers are not touched by them.
    out << std::fixed << std::setprecision(2);
    if (a.json) {
        out << "{\"games\": " << games << ", \"difficulty\": " << *a.difficulty << ", \"human\": \"" << a.human
            << "\", \"seed\": " << seed << ", \"roundsPerGame\": " << average(rounds, games)
            << ", \"illegalCards\": " << illegal << ", \"stalledGames\": " << stalled
            << ", \"gamesPerSecond\": " << perSecond << ", \"sides\": {";
        for (std::size_t s = 0; s < 2; ++s) {
            out << (s ? ", " : "") << "\"" << names[s] << "\": {\"gamesWon\": " << sides[s].gamesWon
                << ", \"roundsPerGame\": " << average(rounds, games) << ", \"contractsBid\": " << sides[s].contractsBid
                << ", \"contractsMade\": " << sides[s].contractsMade
                << ", \"averageWinningBid\": " << average(sides[s].winningBidTotal, sides[s].contractsBid) << "}";
        }
        out << "}}\n";
    } else {
        out << games << " games at difficulty " << *a.difficulty << ", human seat played by " << a.human
            << ", seed " << seed << "\n\n";
        out << std::left << std::setw(22) << "" << std::right << std::setw(12) << "us (0+2)" << std::setw(12)
            << "them (1+3)" << "\n";
        // The value types are left open so that the same row takes counts and averages. Its widths
        // of 22, 12 and 12 match the heading line above and must change with it.
        auto row = [&](const char* label, auto value0, auto value1) {
            out << std::left << std::setw(22) << label << std::right << std::setw(12) << value0 << std::setw(12)
                << value1 << "\n";
        };
        row("games won", sides[0].gamesWon, sides[1].gamesWon);
        // Both columns show the same figure, as each round is played by both sides.
        row("rounds per game", average(rounds, games), average(rounds, games));
        row("contracts bid", sides[0].contractsBid, sides[1].contractsBid);
        row("contracts made", sides[0].contractsMade, sides[1].contractsMade);
        row("average winning bid", average(sides[0].winningBidTotal, sides[0].contractsBid),
            average(sides[1].winningBidTotal, sides[1].contractsBid));
        out << "\nillegal cards: " << illegal << ", stuck games: " << stalled << "\n";
        out << "games per second: " << perSecond << "\n";
    }
    // Comes after the printing, so the figures are out even when a game went wrong; the problem
    // then sets the status.
    if (!firstProblem.empty()) {
        err << "tarneeb-sim: " << firstProblem << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// Takes the arguments without the program's name, since Parse reads the first word as a flag. The
// streams are passed in, and progress decides whether a running count is written to err.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progress) {
    Args a;
    try {
        a = Parse(args);
    } catch (const ArgError& e) {
        err << "tarneeb-sim: " << e.message << "\nTry 'tarneeb-sim --help'.\n";
        return 2;
    }
    if (a.help) {
        out << kUsage;
        return 0;
    }
    // The game's debug lines go nowhere here (the default); its errors still show.
    if (a.duplicate) {
        // Parse refuses --duplicate without boards and both teams, so these three optionals hold
        // values here.
        DuplicateOptions match;
        match.boards = *a.boards;
        match.teamA = *a.teamA;
        match.teamB = *a.teamB;
        match.seed = a.seed ? *a.seed : static_cast<int>(std::random_device{}() & 0x7fffffff);
        match.jobs = a.jobs.value_or(1);
        match.expertWorlds = a.expertWorlds.value_or(0);
        // The trace and the figures share out; Parse refuses --trace together with --json, so
        // trace lines cannot end up inside the JSON.
        return Delivered(out, err, RunDuplicateMatch(match, a.json, a.trace ? &out : nullptr, out, err, progress));
    }
    // Must be asked before the last line, which would take a replay for a single game and read the
    // difficulty it does not have.
    if (a.replay) return Delivered(out, err, RunReplay(a, out, err));
    return Delivered(out, err, a.games ? RunTournament(a, out, err, progress) : RunTrace(a, out, err));
}
