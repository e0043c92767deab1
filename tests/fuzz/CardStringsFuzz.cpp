// Fuzz target: card strings from outside (deal files, object names, notifications). The first
// byte picks the led suit and the trump; the rest is read whole as one card string, then split
// at spaces into a hand and a card to play, and into the first four cards of a set.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTargets.h"
#include "core/Cards.h"

namespace {

// ---- the rules written out again, without the game's code

const std::set<std::string, std::less<>>& TheFiftyTwo() {
    // Built once, on the first call. The transparent comparator lets count() take a string_view
    // without making a string of it.
    static const std::set<std::string, std::less<>> cards = [] {
        std::set<std::string, std::less<>> all;
        for (const char* suit : {"h", "d", "s", "c"})
            for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"})
                all.insert(std::string(suit) + rank);
        return all;
    }();
    return cards;
}

// Only the first letter counts, so "hello" is Hearts and "" is NoSign; SignOf is held to this for
// invalid strings too.
CardSigns SuitOfLetter(std::string_view card) {
    if (card.empty()) return CardSigns::NoSign;
    if (card[0] == 'h') return CardSigns::Hearts;
    if (card[0] == 'd') return CardSigns::Diamonds;
    if (card[0] == 's') return CardSigns::Spades;
    if (card[0] == 'c') return CardSigns::Clubs;
    return CardSigns::NoSign;
}

bool Holds(const CardList& hand, const std::string& card) {
    for (const std::string& c : hand)
        if (c == card) return true;
    return false;
}

// Follow suit: a card of the hand; when a suit was led and the hand holds that suit, only it.
bool MayPlayByTheRule(const CardList& hand, CardSigns led, const std::string& card) {
    if (!Holds(hand, card)) return false;
    if (led == CardSigns::NoSign || SuitOfLetter(card) == led) return true;
    // Reached only when the card is off the led suit, so a single led card in the hand forbids it.
    // With Hearts led, d9 is refused from h5 d9 but allowed from s2 d9.
    for (const std::string& c : hand)
        if (SuitOfLetter(c) == led) return false;
    return true;
}

// The set goes to the highest trump played; without a trump, to the highest card of the led
// suit; between equal cards, the earlier one.
std::size_t WinnerByTheRule(const std::vector<Cards::PlayedCard>& cards, CardSigns trump) {
    std::size_t best = cards.size();
    // While best equals cards.size(), no trump has been seen. The strict comparison leaves the
    // earlier of two equal cards in front.
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].sign == trump && (best == cards.size() || cards[i].rank > cards[best].rank)) best = i;
    if (best != cards.size()) return best;
    best = 0;
    for (std::size_t i = 1; i < cards.size(); ++i)
        if (cards[i].sign == cards[0].sign && cards[i].rank > cards[best].rank) best = i;
    return best;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Unsigned, so that a byte from 0x80 up gives no negative index into the digits below.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F && ch != '"' && ch != '\\') {
            out += ch;
        } else {
            const char* digits = "0123456789abcdef";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out + "\"";
}

void CheckOneString(std::string_view card) {
    const bool valid = Cards::IsValid(card);
    FUZZ_CHECK(valid == (TheFiftyTwo().count(card) == 1),
               "IsValid(" + Quoted(card) + ") is " + (valid ? "true" : "false"));
    FUZZ_CHECK(Cards::SignOf(card) == SuitOfLetter(card), "SignOf(" + Quoted(card) + ")");

    const int rank = Cards::RankOf(card);
    FUZZ_CHECK(rank >= 0, "RankOf(" + Quoted(card) + ") is negative");
    // The first character is not looked at here: "x15" must give rank 15 although it is no card,
    // and "h1x" must give 0.
    bool digits = card.size() >= 2;
    long long written = 0;
    for (std::size_t i = 1; i < card.size() && digits; ++i) {
        digits = card[i] >= '0' && card[i] <= '9';
        // Adding stops once the value reaches 10000000, so no length of digits can overflow it.
        if (digits && written < 10000000) written = written * 10 + (card[i] - '0');
    }
    if (!digits) FUZZ_CHECK(rank == 0, "RankOf(" + Quoted(card) + ") is " + std::to_string(rank) + ", not 0");
    // Up to five digits must be read exactly, leading zeros included: "h007" is 7. For longer
    // numbers only the check against a negative rank holds.
    if (digits && card.size() <= 6)
        FUZZ_CHECK(rank == written, "RankOf(" + Quoted(card) + ") is " + std::to_string(rank));
    if (valid) {
        FUZZ_CHECK(rank >= 2 && rank <= 14, "a valid card's rank is " + std::to_string(rank));
        FUZZ_CHECK(Cards::Make(Cards::SignOf(card), rank) == card, "Make does not give back " + Quoted(card));
        FUZZ_CHECK(Cards::LetterOf(Cards::SignOf(card)) == card[0], "LetterOf(SignOf(" + Quoted(card) + "))");
    }
}

}  // namespace

int FuzzCardStrings(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Byte 7 gives led 7 % 5 = 2 and trump 7 / 5 = 1; the bytes 0 to 24 already reach all 25
    // pairs.
    const auto led = static_cast<CardSigns>(data[0] % 5);
    const auto trump = static_cast<CardSigns>((data[0] / 5) % 5);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckOneString(text);

    CardList words;
    std::size_t start = 0;
    // The first pass always adds a word, even an empty one, so words.back() below is valid. Two
    // spaces in a row also give an empty word, and text after the 64th word is dropped.
    while (words.size() < 64) {
        const std::size_t space = text.find(' ', start);
        words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    for (const std::string& w : words) CheckOneString(w);

    // The last word is the card to play and those before it are the hand, so "h5 d9 h5" plays h5
    // from h5 d9.
    const std::string card = words.back();
    const CardList hand(words.begin(), words.end() - 1);
    const std::string where = " with " + std::string(Cards::SignName(led)) + " led, hand of " +
                              std::to_string(hand.size()) + ", card " + Quoted(card);
    FUZZ_CHECK(Cards::MayPlay(hand, led, card) == MayPlayByTheRule(hand, led, card), "MayPlay" + where);

    std::string first;
    // A flag of its own, because an empty word can itself be the first playable card. For an empty
    // hand, FirstPlayable must return "".
    bool found = false;
    for (const std::string& c : hand)
        if (!found && MayPlayByTheRule(hand, led, c)) first = c, found = true;
    // Either the hand holds the led suit or every card is free, so only an empty hand has nothing
    // to play.
    FUZZ_CHECK(found || hand.empty(), "a hand with no playable card" + where);
    FUZZ_CHECK(Cards::FirstPlayable(hand, led) == first, "FirstPlayable" + where);

    std::vector<Cards::PlayedCard> set;
    for (std::size_t i = 0; i < words.size() && i < 4; ++i)
        set.push_back({Cards::SignOf(words[i]), Cards::RankOf(words[i])});
    // For "h5 s2 h14 s2" the winner is index 1 with Spades as trump, the earlier s2, and index 2
    // with Clubs.
    const std::size_t winner = Cards::WinnerOfSet(set.data(), set.size(), trump);
    FUZZ_CHECK(winner == WinnerByTheRule(set, trump), "WinnerOfSet of " + std::to_string(set.size()) +
                                                          " cards, trump " + Cards::SignName(trump) + ": " +
                                                          std::to_string(winner));
    return 0;
}

#ifdef TARNEEB_LIBFUZZER
// libFuzzer looks for this exact C name. The deal file target defines it too, so only one of them
// can be linked into a libFuzzer program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzCardStrings(data, size);
}
#endif
