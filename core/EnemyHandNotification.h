// EnemyHandNotification: a computer seat's current sorted hand (OnDistributeEnemyCards).
#pragma once

#include "Cards.h"
#include "Notification.h"

class EnemyHandNotification : public Notification {
public:
    EnemyHandNotification(NotificationType type, CardList enemyHand, int enemyNumber)
        : Notification(type), enemyHand(std::move(enemyHand)), enemyNumber(enemyNumber) {}

    const CardList enemyHand;
    const int enemyNumber;  ///< seat 1 to 3
};
