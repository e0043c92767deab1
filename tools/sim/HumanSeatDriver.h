// HumanSeatDriver: plays the human seat (seat 0) in the simulator with a strategy object, wired
// the way a computer seat wires its own agent, and answers the human seat's requests as the
// input side would: OnPlayerBid for a bid button, OnTarneebPicked for a suit button, and a card
// on the table for a throw. Answers the buttons could not give are mended as a player's press
// would be (the lowest bid button shown; the first playable card).
#pragma once

#include <memory>

#include "ai/AIAgent.h"
#include "core/Notification.h"
#include "platform/Component.h"

class FastTable;
class GameMind;

class HumanSeatDriver : public Behaviour<HumanSeatDriver> {
public:
    HumanSeatDriver(std::shared_ptr<AIAgent> strategy, GameMind* mind, FastTable* table)
        : strategy_(std::move(strategy)), mind_(mind), table_(table) {}

    /// The bid button a press of `answer` lands on: the answer when its button is shown
    /// (7 to 11 above the highest bid, 13, pass when allowed), else the lowest bid button shown.
    static int ButtonFor(int answer, int highestBid, bool canPass);

    void OnCardsDistributed(const Notification& note);
    void OnInputBid(const Notification& note);
    void OnInputTarneed(const Notification& note);
    void OnInputThrow(const Notification& note);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listeners(bool add);

    std::shared_ptr<AIAgent> strategy_;
    GameMind* mind_;
    FastTable* table_;
    int bid_ = 0;
};
