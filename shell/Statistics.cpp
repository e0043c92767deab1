/*
 * Keeps the player's counts for each level and the stored settings, and converts both to and from
 * JSON text through KeptFile. The Record methods update the counts in memory only; nothing here
 * writes a file. Reading is all or nothing: a bad value sets the problem and gives back a default
 * object, while an absent key just keeps its default. A successful read also keeps the text itself
 * in readText, and the writers start from what Base makes of that text and set only their own keys
 * over it.
 */
#include "Statistics.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "KeptFile.h"

using nlohmann::json;
using KeptFile::Base;

namespace {

// Bounds what a file may claim, for counts and, with either sign, for margins; the Record methods
// do not test it.
constexpr long long kMaxCount = 1'000'000'000'000LL;  // far beyond any player's games

// Reads the whole number at `key` of `o` into `into` when it is there; false when it is there but
// is no whole number in [lo, hi].
bool TakeNumber(const json& o, const char* key, long long lo, long long hi, long long& into) {
    // An absent key counts as success and leaves the target alone, so a file without a newer count
    // still loads. A null or a fraction such as 1.0 is refused.
    const auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_number_integer()) return false;
    const long long v = it->get<long long>();
    if (v < lo || v > hi) return false;
    into = v;
    return true;
}

// Null and absent both mean that there is no value yet. The range reaches below zero because a
// margin is negative when our side scored less.
bool TakeOptional(const json& o, const char* key, std::optional<long long>& into) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    long long v = 0;
    if (!TakeNumber(o, key, -kMaxCount, kMaxCount, v)) return false;
    into = v;
    return true;
}

// Ties a JSON key to the member it fills, so that writing and reading walk one table and cannot
// disagree on a name.
struct Field {
    const char* key;
    long long LevelStatistics::*member;
};
// A new count needs a row here and a larger array size; a size larger than the rows would leave
// entries with a null key. The margins stay out because they may be empty or negative.
constexpr std::array<Field, 12> kCounts = {{
    {"gamesPlayed", &LevelStatistics::gamesPlayed},
    {"gamesWon", &LevelStatistics::gamesWon},
    {"roundsPlayed", &LevelStatistics::roundsPlayed},
    {"usContractsBid", &LevelStatistics::usContractsBid},
    {"usContractsMade", &LevelStatistics::usContractsMade},
    {"themContractsBid", &LevelStatistics::themContractsBid},
    {"themContractsMade", &LevelStatistics::themContractsMade},
    {"winningBidSum", &LevelStatistics::winningBidSum},
    {"currentRun", &LevelStatistics::currentRun},
    {"longestRun", &LevelStatistics::longestRun},
    {"hintsUsed", &LevelStatistics::hintsUsed},
    {"practiceGames", &LevelStatistics::practiceGames},
}};

}  // namespace

// ---------------------------------------------------------------- statistics

double LevelStatistics::WinRate() const {
    // The test avoids dividing zero by zero before the first game. With 3 wins in 4 games the
    // result is 0.75, a fraction and not a percentage.
    return gamesPlayed > 0 ? double(gamesWon) / double(gamesPlayed) : 0.0;
}

// Averages over the rounds of both sides, whoever declared: winning bids of 7 and 9 give 16 / 2 =
// 8.
double LevelStatistics::AverageWinningBid() const {
    return roundsPlayed > 0 ? double(winningBidSum) / double(roundsPlayed) : 0.0;
}

void Statistics::RecordRound(int level, bool usDeclared, int bid, bool made) {
    // An unknown level is ignored without a sign to the caller. The test must come before the
    // cast, which would turn -1 into a huge index.
    if (level < 0 || level >= kLevels) return;
    LevelStatistics& s = levels[static_cast<std::size_t>(level)];
    ++s.roundsPlayed;
    s.winningBidSum += bid;
    // The conditional picks the counter itself, not a copy, so the increment lands in the
    // statistics. If the other side bids 8 and fails, roundsPlayed and themContractsBid rise by 1,
    // winningBidSum by 8, and no made counter moves.
    ++(usDeclared ? s.usContractsBid : s.themContractsBid);
    if (made) ++(usDeclared ? s.usContractsMade : s.themContractsMade);
}

void Statistics::RecordGame(int level, long long usScore, long long themScore, bool usWon) {
    if (level < 0 || level >= kLevels) return;
    LevelStatistics& s = levels[static_cast<std::size_t>(level)];
    ++s.gamesPlayed;
    if (usWon) {
        ++s.gamesWon;
        // The current run is raised first and then compared: with both at 2, a win makes both 3.
        // After a loss the longest run stays while the current one restarts at 0.
        s.longestRun = std::max(s.longestRun, ++s.currentRun);
    } else {
        s.currentRun = 0;
    }
    // The winner is passed in and not derived from this difference. The first game sets both
    // margins; after 41 to 30 and then 20 to 41, the best is 11 and the worst -21.
    const long long margin = usScore - themScore;
    s.bestMargin = s.bestMargin ? std::max(*s.bestMargin, margin) : margin;
    s.worstMargin = s.worstMargin ? std::min(*s.worstMargin, margin) : margin;
}

// Touches this one counter, so practice games do not affect the win rate, the runs or the margins.
void Statistics::RecordPracticeGame(int level) {
    if (level < 0 || level >= kLevels) return;
    ++levels[static_cast<std::size_t>(level)].practiceGames;
}

void Statistics::RecordHint(int level) {
    if (level < 0 || level >= kLevels) return;
    ++levels[static_cast<std::size_t>(level)].hintsUsed;
}

