// LastSetView: the "last set" control of the table and the view it opens. From the first closed
// set of a round to the round's end the control is on the table; pressing it shows the last
// closed set above everything on the table: its four cards, each at the side of the seat that
// played it, the winner's card framed in gold. The view stays for as long as the control is held,
// or, after a quick tap, until the next tap anywhere. It shows pictures of the cards, not the
// cards: the game's cards, its state and its pacing are never touched. The component sits on the
// control's object; the director tells it each closed set and the round's start and end.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

class LastSetView : public Behaviour<LastSetView> {
public:
    /// A set was closed: `cardTemplates` are the templates of the cards seats 0 to 3 played
    /// (null where a seat's card was not found), `winner` the seat that took it. Puts the control
    /// on the table; a view on show shows the new set.
    void Remember(const std::array<const GameObject*, 4>& cardTemplates, int winner);
    /// The round starts or ends: the view closes and the control leaves the table.
    void Forget();
    void Show();
    void Hide();

    bool shown() const { return panel && panel->activeSelf(); }
    /// The control is on the table.
    bool available() const { return gameObject().activeSelf(); }
    /// The card strings of the last closed set, seats 0 to 3, and its winner (-1: none yet).
    const std::array<std::string, 4>& cards() const { return cards_; }
    int winner() const { return winner_; }

    /// The view: a panel drawn above the table, hidden until the control is pressed.
    GameObject* panel = nullptr;
    /// The picture of each seat's card in the panel, seats 0 to 3.
    std::array<SpriteRenderer*, 4> cardPictures{};
    /// The gold frame, put on the winner's picture.
    GameObject* winnerFrame = nullptr;
    /// A press held at least this long (game-clock seconds) closes the view when let go; a
    /// shorter tap leaves it open until the next tap.
    float holdTime = 0.35f;

protected:
    void Update() override;

private:
    /// Whether the nearest thing under the screen point is the control (or a part of it).
    bool UnderPointer(float screenX, float screenY) const;
    void PointerDown(float x, float y);
    void PointerUp();

    std::array<std::string, 4> cards_;
    int winner_ = -1;
    bool holding_ = false;
    double downAt_ = 0;
};
