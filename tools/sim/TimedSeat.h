// TimedSeat: a computer seat of the simulator's duplicate match that times its decisions. It
// is the game's own computer seat (Enemy) with the strategy it is given; around each request
// of the referee (bid, trump, card) it reads a steady clock and adds the time to a
// DecisionTimes under the strategy's name, the card's by trick number. The time includes the
// seat posting its answer on the bus, which the stand-in table takes in microseconds.
#pragma once

#include <memory>
#include <string>

#include "DecisionTimes.h"
#include "ai/AIAgent.h"
#include "flow/Enemy.h"

class TimedSeat : public Enemy {
public:
    /// `times` null: the seat plays untimed. The seat does not own `times`.
    TimedSeat(int seat, std::unique_ptr<AIAgent> strategy, std::string strategyName, DecisionTimes* times);

    void Bid(int highestBid, bool canPass) override;
    void PickTarneeb() override;
    void Play(CardSigns currentPlayingSign, int numberOfthrownCards) override;

private:
    template <class Decide>
    void Timed(DecisionTimes::Kind kind, int trick, Decide decide);

    std::string strategyName_;
    DecisionTimes* times_;
};
