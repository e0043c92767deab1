// HandCaption: the one line of text just above the human's hand. The first time in a game that
// the human is to play it says how to play a card, until the human has played one; and when a
// locked card is touched it says for a moment why (the suit that must be followed, or that it
// is not the human's turn), then gives the line back to the hint if that is still due. The
// input calls AnswerLockedCard; the turn and the suit to follow come from the bus. Captions are
// set in logical order and shaped on the first frame.
#pragma once

#include <array>
#include <string>

#include "core/CardSigns.h"
#include "core/Notification.h"
#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

class HandCaption : public Behaviour<HandCaption> {
public:
    bool hintShown() const { return hintDue_ && !answering_; }
    bool answerShown() const { return answering_; }
    /// What the line shows now, in display order; empty when it is hidden.
    const std::string& shownText() const { return shown_; }

    /// A locked card was touched: the reason stands in the line for `answerTime` seconds.
    void AnswerLockedCard();

    void OnPlayerInput(const Notification& note);
    void OnPlayerDone(const Notification& note);

    // ---- scene settings
    GameObject* panel = nullptr;        ///< holds the backing and the text; hidden with the line
    TextMesh* text = nullptr;
    SpriteRenderer* backing = nullptr;  ///< picture 0 behind the hint, 1 behind an answer
    std::string hint;                   ///< how to play a card
    std::string mustFollow;             ///< followed by the suit's name
    std::array<std::string, 4> suitNames;  ///< CardSigns order
    std::string notYourTurn;
    float answerTime = 1.5f;            ///< seconds
    float hintWidth = 0, answerWidth = 0, height = 0;  ///< the backing, world units (the builder sizes it)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Listeners(bool add);
    void Show(const std::string& line, float width, int backingIndex);
    void Refresh();
    Body EndAnswer();

    std::string shapedHint_;
    std::array<std::string, 4> shapedFollow_;
    std::string shapedNotYourTurn_;
    std::string answer_;
    std::string shown_;
    CardSigns follow_ = CardSigns::NoSign;
    bool toPlay_ = false;
    bool hintGiven_ = false;
    bool hintDue_ = false;
    bool answering_ = false;
    bool listening_ = false;
};
