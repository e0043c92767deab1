/*
 * Next builds a short input from AnyByte or copies a pool entry and puts it through MutateOnce,
 * then trims it to the size limit and stores every eighth result back in the pool. The random
 * choices all draw on one generator through Below, so adding or removing a draw changes the inputs
 * that follow for the same seed. The first seedCount_ pool entries are the starting seeds and are
 * never overwritten.
 */
#include "InputMutator.h"

#include <fstream>
#include <utility>

namespace {

// Bytes that tell: ends of ranges, UTF-8 lead and continuation bytes, the separators and the
// characters that the inputs' formats give a meaning.
const char kTelling[] = {'\0',   '\x01', '\x7f', '\x80', '\xbf', '\xc0', '\xc2', '\xd9', '\xe0', '\xef', '\xf0',
                         '\xf4', '\xff', ' ',    '\n',   '\r',   '\t',   '#',    '-',    '0',    '1',    '9'};

// Pool size beyond the corpus: earlier inputs kept to mutate further.
constexpr std::size_t kKeptInputs = 1024;

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

// seedCount_ reads the size of pool_ after the move, which relies on pool_ being declared before
// it.
InputMutator::InputMutator(std::uint64_t seed, std::vector<std::string> seeds, std::vector<std::string> words,
                           std::size_t maxSize)
    : rng_(seed), pool_(std::move(seeds)), seedCount_(pool_.size()), words_(std::move(words)), maxSize_(maxSize) {
    // Below(0) gives 0, so picking from an empty pool would index past its end; one empty input
    // prevents that.
    if (pool_.empty()) {
        pool_.emplace_back();
        seedCount_ = 1;
    }
}

std::vector<std::string> InputMutator::ReadDictionary(const std::string& path) {
    std::vector<std::string> words;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        // The first and last quotes bound the word, so a name= prefix is skipped and escaped
        // quotes inside do not end it.
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        std::string word;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] != '\\' || i + 1 >= close) {
                word += line[i];
            } else if (line[i + 1] == 'x' && i + 3 < close && HexValue(line[i + 2]) >= 0 &&
                       HexValue(line[i + 3]) >= 0) {
                // \x41 gives 4 * 16 + 1 = 65, 'A'; the loop's own step passes the fourth
                // character.
                word += static_cast<char>(HexValue(line[i + 2]) * 16 + HexValue(line[i + 3]));
                i += 3;
            } else {
                word += line[++i];
            }
        }
        words.push_back(word);
    }
    return words;
}

char InputMutator::AnyByte() {
    switch (Below(4)) {
        case 0: return kTelling[Below(sizeof kTelling)];
        case 1: return static_cast<char>(0x20 + Below(0x5f));  // printable ASCII
        default: return static_cast<char>(Below(256));
    }
}

void InputMutator::MutateOnce(std::string& input) {
    const std::size_t at = Below(input.size() + 1);
    switch (Below(11)) {
        case 0:  // flip a bit
            // at may equal the size, as insertions need; the modulo wraps that to the first byte.
            if (!input.empty()) input[at % input.size()] ^= static_cast<char>(1u << Below(8));
            break;
        case 1:  // replace a byte
            if (!input.empty()) input[at % input.size()] = AnyByte();
            break;
        case 2:  // insert a byte
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), AnyByte());
            break;
        case 3:  // cut a few bytes
            input.erase(at, 1 + Below(8));
            break;
        case 4:  // insert a word
        case 5:
            if (!words_.empty()) input.insert(at, words_[Below(words_.size())]);
            break;
        case 6: {  // write a word over what is there
            if (words_.empty()) break;
            const std::string& w = words_[Below(words_.size())];
            // replace stops at the end of the input but writes the whole word: "xyz" at 2 in "abc"
            // gives "abxyz".
            input.replace(at, w.size(), w);
            break;
        }
        case 7: {  // copy a piece of the input elsewhere in it
            if (input.empty()) break;
            const std::size_t from = Below(input.size());
            const std::string piece = input.substr(from, 1 + Below(32));
            input.insert(Below(input.size() + 1), piece);
            break;
        }
        case 8: {  // splice: this input's start, another's end
            const std::string& other = pool_[Below(pool_.size())];
            input = input.substr(0, at) + other.substr(Below(other.size() + 1));
            break;
        }
        case 9:  // cut the end
            input.resize(at);
            break;
        default:  // a run of one byte
            input.insert(at, 1 + Below(Below(2) ? 8 : 300), AnyByte());
            break;
    }
}

std::string InputMutator::Next() {
    std::string input;
    if (Below(16) == 0) {
        const std::size_t size = Below(64);
        for (std::size_t i = 0; i < size; ++i) input += AnyByte();
    } else {
        input = pool_[Below(pool_.size())];
        // One to six changes, leaning towards few: an inner draw of 0 forces one, and only a 5
        // allows six.
        const std::size_t changes = 1 + Below(1 + Below(6));
        for (std::size_t i = 0; i < changes; ++i) MutateOnce(input);
    }
    // Trimmed before storing, so kept inputs respect the limit too.
    if (input.size() > maxSize_) input.resize(maxSize_);
    if (++made_ % 8 == 0) {
        // With 10 seeds the pool grows to 1034 entries, then a random slot from 10 to 1033 is
        // replaced.
        if (pool_.size() < seedCount_ + kKeptInputs)
            pool_.push_back(input);
        else
            pool_[seedCount_ + Below(kKeptInputs)] = input;
    }
    return input;
}
