// EnemyBidNotification: a computer seat's bid, posted for the table to show (OnSceneShowBid).
#pragma once

#include "Notification.h"

class EnemyBidNotification : public Notification {
public:
    EnemyBidNotification(NotificationType type, int enemyBid, int enemyNumber)
        : Notification(type), enemyBid(enemyBid), enemyNumber(enemyNumber) {}

    const int enemyBid;     ///< the bid; 0 is a pass
    const int enemyNumber;  ///< seat 1 to 3
};
