/*
 * Turns a kept file's text into a checked JSON object and a record's object back into text. Parse
 * tests the whole text first, then its shape, then its version, and stops at the first failure.
 */
#include "KeptFile.h"

using nlohmann::json;

json KeptFile::Parse(std::string_view text, int readsVersion, FileProblem& problem) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        problem = {FileProblem::Kind::Damaged, "the file is empty"};
        return nullptr;
    }
    // With no callback and exceptions off, bad text yields a discarded value instead of throwing.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        problem = {FileProblem::Kind::Damaged, "not valid JSON (damaged or cut short)"};
        return nullptr;
    }
    if (!j.is_object()) {
        problem = {FileProblem::Kind::Damaged, "not a JSON object"};
        return nullptr;
    }
    const auto version = j.find("version");
    // A version stored as 1.0 or "1" is refused here, since only JSON integers count.
    if (version == j.end() || !version->is_number_integer() || version->get<long long>() < 1) {
        problem = {FileProblem::Kind::Damaged, "no version number"};
        return nullptr;
    }
    if (version->get<long long>() > readsVersion) {
        problem = {FileProblem::Kind::LaterVersion, "version " + std::to_string(version->get<long long>()) +
                                                        "; this game reads version " + std::to_string(readsVersion)};
        return nullptr;
    }
    return j;
}

json KeptFile::Base(const std::string& readText) {
    if (readText.empty()) return json::object();
    json j = json::parse(readText, nullptr, false);
    return j.is_object() ? j : json::object();
}

std::string KeptFile::Dump(const json& object) {
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw.
    return object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
