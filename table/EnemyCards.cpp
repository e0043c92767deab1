/*
 * Moves a computer seat's pile into its fan when OnDistributeCards is posted, one card per wait,
 * in a Routine that the game's pause can hold.
 */
#include "EnemyCards.h"
#include "TablePace.h"

#include "core/NotificationCenter.h"
#include "core/Routine.h"

void EnemyCards::OnEnable() {
    NotificationCenter::defaultCenter().addListener(OnNotificationDelegate::of<&EnemyCards::OnCardsDistributed>(this),
                                                    NotificationType::OnDistributeCards);
}

void EnemyCards::OnDestroy() {
    NotificationCenter::defaultCenter().removeListener(
        OnNotificationDelegate::of<&EnemyCards::OnCardsDistributed>(this), NotificationType::OnDistributeCards);
}

void EnemyCards::OnCardsDistributed(const Notification&) { Routine::make(DistCards())->Start(); }

Body EnemyCards::DistCards() {
    // Counted once, because each move takes a child off the pile: 14 cards and at least 13 slots
    // give 13 moves and one card left.
    const int n = static_cast<int>(firstPosition->childCount());
    for (int i = 0; i + 1 < n && i < static_cast<int>(cardPositions.size()); ++i) {
        co_yield WaitForSeconds{TablePace::current.Flight(0.1f)};
        GameObject* card = firstPosition->firstChild();
        if (!card) co_return;
        card->SetParent(cardPositions[static_cast<std::size_t>(i)], true);
        card->SetLocalPosition({});
        card->SetLocalRotation(Quaternion::identity());
    }
}
