/*
 * Wraps a strategy object so that its answers fit what seat 0 may do: a bid is moved to a button
 * that is shown, and a card that may not be played is replaced by the first playable one. Dealt
 * comes first in a round, then Bid, and Trump if the seat is asked for it, then Card for each
 * throw. Recorded takes the place of Bid or Trump when a decision is played back.
 */
#include "HumanStrategy.h"

#include "flow/GameMind.h"
#include "platform/Debug.h"

int HumanStrategy::ButtonFor(int answer, int highestBid, bool canPass) {
    auto shown = [&](int bid) {
        if (bid == 0) return canPass;
        if (bid == 13) return true;
        return bid >= 7 && bid <= 11 && bid > highestBid;
    };
    if (shown(answer)) return answer;
    // With 9 as the highest bid, an answer of 8 becomes 10; with 11, the loop passes over 12,
    // which has no button, and gives 13.
    for (int bid = 7; bid <= 13; ++bid)
        if (bid != 12 && shown(bid)) return bid;
    return 13;
}

void HumanStrategy::Dealt() {
    IParticipant& seat = *mind_->Participant(0);
    strategy_->Rest();
    strategy_->CalculateHCP(seat.Hand(), seat.Hearts(), seat.Spades(), seat.Diamonds(), seat.Clubs());
}

int HumanStrategy::Bid(int highestBid, bool canPass) {
    strategy_->SetPlayers(mind_->Participant(0), mind_->Participant(2), mind_->Participant(1), mind_->Participant(3));
    return ButtonFor(strategy_->MakeBid(highestBid, canPass), highestBid, canPass);
}

CardSigns HumanStrategy::Trump() { return strategy_->PickTarneeb(); }

std::string HumanStrategy::Card() {
    // The referee counts the set's cards as they come; the leader, `onTable` seats before the
    // human's (seat 0), holds the suit led.
    const int onTable = mind_->NumOfThrownCards();
    // With three cards on the table the leader is seat 1, with one it is seat 3.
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
    return card;
}

void HumanStrategy::Recorded(const RoundDecision& decision) {
    switch (decision.kind) {
        case RoundDecision::Kind::Bid:
            // The same seat order as in Bid: own seat, seat 2, then 1 and 3.
            strategy_->SetPlayers(mind_->Participant(0), mind_->Participant(2), mind_->Participant(1),
                                  mind_->Participant(3));
            break;
        case RoundDecision::Kind::Trump: strategy_->isDeclarer = true; break;
        case RoundDecision::Kind::Card: break;
    }
}
