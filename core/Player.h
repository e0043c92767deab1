// Player: the human's seat (seat 0). It decides nothing itself: each request of the game flow
// becomes a notification for the input side (bid buttons, suit buttons, playable cards), and
// the human's bid comes back as OnPlayerBid. GameMind creates it with every game.
#pragma once

#include "Notification.h"
#include "Seat.h"

class Player : public Seat {
public:
    /// Registers OnPlayerBid on the bus; RemoveAllListners takes it off again.
    explicit Player(int player);

    /// Sorts the 13 cards and posts OnDistributeCards with them, now.
    void SetHand(const CardList& playerHand) override;
    /// Posts OnInputBid, now; the answer comes as OnPlayerBid.
    void Bid(int highestBid, bool canPass) override;
    /// Posts OnInputPickTarneeb, now; the answer comes as OnTarneebPicked from the input.
    void PickTarneeb() override;
    /// Posts OnInputThrow with the suit the human must follow (NoSign: any card), now.
    void Play(CardSigns currentPlayingSign, int numberOfthrownCards) override;
    void RemoveAllListners() override;

    /// The human's bid: stored as the current bid before OnBid is posted with it.
    void OnPlayerBid(const Notification& note);
};
