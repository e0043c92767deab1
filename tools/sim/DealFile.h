// DealFile: reads the simulator's deal files. UTF-8 text; blank lines and lines starting with
// '#' are skipped; every other line is one round's deal, 52 distinct card strings separated by
// white space, in dealing order (positions 0 to 51 of the shuffled deck).
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "core/Cards.h"

struct DealFileResult {
    std::vector<CardList> deals;
    std::string error;  ///< empty when the file is sound; otherwise one message naming the line
};

/// Parses a deal file's text; `name` is used in the messages ("deals.txt:3: ...").
DealFileResult ParseDealFile(std::istream& in, const std::string& name);
