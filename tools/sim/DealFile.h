// DealFile: reads the simulator's deal files. UTF-8 text; blank lines and lines starting with
// '#' are skipped; every other line is one round's deal, 52 distinct card strings separated by
// white space, in dealing order (positions 0 to 51 of the shuffled deck). A line is at most
// kMaxLineBytes long (a deal takes about 200): a longer one is refused without reading the rest
// of it, so that a file that never ends a line (/dev/zero) cannot fill the memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "core/Cards.h"

struct DealFileResult {
    std::vector<CardList> deals;
    std::string error;  ///< empty when the file is sound; otherwise one message naming the line
};

/// The longest line a deal file may hold, in bytes, not counting its end.
inline constexpr std::size_t kMaxLineBytes = 4096;

/// Parses a deal file's text; `name` is used in the messages ("deals.txt:3: ..."), shown with
/// its control characters escaped, as is every word of the file a message quotes (cut after 40
/// bytes).
DealFileResult ParseDealFile(std::istream& in, const std::string& name);
