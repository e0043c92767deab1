#include "DealFile.h"

#include <set>
#include <sstream>

DealFileResult ParseDealFile(std::istream& in, const std::string& name) {
    DealFileResult result;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte order mark
        const auto first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::string where = name + ":" + std::to_string(number) + ": ";
        std::istringstream words(line);
        CardList deal;
        std::set<std::string> seen;
        std::string card;
        while (words >> card) {
            if (!Cards::IsValid(card)) {
                result.error = where + "\"" + card + "\" is not a card (a suit letter h, d, s or c and a rank 2 to 14)";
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
    if (in.bad()) {
        result.error = name + ": the file could not be read";
    } else if (result.deals.empty()) {
        result.error = name + ": the file holds no deal";
    }
    return result;
}
