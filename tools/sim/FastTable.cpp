#include "FastTable.h"

#include "core/EnemyHandNotification.h"
#include "core/EnemyPlayNotification.h"
#include "core/NotificationCenter.h"
#include "core/StatsCenter.h"
#include "core/WaitAndFireMsg.h"
#include "platform/GameObject.h"

void FastTable::Listeners(bool add) {
    NotificationCenter::Listen<&FastTable::OnCardsDistributed>(this, NotificationType::OnDistributeCards, add);
    // The computer hands matter only when every seat is a computer seat; otherwise the table does
    // not listen, so the seats need not build their hands' records after every card.
    if (everySeatComputer || !add)
        NotificationCenter::Listen<&FastTable::OnEnemyCardsDistributed>(this, NotificationType::OnDistributeEnemyCards,
                                                                       add);
    NotificationCenter::Listen<&FastTable::OnSceneShowBid>(this, NotificationType::OnSceneShowBid, add);
    NotificationCenter::Listen<&FastTable::OnPickingTarneebPhase>(this, NotificationType::OnPhasePickingTarneeb, add);
    NotificationCenter::Listen<&FastTable::OnPlayingPhase>(this, NotificationType::OnPhaseBeginRound, add);
    NotificationCenter::Listen<&FastTable::OnEnemyPlay>(this, NotificationType::OnEnemyPlay, add);
    NotificationCenter::Listen<&FastTable::OnSetDone>(this, NotificationType::OnSetDone, add);
    NotificationCenter::Listen<&FastTable::OnRoundDone>(this, NotificationType::OnRoundDone, add);
}

void FastTable::OnEnable() { Listeners(true); }
void FastTable::OnDisable() { Listeners(false); }

void FastTable::Throw(const std::string& card) {
    // A set puts four cards on the table: their objects are made once and named by each set's
    // cards, so a set makes and destroys no scene objects. A slot is named anew only after the
    // set's end, when its OnCardThrow has long been delivered.
    if (onTable_ == slots_.size()) slots_.emplace_back(&GameObject::Create(card));
    GameObject* object = slots_[onTable_++].get();
    object->SetName(card);
    FireAfter(MakeNote(NotificationType::OnCardThrow, Handle<GameObject>(object)), 0);
}

void FastTable::OnCardsDistributed(const Notification&) {
    FireAfter(MakeNote(NotificationType::OnSceneDistAnimDone), 0);
}

void FastTable::OnEnemyCardsDistributed(const Notification& note) {
    // A computer seat announces its hand when dealt (13 cards) and after every card it plays.
    if (!everySeatComputer || note.as<EnemyHandNotification>().enemyHand.size() != 13) return;
    if (++computerHandsDealt_ < 4) return;
    computerHandsDealt_ = 0;
    FireAfter(MakeNote(NotificationType::OnSceneDistAnimDone), 0);
}

void FastTable::OnSceneShowBid(const Notification&) { FireAfter(MakeNote(NotificationType::OnBid), 0); }

void FastTable::OnPickingTarneebPhase(const Notification&) {
    FireAfter(MakeNote(NotificationType::OnStartPickingTarneeb), 0);
}

void FastTable::OnPlayingPhase(const Notification&) { FireAfter(MakeNote(NotificationType::OnStartPlaying), 0); }

void FastTable::OnEnemyPlay(const Notification& note) { Throw(note.as<EnemyPlayNotification>().enemyCard); }

void FastTable::OnSetDone(const Notification&) {
    onTable_ = 0;
    FireAfter(MakeNote(NotificationType::OnStartPlaying), 0);
}

void FastTable::OnRoundDone(const Notification&) {
    if (StatsCenter::gameOver) {
        finished_ = true;
        return;
    }
    if (mayStartRound && !mayStartRound()) {
        outOfDeals_ = true;
        finished_ = true;
        return;
    }
    FireAfter(MakeNote(NotificationType::OnStartNewRound), 0);
}
