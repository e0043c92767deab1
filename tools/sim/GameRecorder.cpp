#include "GameRecorder.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "core/StatsCenter.h"
#include "platform/MessageText.h"

namespace {
int SideOf(int seat) { return (seat == 0 || seat == 2) ? 0 : 1; }

/// The suit of every first letter a string may have, read once from Cards::SignOf, so that the
/// recorder looks a letter up instead of calling the parser at every card and every dealt card.
std::array<CardSigns, 256> SuitsOfLetters() {
    std::array<CardSigns, 256> suits{};
    for (std::size_t c = 0; c < suits.size(); ++c) {
        const char letter = static_cast<char>(c);
        suits[c] = Cards::SignOf(std::string_view(&letter, 1));
    }
    return suits;
}
const std::array<CardSigns, 256> kSuitOfLetter = SuitsOfLetters();

/// As Cards::SignOf, from the table. An empty string's card[0] is its terminating '\0', a letter
/// that names no suit, as the empty string names none.
CardSigns SuitOf(const std::string& card) { return kSuitOfLetter[static_cast<unsigned char>(card[0])]; }

/// For every first letter a string may have, the bit of the card of rank 0 of the suit it names
/// (bit 16 * suit; a card's bit is that one moved up by its rank), none for a letter that names no
/// suit, so that reading the suit needs no test of its own.
std::array<std::uint64_t, 256> RankZeroOfLetters() {
    std::array<std::uint64_t, 256> bits{};
    for (std::size_t c = 0; c < bits.size(); ++c)
        if (kSuitOfLetter[c] != CardSigns::NoSign)
            bits[c] = std::uint64_t{1} << (16 * static_cast<int>(kSuitOfLetter[c]));
    return bits;
}
const std::array<std::uint64_t, 256> kRankZeroOfLetter = RankZeroOfLetters();

/// What follows a card's suit letter, in one number: its second character and its third (which is
/// the string's terminating '\0' when the card has two).
constexpr std::uint32_t RankText(unsigned char second, unsigned char third) {
    return static_cast<std::uint32_t>(second) | static_cast<std::uint32_t>(third) << 8;
}
/// The text of every rank of the deck, by rank: "2" to "9" as the second character with the '\0'
/// after it, "10" to "14" as the second and the third. The numbers that are no rank have a value
/// that no text has.
constexpr std::uint32_t kNoRankText = 0xFFFFFFFF;
constexpr std::array<std::uint32_t, 32> kTextOfRank = [] {
    std::array<std::uint32_t, 32> texts{};
    texts.fill(kNoRankText);
    for (unsigned rank = 2; rank <= 9; ++rank) texts[rank] = RankText(static_cast<unsigned char>('0' + rank), 0);
    for (unsigned rank = 10; rank <= 14; ++rank)
        texts[rank] = RankText('1', static_cast<unsigned char>('0' + rank - 10));
    return texts;
}();

/// The bit of a card of the deck (exactly the strings Cards::IsValid takes); 0 for any other.
/// A hand mixes two- and three-character cards at random, so the rank is read without a branch on
/// the length, which would be guessed wrong at about every third card: the last character is the
/// rank's last digit and the length tells whether a ten comes before it; the string must then hold
/// that rank's text exactly. (A two-character card's third character is its '\0', a
/// three-character card's never is: neither length can pass for the other.)
std::uint64_t BitOf(const std::string& card) {
    const std::size_t size = card.size();
    if (size - 2 > 1) return 0;  // neither two nor three characters (below 2 the difference wraps)
    const auto last = static_cast<unsigned char>(card[size - 1]);
    const unsigned rank = (10 * static_cast<unsigned>(size - 2) + last - '0') % kTextOfRank.size();
    // card[2] of a two-character string is its '\0'.
    if (kTextOfRank[rank] != RankText(static_cast<unsigned char>(card[1]), static_cast<unsigned char>(card[2])))
        return 0;
    return kRankZeroOfLetter[static_cast<unsigned char>(card[0])] << rank;
}

/// The bits of every card of each suit, by suit; none for NoSign.
constexpr std::array<std::uint64_t, 5> kSuitBits = {std::uint64_t{0xFFFF}, std::uint64_t{0xFFFF} << 16,
                                                    std::uint64_t{0xFFFF} << 32, std::uint64_t{0xFFFF} << 48, 0};
}  // namespace

