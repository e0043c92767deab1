/*
 * Waits out a short pause each time the human is asked for a card, then plays the card if it is
 * the only playable one. Each request and each finished play raises turn_, and a wait acts only if
 * the number it was started with still stands.
 */
#include "ForcedCardPlay.h"

#include "CardPick.h"
#include "core/NotificationCenter.h"
#include "core/Routine.h"

void ForcedCardPlay::Listeners(bool add) {
    if (listening_ == add) return;
    listening_ = add;
    NotificationCenter::Listen<&ForcedCardPlay::OnInputThrow>(this, NotificationType::OnInputThrow, add);
    NotificationCenter::Listen<&ForcedCardPlay::OnPlayerDone>(this, NotificationType::OnPlayerDone, add);
}

void ForcedCardPlay::OnEnable() { Listeners(true); }
void ForcedCardPlay::OnDisable() { Listeners(false); }

void ForcedCardPlay::OnInputThrow(const Notification&) {
    // Raised even with the setting off, so a wait left from an earlier request lapses.
    ++turn_;
    if (!enabled || !enabled()) return;
    StartBody(PlayAfterPause(turn_));
}

void ForcedCardPlay::OnPlayerDone(const Notification&) { ++turn_; }

GameObject* ForcedCardPlay::OnlyPlayableCard() const {
    GameObject* only = nullptr;
    for (GameObject* slot : handSlots) {
        GameObject* card = slot ? slot->firstChild() : nullptr;
        const CardPick* pick = card ? card->GetComponent<CardPick>() : nullptr;
        if (!pick || !pick->playable() || pick->beingThrown()) continue;
        if (only) return nullptr;
        only = card;
    }
    return only;
}

Body ForcedCardPlay::PlayAfterPause(unsigned turn) {
    // The cards learn whether they may be played from the same request: look once they have.
    co_yield WaitForSeconds{kPause};
    // The game's pause holds the card as it holds every other wait.
    while (Routine::allRotPaused) {
        Routine::PollWhilePaused();
        co_yield {};
    }
    // A wait started as turn 5 finds 6 here if the player has played meanwhile, and ends.
    if (turn != turn_ || !enabled || !enabled()) co_return;
    if (GameObject* card = OnlyPlayableCard())
        if (CardPick* pick = card->GetComponent<CardPick>()) pick->Play();
}
