/*
 * Answers the requests put to the human seat at once: the bid and trump handlers fire their answer
 * with a wait of 0, and the card handler puts the card on the fast table. Each looks first for a
 * recorded decision due for seat 0 and asks the strategy when there is none. The deal has to
 * arrive before the first request, since that is when the strategy evaluates its hand.
 */
#include "HumanSeatDriver.h"

#include "FastTable.h"
#include "core/InputBidNotification.h"
#include "core/NotificationCenter.h"
#include "core/TarneebNotification.h"
#include "core/WaitAndFireMsg.h"
#include "flow/RecordPlayback.h"

void HumanSeatDriver::Listeners(bool add) {
    NotificationCenter::Listen<&HumanSeatDriver::OnCardsDistributed>(this, NotificationType::OnDistributeCards, add);
    NotificationCenter::Listen<&HumanSeatDriver::OnInputBid>(this, NotificationType::OnInputBid, add);
    NotificationCenter::Listen<&HumanSeatDriver::OnInputTarneed>(this, NotificationType::OnInputPickTarneeb, add);
    NotificationCenter::Listen<&HumanSeatDriver::OnInputThrow>(this, NotificationType::OnInputThrow, add);
}

void HumanSeatDriver::OnEnable() { Listeners(true); }
void HumanSeatDriver::OnDisable() { Listeners(false); }

void HumanSeatDriver::OnCardsDistributed(const Notification&) { human_.Dealt(); }

void HumanSeatDriver::OnInputBid(const Notification& note) {
    const auto& request = note.as<InputBidNotification>();
    if (const RoundDecision* recorded = RecordPlayback::Due(0, RoundDecision::Kind::Bid)) {
        human_.Recorded(*recorded);
        // Kept in bid_ as a live bid is, because the trump answer carries it too; without this a
        // replayed bid would leave an older value there.
        bid_ = recorded->bid;
    } else {
        bid_ = human_.Bid(request.highestBid, request.canPass);
    }
    FireAfter(MakeNote(NotificationType::OnPlayerBid, bid_), 0);
}

void HumanSeatDriver::OnInputTarneed(const Notification&) {
    CardSigns trump = CardSigns::NoSign;
    if (const RoundDecision* recorded = RecordPlayback::Due(0, RoundDecision::Kind::Trump)) {
        human_.Recorded(*recorded);
        trump = recorded->trump;
    } else {
        trump = human_.Trump();
    }
    FireAfter(MakeNote<TarneebNotification>(NotificationType::OnTarneebPicked, trump, bid_, 0), 0);
}

void HumanSeatDriver::OnInputThrow(const Notification&) {
    if (const RoundDecision* recorded = RecordPlayback::Due(0, RoundDecision::Kind::Card)) {
        // A recorded card goes straight to the table: HumanStrategy::Recorded has nothing to
        // change for a card.
        table_->Throw(recorded->card);
        return;
    }
    table_->Throw(human_.Card());
}