inline bool GameRecorder::PlayFromBits(Held& held, CardSigns led, const std::string& card) {
    // A hand of distinct cards of the deck holds no other string.
    const std::uint64_t bit = BitOf(card);
    if ((held.bits & bit) == 0) return false;
    held.bits &= ~bit;
    // The card's bit lies among its suit's bits: whether it follows the led suit needs no
    // second reading of its letter.
    const std::uint64_t ledBits = kSuitBits[static_cast<std::size_t>(led)];
    return (bit & ledBits) != 0 || (held.bits & ledBits) == 0;
}

void GameRecorder::RoundSetUp(int dealer) {
    ++round_;
    cardsInSet_ = 0;
    led_ = CardSigns::NoSign;
    roundSets_ = {};
    if (trace_) *trace_ << "round " << round_ << " dealer " << dealer << '\n';
}

void GameRecorder::HandSorted(int seat, const CardList& hand) {
    Held& held = hands_[static_cast<std::size_t>(seat)];
    // A string that is no card adds no bit and a card twice adds its bit once: the hand is made of
    // distinct cards of the deck exactly when it has as many bits as cards.
    std::uint64_t bits = 0;
    for (const std::string& card : hand) bits |= BitOf(card);
    if (static_cast<std::size_t>(std::popcount(bits)) == hand.size()) {
        held.bits = bits;
        held.listed = false;
        held.list.clear();
    } else {
        held = {0, true, hand};
    }
    if (!trace_) return;
    *trace_ << "hand " << seat;
    for (const std::string& card : hand) *trace_ << ' ' << card;
    *trace_ << '\n';
}

void GameRecorder::BidTaken(int seat, int bid) {
    if (trace_) *trace_ << "bid " << seat << ' ' << bid << '\n';
}

void GameRecorder::TrumpRecorded(int seat, CardSigns sign, int bid) {
    if (trace_) *trace_ << "trump " << seat << ' ' << Cards::SignName(sign) << ' ' << bid << '\n';
}

void GameRecorder::CardCredited(int seat, const std::string& card) {
    if (cardsInSet_ == 0) led_ = SuitOf(card);
    if (++cardsInSet_ == 4) cardsInSet_ = 0;
    // The leader's card is of the suit it leads: the follow-suit rule lets it pass as it lets any
    // card pass that leads.
    Held& held = hands_[static_cast<std::size_t>(seat & 3)];
    if (held.listed) [[unlikely]]
        return CreditFromList(held, seat, card);
    const bool legal = PlayFromBits(held, led_, card);
    if (!legal || trace_) [[unlikely]]
        Report(seat, card, legal);
}

void GameRecorder::CreditFromList(Held& held, int seat, const std::string& card) {
    const bool legal = Cards::MayPlay(held.list, led_, card);
    if (auto it = std::find(held.list.begin(), held.list.end(), card); it != held.list.end()) held.list.erase(it);
    if (!legal || trace_) Report(seat, card, legal);
}

void GameRecorder::Report(int seat, const std::string& card, bool legal) {
    if (trace_) *trace_ << "play " << seat << ' ' << card << '\n';
    if (!legal && illegalCards_++ == 0)
        firstIllegal_ = "round " + std::to_string(round_) + ": seat " + std::to_string(seat) + " played " +
                        MessageText::Quoted(card, 40);
}

void GameRecorder::SetResolved(int set, int winner) {
    ++roundSets_[static_cast<std::size_t>(SideOf(winner))];
    if (trace_) *trace_ << "set " << set << ' ' << winner << '\n';
}

void GameRecorder::RoundScored(int bidder, int bid, int made) {
    SideFigures& side = sides_[static_cast<std::size_t>(SideOf(bidder))];
    lastContract_ = {bidder, bid, made};
    ++side.contractsBid;
    side.winningBidTotal += bid;
    if (made >= bid) ++side.contractsMade;
    if (StatsCenter::gameOver) {
        // Exactly one side gets the game: a score of 50 or less for seats 0 and 2 credits the
        // other side.
        const bool usWon = StatsCenter::usOverallScore > 50;
        ++sides_[usWon ? 0 : 1].gamesWon;
    }
    if (!trace_) return;
    *trace_ << "score " << round_ << ' ' << bidder << ' ' << bid << ' ' << made << ' ' << StatsCenter::usOverallScore
            << ' ' << StatsCenter::themOverallScore << '\n';
    if (StatsCenter::gameOver)
        *trace_ << "gameover " << StatsCenter::usOverallScore << ' ' << StatsCenter::themOverallScore << '\n';
}
