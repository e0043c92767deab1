// FastTable: the simulator's stand-in for the game table in fast mode. It answers the game
// flow's pacing notifications through the real bus and routines, at once (a wait of 0): the
// deal animation, each computer bid on show, the trump phase, every lead, every card's flight
// (a scene object named by the card string), and the score banner's continue. It draws nothing.
// When every seat is a computer seat (the duplicate match), the deal is done once the fourth
// computer hand has been announced, since no human hand is dealt.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Notification.h"
#include "platform/Component.h"
#include "platform/Handle.h"

class FastTable : public Behaviour<FastTable> {
public:
    /// Asked before each new round; false ends the game there (the deal file ran out).
    std::function<bool()> mayStartRound;
    /// Set before the table is enabled: all four seats are computer seats.
    bool everySeatComputer = false;

    /// True once the game is over (or stopped), after the last round's result.
    bool finished() const { return finished_; }
    bool stoppedForLackOfDeals() const { return outOfDeals_; }

    /// Puts a card on the table as the scene would: an object named by the card string (the
    /// set's next slot, renamed), then OnCardThrow with it through a routine.
    void Throw(const std::string& card);

    void OnCardsDistributed(const Notification& note);
    void OnEnemyCardsDistributed(const Notification& note);
    void OnSceneShowBid(const Notification& note);
    void OnPickingTarneebPhase(const Notification& note);
    void OnPlayingPhase(const Notification& note);
    void OnEnemyPlay(const Notification& note);
    void OnSetDone(const Notification& note);
    void OnRoundDone(const Notification& note);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listeners(bool add);

    std::vector<Handle<GameObject>> slots_;  ///< the card objects of a set, made once
    std::size_t onTable_ = 0;                ///< slots holding this set's cards
    bool finished_ = false;
    bool outOfDeals_ = false;
    int computerHandsDealt_ = 0;
};
