// HumanStrategy: the decisions of the human seat in the simulator, taken by a strategy object
// wired the way a computer seat wires its own agent. Both ways of answering use it: the fast
// table posts the answers as the input side would, the scene mode presses the real buttons and
// drags the real cards. Answers the buttons could not give are mended as a press would be.
#pragma once

#include <memory>
#include <string>

#include "ai/AIAgent.h"
#include "core/CardSigns.h"
#include "core/RoundRecord.h"

class GameMind;

class HumanStrategy {
public:
    HumanStrategy(std::shared_ptr<AIAgent> strategy, GameMind* mind) : strategy_(std::move(strategy)), mind_(mind) {}

    /// The bid button a press of `answer` lands on: the answer when its button is shown
    /// (7 to 11 above the highest bid, 13, pass when allowed), else the lowest bid button shown.
    static int ButtonFor(int answer, int highestBid, bool canPass);

    /// The human's hand was dealt: the strategy forgets the round and evaluates the hand.
    void Dealt();
    /// The bid to press (0 for pass).
    int Bid(int highestBid, bool canPass);
    /// The trump to press.
    CardSigns Trump();
    /// The card to play now: the strategy's, or the first playable one when that may not be played.
    std::string Card();
    /// The human's recorded decision was played back instead of asking the strategy: the
    /// strategy is left as its own decision would have left it (the table it plays at, known
    /// from its first bid; declarer once it named the trump).
    void Recorded(const RoundDecision& decision);

private:
    std::shared_ptr<AIAgent> strategy_;
    GameMind* mind_;
};
