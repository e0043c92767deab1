// HandNotification: the human's sorted 13 cards, for the table to deal (OnDistributeCards).
#pragma once

#include "Cards.h"
#include "Notification.h"

class HandNotification : public Notification {
public:
    HandNotification(NotificationType type, CardList hand) : Notification(type), hand(std::move(hand)) {}

    const CardList hand;
};
