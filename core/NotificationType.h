// NotificationType: the 24 kinds of event on the bus. The values index the bus's table
// directly, so the numbers are fixed.
#pragma once

#include <cstdint>

enum class NotificationType : std::int32_t {
    OnChangeCurrentPlayer = 0,
    OnStartNewRound = 1,
    OnDistributeCards = 2,
    OnDistributeEnemyCards = 3,
    OnSceneDistAnimDone = 4,
    OnPhaseBidding = 5,
    OnStartBidding = 6,
    OnSceneShowBid = 7,
    OnBid = 8,
    OnPhasePickingTarneeb = 9,
    OnStartPickingTarneeb = 10,
    OnTarneebPicked = 11,
    OnPhaseBeginRound = 12,
    OnStartPlaying = 13,
    OnCardThrow = 14,
    OnSetDone = 15,
    OnRoundDone = 16,
    OnEnemyPlay = 17,
    OnInputBid = 18,
    OnPlayerBid = 19,
    OnInputThrow = 20,
    OnPlayerDone = 21,
    OnInputPickTarneeb = 22,
    OnGamePause = 23,
    TotalNotifications = 24,  ///< the number of kinds; never posted or listened to
};

/// The kind's name as written above ("OnBid"), or "kind <n>" outside 0 to 23.
const char* NotificationTypeName(NotificationType type);
