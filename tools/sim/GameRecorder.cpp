#include "GameRecorder.h"

#include <algorithm>

#include "core/StatsCenter.h"
#include "platform/MessageText.h"

namespace {
int SideOf(int seat) { return (seat == 0 || seat == 2) ? 0 : 1; }
}  // namespace

void GameRecorder::RoundSetUp(int dealer) {
    ++round_;
    cardsInSet_ = 0;
    led_ = CardSigns::NoSign;
    roundSets_ = {};
    if (trace_) *trace_ << "round " << round_ << " dealer " << dealer << '\n';
}

void GameRecorder::HandSorted(int seat, const CardList& hand) {
    hands_[static_cast<std::size_t>(seat)] = hand;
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
    CardList& hand = hands_[static_cast<std::size_t>(seat & 3)];
    if (cardsInSet_ == 0) led_ = Cards::SignOf(card);
    if (!Cards::MayPlay(hand, cardsInSet_ == 0 ? CardSigns::NoSign : led_, card)) {
        if (illegalCards_++ == 0)
            firstIllegal_ = "round " + std::to_string(round_) + ": seat " + std::to_string(seat) + " played " +
                            MessageText::Quoted(card, 40);
    }
    if (auto it = std::find(hand.begin(), hand.end(), card); it != hand.end()) hand.erase(it);
    cardsInSet_ = (cardsInSet_ + 1) % 4;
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
