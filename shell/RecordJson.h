// RecordJson: a game's record (core/RoundRecord.h) as JSON, the form the game's save keeps and
// the simulator's --record writes (both under the member "game"), and back. The form:
//
//   {"rounds": [{"dealer": 0,
//                "deal": "3JK5QW...",          the deal's number as the score banner shows it
//                                              (DealNumber), or null for a deal handed whole
//                "replayed": false,            "replay this deal" of an earlier deal
//                "hands": [["h2", ...], [...], [...], [...]],   seats 0 to 3, as held
//                "dealt": ["1234567890123", 52],  the shared generator once dealt: its seed
//                                              and the words drawn since (Random::Position)
//                "decisions": [{"bid": [1, 7], "rng": ["1234567890123", 52]},
//                              {"trump": [1, "Spades", 7], "rng": [...]},
//                              {"card": [1, "h14"], "rng": [...]}, ...]}]}
//
// A bid of 0 is a pass. A generator's seed is written as a decimal string: 64-bit values pass
// through any JSON reader exactly (a number past 2^53 would not). Reading refuses, with one line
// naming the member, anything missing, of the wrong type or out of range; the game's rules are
// not checked here (RoundReplay::Check does that, by the caller).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/RoundRecord.h"

namespace RecordJson {

/// The most words a position may have drawn since its seeding. A round draws some thousands at
/// most; a position past this is no game's, and restoring it would keep the generator drawing
/// for minutes.
inline constexpr std::uint64_t kMaxDraws = 100'000'000;

nlohmann::json ToJson(const RoundRecord& round);
nlohmann::json ToJson(const GameRecord& game);

/// The round or game of `json`; none when it is not of the form above, `error` (when given)
/// then says where and why.
std::optional<RoundRecord> RoundFromJson(const nlohmann::json& json, std::string* error = nullptr);
std::optional<GameRecord> GameFromJson(const nlohmann::json& json, std::string* error = nullptr);

}  // namespace RecordJson
