// ScriptedSeat: a seat whose bids and trump come from a script, and which plays its first
// playable card; it answers through the bus like a computer seat, so the real game flow and the
// FastTable pace it. Every bid request is written to a shared log as "seat:highest:canPass".
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/EnemyBidNotification.h"
#include "core/EnemyPlayNotification.h"
#include "core/HandNotification.h"
#include "core/NotificationCenter.h"
#include "core/Seat.h"
#include "core/TarneebNotification.h"

class ScriptedSeat : public Seat {
public:
    ScriptedSeat(int number, std::deque<int> bids, CardSigns trump, std::vector<std::string>* asked)
        : Seat(number), bids_(std::move(bids)), trump_(trump), asked_(asked) {}

    /// Seat 0 announces its hand as the human's seat does, which starts the table's deal.
    void SetHand(const CardList& cards) override {
        TakeCards(cards);
        if (playerNumber == 0)
            NotificationCenter::defaultCenter().postNotification(
                MakeNote<HandNotification>(NotificationType::OnDistributeCards, hand));
    }
    void Bid(int highestBid, bool canPass) override {
        asked_->push_back(std::to_string(playerNumber) + ":" + std::to_string(highestBid) + ":" +
                          (canPass ? "1" : "0"));
        currentBid = bids_.empty() ? 0 : bids_.front();
        if (!bids_.empty()) bids_.pop_front();
        NotificationCenter::defaultCenter().postNotification(
            MakeNote<EnemyBidNotification>(NotificationType::OnSceneShowBid, currentBid, playerNumber));
    }
    void PickTarneeb() override {
        NotificationCenter::defaultCenter().postNotification(
            MakeNote<TarneebNotification>(NotificationType::OnTarneebPicked, trump_, currentBid, playerNumber));
    }
    void Play(CardSigns led, int) override {
        NotificationCenter::defaultCenter().postNotification(MakeNote<EnemyPlayNotification>(
            NotificationType::OnEnemyPlay, Cards::FirstPlayable(hand, led), playerNumber));
    }
    void RemoveAllListners() override {}

private:
    std::deque<int> bids_;
    CardSigns trump_;
    std::vector<std::string>* asked_;
};
