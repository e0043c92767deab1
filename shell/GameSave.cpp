/*
 * Turns a saved game into one line of JSON and back. Writing trusts the values in memory, while
 * reading checks each one and replays the rounds against the game's rules before it hands the save
 * out. A refused text gives a default save, with the reason in the caller's problem. The two
 * directions share their keys and the version number, so a change to one must be matched in the
 * other.
 */
#include "GameSave.h"

#include <set>

#include <nlohmann/json.hpp>

#include "KeptFile.h"
#include "RecordJson.h"
#include "flow/RoundReplay.h"

using nlohmann::json;

namespace {

// The whole number at `key` of `o`, when it is there and lies in [lo, hi].
bool TakeInt(const json& o, const char* key, int lo, int hi, int& into) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return false;
    const long long v = it->get<long long>();
    // The range is checked on the wide value, before the cast to int could cut it; on failure
    // `into` keeps what it had.
    if (v < lo || v > hi) return false;
    into = static_cast<int>(v);
    return true;
}

bool TakeBool(const json& o, const char* key, bool& into) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_boolean()) return false;
    into = it->get<bool>();
    return true;
}

}  // namespace

bool GameSave::Over() const { return RoundReplay::ScoreAfter(game, game.rounds.size()).gameOver; }

// `earlierRounds` holds the text of round i at index i, and is reused without comparing it to the
// record, so the caller must empty it when another game begins or an earlier round changes. The
// last round is written afresh each time: with three rounds and an empty list, rounds 0 and 1 are
// stored; a call with four then adds only round 2. Null stores nothing.
std::string GameSave::ToJson(std::vector<std::string>* earlierRounds) const {
    json j = json::object();
    j["version"] = kVersion;
    j["level"] = level;
    j["expertPartner"] = expertPartner;
    j["place"] = place;
    j["avatar"] = avatar;
    j["opponents"] = json::array({opponents[0], opponents[1], opponents[2]});
    j["practice"] = practice;
    j["countedRounds"] = countedRounds;
    // On one line, without the indents of the smaller files; the game, as RecordJson writes it,
    // goes last, its rounds one by one so that the earlier ones can be taken as they were.
    std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    text.pop_back();  // the closing brace
    text += ",\"game\":{\"rounds\":[";
    for (std::size_t i = 0; i < game.rounds.size(); ++i) {
        if (i > 0) text += ',';
        const bool earlier = i + 1 < game.rounds.size();
        if (earlierRounds && earlier && i < earlierRounds->size()) {
            text += (*earlierRounds)[i];
            continue;
        }
        std::string round = RecordJson::ToJson(game.rounds[i]).dump(-1, ' ', false, json::error_handler_t::replace);
        text += round;
        if (earlierRounds && earlier && i == earlierRounds->size()) earlierRounds->push_back(std::move(round));
    }
    // Closes the rounds, the game and the outer object whose brace was taken off above.
    text += "]}}\n";
    return text;
}

GameSave GameSave::FromJson(std::string_view text, FileProblem& problem) {
    problem = {};
    const json j = KeptFile::Parse(text, kVersion, problem);
    if (problem.kind != FileProblem::Kind::None) return {};
    // Returns a fresh save, so a half-filled `s` never reaches the caller.
    const auto bad = [&](const std::string& what) {
        problem = {FileProblem::Kind::Damaged, what};
        return GameSave{};
    };
    GameSave s;
    if (!TakeInt(j, "level", 0, Statistics::kLevels - 1, s.level)) return bad("a bad value for \"level\"");
    if (!TakeBool(j, "expertPartner", s.expertPartner)) return bad("a bad value for \"expertPartner\"");
    if (!TakeInt(j, "place", 0, 4, s.place)) return bad("a bad value for \"place\"");
    if (!TakeInt(j, "avatar", 0, 9, s.avatar)) return bad("a bad value for \"avatar\"");
    if (!TakeBool(j, "practice", s.practice)) return bad("a bad value for \"practice\"");
    const auto opponents = j.find("opponents");
    if (opponents == j.end() || !opponents->is_array() || opponents->size() != 3)
        return bad("\"opponents\" is not three avatars");
    // Starting with the player's own avatar also refuses an opponent who shares it: avatar 4 with
    // opponents 1, 4, 7 fails at the second.
    std::set<long long> seen{s.avatar};
    for (std::size_t i = 0; i < 3; ++i) {
        const json& a = (*opponents)[i];
        if (!a.is_number_integer() || a.get<long long>() < 0 || a.get<long long>() > 9 ||
            !seen.insert(a.get<long long>()).second)
            return bad("\"opponents\" is not three avatars");
        s.opponents[i] = a.get<int>();
    }
    const auto game = j.find("game");
    if (game == j.end()) return bad("no \"game\"");
    std::string why;
    std::optional<GameRecord> record = RecordJson::GameFromJson(*game, &why);
    if (!record) return bad("\"game\" cannot be read: " + why);
    if (record->rounds.empty()) return bad("\"game\" has no round");
    if (!RoundReplay::Check(*record, &why)) return bad("\"game\" breaks the game's rules: " + why);
    s.game = std::move(*record);
    // Read last because its upper limit is the number of rounds just loaded.
    if (!TakeInt(j, "countedRounds", 0, static_cast<int>(s.game.rounds.size()), s.countedRounds))
        return bad("a bad value for \"countedRounds\"");
    return s;
}
