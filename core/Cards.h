// Cards: the card string, the one way cards travel through the game (hands, notifications,
// the record of played cards, the names of card objects). A card string is one lowercase suit
// letter ("h", "d", "s", "c") followed by the rank 2 to 14 in decimal (11 jack, 12 queen,
// 13 king, 14 ace): "h14" is the ace of hearts, "c2" the two of clubs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CardSigns.h"

/// A list of card strings: a hand, a suit of a hand, the record of played cards.
using CardList = std::vector<std::string>;

namespace Cards {

/// The suit named by the card's first letter; NoSign for any other letter or an empty string.
CardSigns SignOf(std::string_view card);
/// The integer written after the first character; 0 when there are no digits or they do not
/// form a number.
int RankOf(std::string_view card);
/// The suit letter of a suit ('h', 'd', 's', 'c'); '\0' for NoSign.
char LetterOf(CardSigns sign);
/// The card string of a suit and a rank, for example Make(Spades, 10) is "s10".
std::string Make(CardSigns sign, int rank);
/// True for exactly the 52 card strings (no leading zeros, no spaces, lowercase letter).
bool IsValid(std::string_view card);
/// "Hearts", "Diamonds", "Spades", "Clubs" or "NoSign".
const char* SignName(CardSigns sign);

/// The follow-suit rule: whether `card` may be played from `hand` when `led` was led (NoSign:
/// this seat leads, any card of the hand).
bool MayPlay(const CardList& hand, CardSigns led, const std::string& card);
/// The first card of `hand`, in hand order, that may be played; "" for an empty hand.
std::string FirstPlayable(const CardList& hand, CardSigns led);

/// A card on the table: NoSign and 0 for a seat that has not played in the set yet.
struct PlayedCard {
    CardSigns sign = CardSigns::NoSign;
    int rank = 0;
};
/// Which of `count` cards, in playing order from the leader, wins the set so far: after a
/// trump lead only a higher trump takes over; otherwise the first trump takes over from the led
/// suit, a higher trump from a lower one, a higher card of the same suit from a lower one, and a
/// card of a third suit never wins.
std::size_t WinnerOfSet(const PlayedCard* inPlayOrder, std::size_t count, CardSigns trump);

}  // namespace Cards
