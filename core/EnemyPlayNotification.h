// EnemyPlayNotification: the card a computer seat chose, for the table to throw (OnEnemyPlay).
#pragma once

#include <string>

#include "Notification.h"

class EnemyPlayNotification : public Notification {
public:
    EnemyPlayNotification(NotificationType type, std::string enemyCard, int enemyNumber)
        : Notification(type), enemyCard(std::move(enemyCard)), enemyNumber(enemyNumber) {}

    const std::string enemyCard;
    const int enemyNumber;  ///< seat 1 to 3
};
