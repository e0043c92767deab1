// InputBidNotification: the human's turn to bid, for the bid buttons (OnInputBid).
#pragma once

#include "Notification.h"

class InputBidNotification : public Notification {
public:
    InputBidNotification(NotificationType type, int highestBid, bool canPass)
        : Notification(type), highestBid(highestBid), canPass(canPass) {}

    const int highestBid;  ///< the highest bid so far, 0 if none
    const bool canPass;
};
