// HumanPlayback: the human's recorded decisions played at the table while a resumed game's record
// is played back. When the human's seat is asked (the bid buttons, the suit buttons, a card) and
// the record holds the human's answer, it gives that answer from the next frame on by the same
// commands the player's taps and keys end in: the bid or suit button's operation of the input
// (InputHandler), or the card's CardPick::Play. So the table shows exactly what it shows when
// the player plays: the bid on the human's seat, the trump beside the human's avatar, the card
// flying from the hand onto its spot and the hand closing up. It decides nothing: without a
// recorded answer the human plays as ever. The game scene's builder wires it to the playback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Notification.h"
#include "core/RoundRecord.h"
#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

class InputHandler;

class HumanPlayback : public Behaviour<HumanPlayback> {
public:
    /// How many frames an answer may wait for its button or card before the playback gives up.
    static constexpr int kPatience = 600;

    /// The human's recorded decision of that kind due now, or null (the human plays live).
    std::function<const RoundDecision*(RoundDecision::Kind)> recorded;
    /// Ends the playback with the reason, when a recorded answer cannot be given at the table.
    std::function<void(const std::string& why)> giveUp;
    /// Whose button operations it presses.
    InputHandler* input = nullptr;
    /// The human's 13 hand slots (a card lies under its slot while in the hand).
    std::vector<GameObject*> handSlots;

    void OnInputBid(const Notification& note);
    void OnInputTarneed(const Notification& note);
    void OnInputThrow(const Notification& note);

    /// The button operation that gives a recorded bid or trump ("Bid9", "BidPass",
    /// "SpadesButton"); empty for a bid that has no button (12).
    static std::string OperationFor(const RoundDecision& decision);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listeners(bool add);
    void Take(RoundDecision::Kind kind);
    Body Answer(RoundDecision decision);
    /// Gives the answer now when the table lets it; false to try again in the next frame.
    bool TryAnswer(const RoundDecision& decision);

    bool listening_ = false;
};
