/*
 * Turns the game flow's requests to the human seat into notifications and passes the human's bid
 * back to the flow. Posts are synchronous, so whatever a listener may read from the seat has to be
 * up to date before the post is made.
 */
#include "Player.h"

#include "HandNotification.h"
#include "InputBidNotification.h"
#include "NotificationCenter.h"

namespace {
OnNotificationDelegate bidListener(Player* p) { return OnNotificationDelegate::of<&Player::OnPlayerBid>(p); }
}  // namespace

Player::Player(int player) : Seat(player) {
    NotificationCenter::defaultCenter().addListener(bidListener(this), NotificationType::OnPlayerBid);
}

void Player::OnPlayerBid(const Notification& note) {
    // A payload that is not a number reads as 0, which is a pass.
    currentBid = note.intInfo();
    NotificationCenter::defaultCenter().postNotification(MakeNote(NotificationType::OnBid, currentBid));
}

void Player::SetHand(const CardList& playerHand) {
    // The cards are taken first because the notification is built from the seat's own hand and
    // carries its own copy.
    TakeCards(playerHand);
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<HandNotification>(NotificationType::OnDistributeCards, hand));
}

void Player::Bid(int highestBid, bool canPass) {
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<InputBidNotification>(NotificationType::OnInputBid, highestBid, canPass));
}

void Player::PickTarneeb() {
    NotificationCenter::defaultCenter().postNotification(NotificationType::OnInputPickTarneeb);
}

void Player::Play(CardSigns currentPlayingSign, int /*numberOfthrownCards*/) {
    CardSigns follow = CardSigns::NoSign;
    const CardList* suit = nullptr;
    switch (currentPlayingSign) {
        case CardSigns::Hearts: suit = &hearts; break;
        case CardSigns::Diamonds: suit = &diamonds; break;
        case CardSigns::Spades: suit = &spades; break;
        case CardSigns::Clubs: suit = &clubs; break;
        default: break;
    }
    // The suit is binding only while the seat holds a card of it: with hearts led and no hearts
    // left, NoSign is posted and any card may be played.
    if (suit && !suit->empty()) follow = currentPlayingSign;
    NotificationCenter::defaultCenter().postNotification(MakeNote(NotificationType::OnInputThrow, follow));
}

void Player::RemoveAllListners() {
    // The bus holds a bare pointer to this seat, so the listener must come off before the seat is
    // destroyed.
    NotificationCenter::defaultCenter().removeListener(bidListener(this), NotificationType::OnPlayerBid);
}
