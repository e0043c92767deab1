#include "HumanSeatDriver.h"

#include "FastTable.h"
#include "core/GameMind.h"
#include "core/InputBidNotification.h"
#include "core/NotificationCenter.h"
#include "core/TarneebNotification.h"
#include "core/WaitAndFireMsg.h"
#include "platform/Debug.h"

namespace {
template <auto Method>
void Listen(HumanSeatDriver* self, NotificationType type, bool add) {
    auto& bus = NotificationCenter::defaultCenter();
    const auto listener = OnNotificationDelegate::of<Method>(self);
    add ? bus.addListener(listener, type) : bus.removeListener(listener, type);
}
}  // namespace

void HumanSeatDriver::Listeners(bool add) {
    Listen<&HumanSeatDriver::OnCardsDistributed>(this, NotificationType::OnDistributeCards, add);
    Listen<&HumanSeatDriver::OnInputBid>(this, NotificationType::OnInputBid, add);
    Listen<&HumanSeatDriver::OnInputTarneed>(this, NotificationType::OnInputPickTarneeb, add);
    Listen<&HumanSeatDriver::OnInputThrow>(this, NotificationType::OnInputThrow, add);
}

void HumanSeatDriver::OnEnable() { Listeners(true); }
void HumanSeatDriver::OnDisable() { Listeners(false); }

int HumanSeatDriver::ButtonFor(int answer, int highestBid, bool canPass) {
    auto shown = [&](int bid) {
        if (bid == 0) return canPass;
        if (bid == 13) return true;
        return bid >= 7 && bid <= 11 && bid > highestBid;
    };
    if (shown(answer)) return answer;
    for (int bid = 7; bid <= 13; ++bid)
        if (bid != 12 && shown(bid)) return bid;
    return 13;
}

void HumanSeatDriver::OnCardsDistributed(const Notification&) {
    IParticipant& seat = *mind_->Participant(0);
    strategy_->Rest();
    strategy_->CalculateHCP(seat.Hand(), seat.Hearts(), seat.Spades(), seat.Diamonds(), seat.Clubs());
}

void HumanSeatDriver::OnInputBid(const Notification& note) {
    const auto& request = note.as<InputBidNotification>();
    strategy_->SetPlayers(mind_->Participant(0), mind_->Participant(2), mind_->Participant(1), mind_->Participant(3));
    bid_ = ButtonFor(strategy_->MakeBid(request.highestBid, request.canPass), request.highestBid, request.canPass);
    FireAfter(MakeNote(NotificationType::OnPlayerBid, bid_), 0);
}

void HumanSeatDriver::OnInputTarneed(const Notification&) {
    FireAfter(MakeNote<TarneebNotification>(NotificationType::OnTarneebPicked, strategy_->PickTarneeb(), bid_, 0), 0);
}

void HumanSeatDriver::OnInputThrow(const Notification&) {
    int onTable = 0;
    for (int s = 0; s < 4; ++s)
        if (mind_->Participant(s)->CurrentThrownCardSign() != CardSigns::NoSign) ++onTable;
    const CardSigns led =
        onTable == 0 ? CardSigns::NoSign : mind_->Participant((4 - onTable) % 4)->CurrentThrownCardSign();
    const CardList& hand = mind_->Participant(0)->Hand();
    std::string card = strategy_->PickCard(hand, led, onTable);
    if (!Cards::MayPlay(hand, led, card)) {
        const std::string fallback = Cards::FirstPlayable(hand, led);
        Debug::LogError("human seat: the strategy chose \"" + card + "\", which may not be played; playing " +
                        fallback + " instead");
        card = fallback;
    }
    table_->Throw(card);
}
