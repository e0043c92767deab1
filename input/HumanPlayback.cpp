/*
 * Answers the table's requests for a bid, a trump or a card with the recorded decision, when there
 * is one. Each request notification goes through Take, which looks the decision up and starts
 * Answer as a body; Answer then calls TryAnswer once a frame until it takes or patience runs out.
 * With no recorded decision nothing starts and the request is left to the live player.
 */
#include "HumanPlayback.h"

#include "InputHandler.h"
#include "core/NotificationCenter.h"
#include "table/CardPick.h"

void HumanPlayback::Listeners(bool add) {
    // Repeated calls with the same value change nothing, so each handler is registered at most
    // once and one request starts one answer.
    if (listening_ == add) return;
    listening_ = add;
    NotificationCenter::Listen<&HumanPlayback::OnInputBid>(this, NotificationType::OnInputBid, add);
    NotificationCenter::Listen<&HumanPlayback::OnInputTarneed>(this, NotificationType::OnInputPickTarneeb, add);
    NotificationCenter::Listen<&HumanPlayback::OnInputThrow>(this, NotificationType::OnInputThrow, add);
}

void HumanPlayback::OnEnable() { Listeners(true); }
void HumanPlayback::OnDisable() { Listeners(false); }

void HumanPlayback::OnInputBid(const Notification&) { Take(RoundDecision::Kind::Bid); }
void HumanPlayback::OnInputTarneed(const Notification&) { Take(RoundDecision::Kind::Trump); }
void HumanPlayback::OnInputThrow(const Notification&) { Take(RoundDecision::Kind::Card); }

std::string HumanPlayback::OperationFor(const RoundDecision& decision) {
    switch (decision.kind) {
        case RoundDecision::Kind::Bid:
            if (decision.bid == 0) return "BidPass";
            if ((decision.bid >= 7 && decision.bid <= 11) || decision.bid == 13) return "Bid" + std::to_string(decision.bid);
            return {};
        case RoundDecision::Kind::Trump:
            switch (decision.trump) {
                case CardSigns::Hearts: return "HeartsButton";
                case CardSigns::Diamonds: return "DiamondsButton";
                case CardSigns::Spades: return "SpadesButton";
                case CardSigns::Clubs: return "ClubsButton";
                default: return {};
            }
        case RoundDecision::Kind::Card: return {};
    }
    return {};
}

void HumanPlayback::Take(RoundDecision::Kind kind) {
    const RoundDecision* decision = recorded ? recorded(kind) : nullptr;
    // Answer takes the decision by value: its copy lives in the waiting body, so the pointer has
    // to be good only during this call.
    if (decision) StartBody(Answer(*decision));
}

Body HumanPlayback::Answer(RoundDecision decision) {
    // The buttons and the cards learn of the request from the same notification: answer once
    // they have, from the next frame on. Every frame of the wait is work, so a catching-up engine
    // does not skip the table's clock past it.
    for (int frame = 0; frame < kPatience; ++frame) {
        co_yield {};
        if (TryAnswer(decision)) co_return;
    }
    // Reached after 600 failed tries, one a frame.
    if (giveUp) giveUp("the human's recorded answer could not be given at the table");
}

bool HumanPlayback::TryAnswer(const RoundDecision& decision) {
    if (decision.kind == RoundDecision::Kind::Card) {
        for (GameObject* slot : handSlots) {
            GameObject* card = slot ? slot->firstChild() : nullptr;
            if (!card || card->name() != decision.card) continue;
            CardPick* pick = card->GetComponent<CardPick>();
            // A card found but already flying, or one whose Play refuses, gives false and is tried
            // again next frame.
            return pick && !pick->beingThrown() && pick->Play();
        }
        return false;
    }
    const std::string operation = OperationFor(decision);
    if (operation.empty()) {
        if (giveUp) giveUp("the human's recorded bid of " + std::to_string(decision.bid) + " has no button");
        // True ends the wait although nothing was pressed: waiting brings no button, and false
        // would repeat giveUp every frame.
        return true;
    }
    if (!input) return false;
    // Only while its panel is on show, as the keys ask.
    GameObject* panel = decision.kind == RoundDecision::Kind::Bid ? input->bidButtons : input->TarneebButtons;
    // The operations themselves do not look at the panel, so without this test a bid could be
    // posted before its buttons are up.
    if (panel && !panel->activeSelf()) return false;
    return input->InvokeOperation(operation);
}
