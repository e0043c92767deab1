// KeptFile: the reading rules every file kept in the data folder shares (settings.json,
// statistics.json, game.json): the text must be one JSON object with a whole "version" of 1 or
// more, and a version above the one this game reads is refused as a later game's file. The
// records read their own keys from the object; GameStore decides what happens to a refused file.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Statistics.h"

namespace KeptFile {

/// The object of `text`, or null with `problem` set: empty, not JSON (damaged or cut short), not
/// an object, no version, or a later version than `readsVersion`.
nlohmann::json Parse(std::string_view text, int readsVersion, FileProblem& problem);

/// The object read before (`readText`), to write over so that keys this game does not know are
/// kept; an empty object when there was none or it was not one.
nlohmann::json Base(const std::string& readText);

/// A record's file text: two-space indents and a last newline.
std::string Dump(const nlohmann::json& object);

}  // namespace KeptFile
