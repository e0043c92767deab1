// GameFlowObserver: watches the referee's decisions as they are taken, for the simulator's
// trace. GameMind calls it, when one is installed, at each step named below; it never changes
// the game.
#pragma once

#include "core/Cards.h"
#include "core/CardSigns.h"

class GameFlowObserver {
public:
    virtual ~GameFlowObserver() = default;
    /// A round has been set up with this dealer.
    virtual void RoundSetUp(int dealer) = 0;
    /// A seat holds its 13 new cards, sorted; called in dealing order.
    virtual void HandSorted(int seat, const CardList& hand) = 0;
    /// The bidding took this seat's answer.
    virtual void BidTaken(int seat, int bid) = 0;
    /// The trump was recorded from this record.
    virtual void TrumpRecorded(int seat, CardSigns sign, int bid) = 0;
    /// The card was credited to the seat whose turn it was.
    virtual void CardCredited(int seat, const std::string& card) = 0;
    /// Set `set` (1 to 13) of the round went to `winner`.
    virtual void SetResolved(int set, int winner) = 0;
    /// The round was scored: the highest bidder, its bid, the sets its side made; the scores in
    /// StatsCenter are the new ones, gameOver included.
    virtual void RoundScored(int bidder, int bid, int made) = 0;
};
