// ForcedCardPlay: the player's setting "play a forced card by itself". When the human is asked for
// a card and exactly one card of the hand may be played, it is played after a short pause (kPause
// seconds of game time; a pause holds it) by the same command a tap or a drag ends
// in (CardPick::Play), so the table and the notifications are those of a card the player played.
// A card the player plays first, or takes up to drag, ends the wait; with two playable cards or
// more, or the setting off, nothing happens. The game scene's builder gives it the hand's slots
// and the setting.
#pragma once

#include <functional>
#include <vector>

#include "core/Notification.h"
#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

class ForcedCardPlay : public Behaviour<ForcedCardPlay> {
public:
    /// The pause before the forced card is played, seconds of game time.
    static constexpr float kPause = 0.6f;

    /// The human's 13 hand slots (a card lies under its slot while in the hand).
    std::vector<GameObject*> handSlots;
    /// The setting, read when the pause ends; unset means off.
    std::function<bool()> enabled;

    void OnInputThrow(const Notification& note);
    void OnPlayerDone(const Notification& note);

    /// The one card of the hand that may be played now, or null (none, or two or more).
    GameObject* OnlyPlayableCard() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listeners(bool add);
    Body PlayAfterPause(unsigned turn);

    unsigned turn_ = 0;  ///< counts the human's turns; a wait for an earlier turn does nothing
    bool listening_ = false;
};
