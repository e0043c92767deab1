// EnemyPlayNotification: the card a computer seat chose, for the table to throw (OnEnemyPlay).
#pragma once

#include <string>
#include <string_view>

#include "Notification.h"

class EnemyPlayNotification : public Notification {
public:
    /// The card is copied straight into the record: a card string is short, and a view of it
    /// spares the two moves of a string handed down by value.
    EnemyPlayNotification(NotificationType type, std::string_view enemyCard, int enemyNumber)
        : Notification(type), enemyCard(enemyCard), enemyNumber(enemyNumber) {}

    const std::string enemyCard;
    const int enemyNumber;  ///< seat 1 to 3
};
