#include "GameRecorder.h"

#include <algorithm>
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

/// As Cards::SignOf, from the table.
CardSigns SuitOf(std::string_view card) {
    return card.empty() ? CardSigns::NoSign : kSuitOfLetter[static_cast<unsigned char>(card[0])];
}

/// The bit of a card of the deck (exactly the strings Cards::IsValid takes); 0 for any other.
/// The ranks are "2" to "9" and "10" to "14": one digit from 2, or a 1 and a digit up to 4.
std::uint64_t BitOf(std::string_view card) {
    int rank = 0;
    if (card.size() == 2) {
        rank = card[1] - '0';
        if (rank < 2 || rank > 9) return 0;
    } else if (card.size() == 3 && card[1] == '1') {
        rank = 10 + (card[2] - '0');
        if (rank < 10 || rank > 14) return 0;
    } else {
        return 0;
    }
    const CardSigns sign = SuitOf(card);
    if (sign == CardSigns::NoSign) return 0;
    return std::uint64_t{1} << (16 * static_cast<int>(sign) + rank);
}

/// The bits of every card of a suit.
std::uint64_t SuitBits(CardSigns sign) { return std::uint64_t{0xFFFF} << (16 * static_cast<int>(sign)); }
}  // namespace

bool GameRecorder::PlayFromList(Held& held, CardSigns led, const std::string& card) {
    const bool mayPlay = Cards::MayPlay(held.list, led, card);
    if (auto it = std::find(held.list.begin(), held.list.end(), card); it != held.list.end()) held.list.erase(it);
    return mayPlay;
}

inline bool GameRecorder::PlayFrom(Held& held, CardSigns led, const std::string& card) {
    if (held.listed) return PlayFromList(held, led, card);
    // A hand of distinct cards of the deck holds no other string.
    const std::uint64_t bit = BitOf(card);
    if ((held.bits & bit) == 0) return false;
    held.bits &= ~bit;
    // The card's bit lies among its suit's bits: whether it follows the led suit needs no
    // second reading of its letter.
    return led == CardSigns::NoSign || (bit & SuitBits(led)) != 0 || (held.bits & SuitBits(led)) == 0;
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
    std::uint64_t bits = 0;
    bool distinctCards = true;
    for (const std::string& card : hand) {
        const std::uint64_t bit = BitOf(card);
        if (bit == 0 || (bits & bit) != 0) {
            distinctCards = false;
            break;
        }
        bits |= bit;
    }
    if (distinctCards) {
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
    if (trace_) *trace_ << "play " << seat << ' ' << card << '\n';
    if (cardsInSet_ == 0) led_ = SuitOf(card);
    if (!PlayFrom(hands_[static_cast<std::size_t>(seat & 3)], cardsInSet_ == 0 ? CardSigns::NoSign : led_, card))
        CountIllegal(seat, card);
    cardsInSet_ = (cardsInSet_ + 1) % 4;
}

void GameRecorder::CountIllegal(int seat, const std::string& card) {
    if (illegalCards_++ == 0)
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
        const bool usWon = StatsCenter::usOverallScore > 50;
        ++sides_[usWon ? 0 : 1].gamesWon;
    }
    if (!trace_) return;
    *trace_ << "score " << round_ << ' ' << bidder << ' ' << bid << ' ' << made << ' ' << StatsCenter::usOverallScore
            << ' ' << StatsCenter::themOverallScore << '\n';
    if (StatsCenter::gameOver)
        *trace_ << "gameover " << StatsCenter::usOverallScore << ' ' << StatsCenter::themOverallScore << '\n';
}
