/*
 * Reads and builds card strings and applies the rules for following suit and winning a set. SignOf
 * looks only at the first letter and RankOf only at the digits, so a string can satisfy one and
 * still be no card; IsValid combines them and adds the missing limits. The play rules build on
 * SignOf alone and keep no state between calls.
 */
#include "Cards.h"

#include <algorithm>

namespace Cards {

CardSigns SignOf(std::string_view card) {
    if (card.empty()) return CardSigns::NoSign;
    switch (card[0]) {
        case 'h': return CardSigns::Hearts;
        case 'd': return CardSigns::Diamonds;
        case 's': return CardSigns::Spades;
        case 'c': return CardSigns::Clubs;
        default: return CardSigns::NoSign;
    }
}

int RankOf(std::string_view card) {
    // At most five digits are read, so the value stays within 99999 and cannot overflow int.
    if (card.size() < 2 || card.size() > 6) return 0;
    int value = 0;
    for (char ch : card.substr(1)) {
        if (ch < '0' || ch > '9') return 0;
        value = value * 10 + (ch - '0');
    }
    return value;
}

char LetterOf(CardSigns sign) {
    switch (sign) {
        case CardSigns::Hearts: return 'h';
        case CardSigns::Diamonds: return 'd';
        case CardSigns::Spades: return 's';
        case CardSigns::Clubs: return 'c';
        default: return '\0';
    }
}

std::string Make(CardSigns sign, int rank) {
    const char letter = LetterOf(sign);
    if (letter == '\0') return {};
    std::string card = std::to_string(rank);
    card.insert(card.begin(), letter);
    return card;
}

bool IsValid(std::string_view card) {
    if (SignOf(card) == CardSigns::NoSign || card.size() < 2 || card.size() > 3) return false;
    // RankOf reads "h02" as 2, so the leading zero is refused here to leave each card one
    // spelling.
    if (card[1] == '0') return false;
    const int rank = RankOf(card);
    return rank >= 2 && rank <= 14;
}

const char* SignName(CardSigns sign) {
    switch (sign) {
        case CardSigns::Hearts: return "Hearts";
        case CardSigns::Diamonds: return "Diamonds";
        case CardSigns::Spades: return "Spades";
        case CardSigns::Clubs: return "Clubs";
        default: return "NoSign";
    }
}

bool MayPlay(const CardList& hand, CardSigns led, const std::string& card) {
    if (std::find(hand.begin(), hand.end(), card) == hand.end()) return false;
    if (led == CardSigns::NoSign || SignOf(card) == led) return true;
    // With hearts led, s5 is refused from a hand of h9 and s5 but allowed from d3 and s5.
    return std::none_of(hand.begin(), hand.end(), [led](const std::string& c) { return SignOf(c) == led; });
}

std::string FirstPlayable(const CardList& hand, CardSigns led) {
    for (const std::string& c : hand)
        if (MayPlay(hand, led, c)) return c;
    return {};
}

// Needs at least one card, since the leader's is read before the loop. Equal ranks keep the
// earlier card. With spades as trump, h10, h14, s2, s5 moves the winner through 0, 1, 2 and 3.
std::size_t WinnerOfSet(const PlayedCard* cards, std::size_t count, CardSigns trump) {
    std::size_t winner = 0;
    const bool trumpLed = cards[0].sign == trump;
    for (std::size_t i = 1; i < count; ++i) {
        const PlayedCard& c = cards[i];
        const PlayedCard& w = cards[winner];
        if (trumpLed) {
            if (c.rank > w.rank && c.sign == trump) winner = i;
        } else if (c.sign != w.sign) {
            if (c.sign == trump) winner = i;
        } else if (c.rank > w.rank) {
            winner = i;
        }
    }
    return winner;
}

}  // namespace Cards
