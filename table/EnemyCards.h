// EnemyCards: a computer seat's face-down fan. When the human's hand is dealt it lays the pile's
// cards into the fan's slots, one every 0.1 s, leaving one card on the pile. The fan cards carry
// no card identity; nothing takes them away when the seat plays.
#pragma once

#include <vector>

#include "core/Notification.h"
#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

class EnemyCards : public Behaviour<EnemyCards> {
public:
    void OnCardsDistributed(const Notification& note);

    GameObject* firstPosition = nullptr;       ///< holds the pile as its children
    std::vector<GameObject*> cardPositions;    ///< the fan's slots

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Body DistCards();
};
