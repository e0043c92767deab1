// Enemy: a computer seat (seats 1 to 3). Its bookkeeping is the human seat's; it answers every
// request at once by asking its strategy and posting the answer for the table to show. The
// strategy is chosen from MenuGlobalData::difficaulty when the seat is made and is owned by the
// seat for the whole game; it shares the seat's card lists.
#pragma once

#include <memory>

#include "core/Seat.h"

class AIAgent;

/// The strategy of a difficulty for a seat: 0 Easy, 1 Hard, 2 SuperHard (the partner seat 2
/// plays Hard), 3 Impossible, 4 Expert; any other value plays Easy, with an error line.
std::unique_ptr<AIAgent> StrategyFor(int difficaulty, int seat);

class Enemy : public Seat {
public:
    /// Chooses the strategy of MenuGlobalData::difficaulty (StrategyFor); the partner seat 2
    /// plays Expert whatever the difficulty when MenuGlobalData::expertPartner is set.
    explicit Enemy(int enemyNum);
    /// A seat that plays with the given strategy.
    Enemy(int enemyNum, std::unique_ptr<AIAgent> strategy);
    ~Enemy() override;

    AIAgent& Agent() const { return *agent; }

    /// Sorts, has the strategy evaluate the hand, posts OnDistributeEnemyCards.
    void SetHand(const CardList& playerHand) override;
    /// Records the card and posts the remaining hand (OnDistributeEnemyCards).
    void ThrowCard(const std::string& card) override;
    /// Posts OnSceneShowBid with the strategy's bid, stored first as the current bid.
    void Bid(int highestBid, bool canPass) override;
    /// Posts OnTarneebPicked with the strategy's suit and this seat's bid.
    void PickTarneeb() override;
    /// Posts OnEnemyPlay with the strategy's card; the card stays in the hand until ThrowCard.
    /// A card the rules do not allow (empty, not held, not following suit) is replaced by the
    /// first playable card of the hand, with an error line.
    void Play(CardSigns currentPlayingSign, int numberOfthrownCards) override;
    void ResetRound() override;
    void RemoveAllListners() override {}

private:
    std::unique_ptr<AIAgent> agent;
};
