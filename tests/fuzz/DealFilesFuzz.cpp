// Fuzz target: deal files, the simulator's input from outside. The whole input is the file's
// text. ParseDealFile must agree with a reading of the format written out here on its own:
// which line is the first bad one and why, or every deal, card for card.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTargets.h"
#include "platform/MessageText.h"
#include "tools/sim/DealFile.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f' || ch == '\n'; }

bool IsCard(const std::string& word) {
    if (word.size() < 2 || word.size() > 3) return false;
    if (word[0] != 'h' && word[0] != 'd' && word[0] != 's' && word[0] != 'c') return false;
    const std::string rank = word.substr(1);
    for (const char* r : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"})
        if (rank == r) return true;
    return false;
}

struct Expected {
    std::vector<CardList> deals;
    int badLine = 0;     ///< 0 when every line is sound
    std::string reason;  ///< the part of the message that says what is wrong
};

// The format: lines end at '\n' (a last line without one counts) and hold at most
// kMaxLineBytes bytes; a byte order mark may open the file; blank lines and lines whose first
// non-blank character is '#' are skipped; every other line holds exactly 52 distinct cards
// separated by blanks, checked word by word.
Expected Read(const std::string& text) {
    Expected e;
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        ++number;
        if (line.size() > kMaxLineBytes) {
            e.badLine = number;
            e.reason = "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
            return e;
        }
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);

        std::vector<std::string> words;
        std::string word;
        for (const char ch : line) {
            if (IsBlank(ch)) {
                if (!word.empty()) words.push_back(word);
                word.clear();
            } else {
                word += ch;
            }
        }
        if (!word.empty()) words.push_back(word);
        if (words.empty() || words[0][0] == '#') continue;

        std::set<std::string> seen;
        for (const std::string& w : words) {
            if (!IsCard(w)) {
                e.badLine = number;
                e.reason = MessageText::Quoted(w, 40) + " is not a card";
                return e;
            }
            if (!seen.insert(w).second) {
                e.badLine = number;
                e.reason = w + " appears twice";
                return e;
            }
        }
        if (words.size() != 52) {
            e.badLine = number;
            e.reason = "this line has " + std::to_string(words.size());
            return e;
        }
        e.deals.push_back(words);
    }
    return e;
}

}  // namespace

int FuzzDealFiles(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const DealFileResult got = ParseDealFile(in, "deals.txt");
    const Expected want = Read(text);

    FUZZ_CHECK(got.error.find('\n') == std::string::npos, "a message of more than one line: " + got.error);
    if (want.badLine > 0) {
        const std::string where = "deals.txt:" + std::to_string(want.badLine) + ": ";
        FUZZ_CHECK(got.error.compare(0, where.size(), where) == 0,
                   "the message names another line than " + std::to_string(want.badLine) + ": " + got.error);
        FUZZ_CHECK(got.error.find(want.reason) != std::string::npos,
                   "the message does not say " + want.reason + ": " + got.error);
        return 0;
    }
    if (want.deals.empty()) {
        FUZZ_CHECK(got.error == "deals.txt: the file holds no deal", "a file without deals: " + got.error);
        return 0;
    }
    FUZZ_CHECK(got.error.empty(), "a sound file refused: " + got.error);
    FUZZ_CHECK(got.deals == want.deals, "the deals read are not the file's: " + std::to_string(got.deals.size()) +
                                            " read, " + std::to_string(want.deals.size()) + " in the file");
    return 0;
}

#ifdef TARNEEB_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { return FuzzDealFiles(data, size); }
#endif