std::string Statistics::ToJson() const {
    json j = Base(readText);
    j["version"] = kVersion;
    // Indexing creates a null member when there is none, and the next line makes it an object; an
    // existing object is kept, with whatever else it holds. The same is done for each level below.
    json& byLevel = j["levels"];
    if (!byLevel.is_object()) byLevel = json::object();
    for (std::size_t l = 0; l < levels.size(); ++l) {
        json& o = byLevel[kLevelNames[l]];
        if (!o.is_object()) o = json::object();
        for (const Field& f : kCounts) o[f.key] = levels[l].*f.member;
        o["bestMargin"] = levels[l].bestMargin ? json(*levels[l].bestMargin) : json(nullptr);
        o["worstMargin"] = levels[l].worstMargin ? json(*levels[l].worstMargin) : json(nullptr);
    }
    return KeptFile::Dump(j);
}

Statistics Statistics::FromJson(std::string_view text, FileProblem& problem) {
    problem = {};
    Statistics s;
    const json j = KeptFile::Parse(text, kVersion, problem);
    if (problem.kind != FileProblem::Kind::None) return {};
    const auto byLevel = j.find("levels");
    if (byLevel != j.end()) {
        if (!byLevel->is_object()) {
            problem = {FileProblem::Kind::Damaged, "\"levels\" is not an object"};
            return {};
        }
        // Levels are found by name, so their order in the file does not matter, and a level that
        // is absent keeps its defaults.
        for (std::size_t l = 0; l < s.levels.size(); ++l) {
            const auto o = byLevel->find(kLevelNames[l]);
            if (o == byLevel->end()) continue;
            // Once this is false the remaining reads are skipped. Counts already taken do no harm,
            // as the whole object is then dropped.
            bool good = o->is_object();
            for (const Field& f : kCounts)
                good = good && TakeNumber(*o, f.key, 0, kMaxCount, s.levels[l].*f.member);
            good = good && TakeOptional(*o, "bestMargin", s.levels[l].bestMargin) &&
                   TakeOptional(*o, "worstMargin", s.levels[l].worstMargin);
            if (!good) {
                problem = {FileProblem::Kind::Damaged, std::string("a bad value for level \"") + kLevelNames[l] + "\""};
                return {};
            }
        }
    }
    // Set only after everything was accepted, so a refused text never becomes the base of a later
    // ToJson.
    s.readText = std::string(text);
    return s;
}

// ---------------------------------------------------------------- settings

std::string StoredSettings::ToJson() const {
    json j = Base(readText);
    j["version"] = kVersion;
    j["speed"] = TablePace::NameOf(speed);
    j["fourColourSuits"] = fourColourSuits;
    j["sound"] = sound;
    // Null stands for no remembered level, which keeps it apart from level 0; reading treats null
    // like an absent key.
    j["level"] = level ? json(*level) : json(nullptr);
    j["expertPartner"] = expertPartner;
    j["oneTapPlay"] = oneTapPlay;
    j["autoPlayForcedCard"] = autoPlayForcedCard;
    return KeptFile::Dump(j);
}

StoredSettings StoredSettings::FromJson(std::string_view text, FileProblem& problem) {
    problem = {};
    StoredSettings s;
    const json j = KeptFile::Parse(text, kVersion, problem);
    if (problem.kind != FileProblem::Kind::None) return {};
    // Sets the problem and returns default settings in one step, so a check can simply return its
    // result. Settings already read from the same text are given up with it.
    const auto bad = [&](const char* key) {
        problem = {FileProblem::Kind::Damaged, std::string("a bad value for \"") + key + "\""};
        return StoredSettings{};
    };
    if (const auto it = j.find("speed"); it != j.end()) {
        // FromName fills the speed itself and answers false for a name it does not know; the type
        // test comes first because reading a non-string as a string would throw.
        if (!it->is_string() || !TablePace::FromName(it->get<std::string>(), s.speed)) return bad("speed");
    }
    if (const auto it = j.find("fourColourSuits"); it != j.end()) {
        if (!it->is_boolean()) return bad("fourColourSuits");
        s.fourColourSuits = it->get<bool>();
    }
    if (const auto it = j.find("sound"); it != j.end()) {
        if (!it->is_boolean()) return bad("sound");
        s.sound = it->get<bool>();
    }
    if (const auto it = j.find("level"); it != j.end() && !it->is_null()) {
        if (!it->is_number_integer()) return bad("level");
        const long long level = it->get<long long>();
        // Checked while still a long long: 4294967296 narrowed to a 32-bit int first would pass as
        // level 0.
        if (level < 0 || level >= Statistics::kLevels) return bad("level");
        s.level = static_cast<int>(level);
    }
    if (const auto it = j.find("expertPartner"); it != j.end()) {
        if (!it->is_boolean()) return bad("expertPartner");
        s.expertPartner = it->get<bool>();
    }
    // The first pair spells out its type because the loop cannot deduce one from bare braces; the
    // second then follows it. Another true-or-false setting can be added as one more pair here and
    // a line in ToJson.
    for (const auto& [key, into] : {std::pair<const char*, bool StoredSettings::*>{"oneTapPlay", &StoredSettings::oneTapPlay},
                                    {"autoPlayForcedCard", &StoredSettings::autoPlayForcedCard}}) {
        const auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_boolean()) return bad(key);
        s.*into = it->get<bool>();
    }
    s.readText = std::string(text);
    return s;
}
