#include "DealFile.h"

#include <cstdint>
#include <set>
#include <sstream>

#include "platform/MessageText.h"

namespace {

constexpr std::size_t kShownWord = 40;  // a bad word is quoted up to this many bytes

/// Reads one line into `line` (without its end); false at the end of the input. A line longer
/// than kMaxLineBytes stops the reading there: `tooLong` is set and the rest is left unread.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n') return true;
        if (line.size() == kMaxLineBytes) {
            tooLong = true;
            return true;
        }
        line += static_cast<char>(c);
    }
}

}  // namespace

DealFileResult ParseDealFile(std::istream& in, const std::string& name) {
    DealFileResult result;
    const std::string shownName = MessageText::Escaped(name);
    std::string line;
    bool tooLong = false;
    std::int64_t number = 0;  // a file may hold more lines than an int counts
    try {
        while (ReadLine(in, line, tooLong)) {
            ++number;
            const std::string where = shownName + ":" + std::to_string(number) + ": ";
            if (tooLong) {
                result.error = where + "the line is longer than " + std::to_string(kMaxLineBytes) +
                               " bytes (a deal takes about 200)";
                return result;
            }
            if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte order mark
            const auto first = line.find_first_not_of(" \t\r\v\f");
            if (first == std::string::npos || line[first] == '#') continue;
            std::istringstream words(line);
            CardList deal;
            std::set<std::string> seen;
            std::string card;
            while (words >> card) {
                if (!Cards::IsValid(card)) {
                    result.error = where + MessageText::Quoted(card, kShownWord) +
                                   " is not a card (a suit letter h, d, s or c and a rank 2 to 14)";
                    return result;
                }
                if (!seen.insert(card).second) {
                    result.error = where + card + " appears twice";
                    return result;
                }
                deal.push_back(card);
            }
            if (deal.size() != 52) {
                result.error = where + "a deal needs exactly 52 cards, this line has " + std::to_string(deal.size());
                return result;
            }
            result.deals.push_back(std::move(deal));
        }
    } catch (const std::ios_base::failure&) {
        in.setstate(std::ios::badbit);
    }
    if (in.bad()) {
        result.error = shownName + ": the file could not be read";
    } else if (result.deals.empty()) {
        result.error = shownName + ": the file holds no deal";
    }
    return result;
}
