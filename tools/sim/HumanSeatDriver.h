// HumanSeatDriver: plays the human seat (seat 0) at the fast table: it answers the human seat's
// requests as the input side would, with OnPlayerBid for a bid button, OnTarneebPicked for a
// suit button and a card put on the table for a throw, each decided by a HumanStrategy; while a
// resumed game's record is played back (RecordPlayback), the human's recorded decisions instead.
#pragma once

#include "HumanStrategy.h"
#include "core/Notification.h"
#include "platform/Component.h"

class FastTable;

class HumanSeatDriver : public Behaviour<HumanSeatDriver> {
public:
    HumanSeatDriver(HumanStrategy human, FastTable* table) : human_(std::move(human)), table_(table) {}

    void OnCardsDistributed(const Notification& note);
    void OnInputBid(const Notification& note);
    void OnInputTarneed(const Notification& note);
    void OnInputThrow(const Notification& note);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listeners(bool add);

    HumanStrategy human_;
    FastTable* table_;
    int bid_ = 0;
};
