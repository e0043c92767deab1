// TarneebNotification: the trump suit named by the bid winner, with the winning bid and the
// seat (OnTarneebPicked). Note the constructor's order: sign, bid, seat.
#pragma once

#include "CardSigns.h"
#include "Notification.h"

class TarneebNotification : public Notification {
public:
    TarneebNotification(NotificationType type, CardSigns sign, int bid, int playerNumber)
        : Notification(type), bid(bid), playerNumber(playerNumber), sign(sign) {}

    const int bid;
    const int playerNumber;  ///< seat 0 to 3
    const CardSigns sign;    ///< the trump suit
};
