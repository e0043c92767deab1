// InputHandler: the human's hands in the game scene. It shows the bid buttons when the human is
// to bid and the suit buttons when the human is to name the trump, and plays cards by one rule:
// a tap on a playable card raises it, a second tap on the raised card plays it, and a card
// dragged past the throw line and let go of is played (the card decides, CardPick::Throw); a
// tap elsewhere lowers the raised card. The pointer finds the front-most card under it; a
// locked one plays nothing, it shakes and the caption says why. Its buttons' operations are
// bound by name: Bid7 ... Bid13, BidPass, HeartsButton ... ClubsButton, Exit and Restart.
//
// The keyboard plays by the same paths as the pointer and the buttons: the left and right arrows
// move the highlight (the raised card) over the playable cards, Up raises the first, Down lowers
// it, and Enter or Space plays it (with none raised, raises the first); the digits bid
// (7, 8, 9, 0 for 10, 1 for 11, 3 for 13; there is no bid of 12 to press) and P passes, each only
// while its button is on show; H D S C name the trump while the suit buttons are on show; Enter or
// Space presses the main button of the banner on show (continue, or a new game after the game's
// end); L opens and closes the last set; I or ? asks for a hint; Z (also with Ctrl) or Backspace
// takes the human's last card back while undo is offered. The back key stays the
// director's and the menus'. While a banner is on show only its button's keys count, and while a
// screen over the table has the keys (keysTaken) none does.
#pragma once

#include <functional>

#include <functional>
#include <vector>


#include "core/CardSigns.h"
#include "core/Notification.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Ray.h"

class HandCaption;
class LastSetView;
class SceneManager;
class ThrowLine;

class InputHandler : public Behaviour<InputHandler> {
public:
    void OnInputBid(const Notification& note);
    void OnInputTarneed(const Notification& note);
    void OnInputThrow(const Notification& note);

    /// The card being dragged, or null.
    GameObject* heldCard() const { return heldCard_.get(); }
    /// The card a tap raised, or null.
    GameObject* raisedCard() const { return raisedCard_.get(); }
    int bid() const { return bid_; }

    // ---- scene settings
    Camera* inputCamera = nullptr;  ///< the camera that shows the human's cards
    GameObject* throwPoint = nullptr;
    GameObject* bidButtons = nullptr;
    GameObject* bidButton7 = nullptr;
    GameObject* bidButton8 = nullptr;
    GameObject* bidButton9 = nullptr;
    GameObject* bidButton10 = nullptr;
    GameObject* bidButton11 = nullptr;
    GameObject* bidButton13 = nullptr;
    GameObject* bidButtonPass = nullptr;
    GameObject* backgroundDim = nullptr;
    GameObject* TarneebButtons = nullptr;
    LayerMask layerMask;
    float scaleSpeed = 10;
    std::vector<GameObject*> handSlots;  ///< the human's slots, whose cards the arrows walk
    SceneManager* director = nullptr;    ///< whose banners Enter and Space answer
    LastSetView* lastSet = nullptr;      ///< opened and closed by L
    std::function<void()> hint;          ///< what I and ? call during the human's turn (none: nothing)
    std::function<void()> undo;          ///< what Z and Backspace call (none: nothing)
    /// While it answers true a screen over the table (the round's review) has the keys: none counts
    /// here. Unset: the keys are always the table's.
    std::function<bool()> keysTaken;
    ThrowLine* throwLine = nullptr;      ///< told every frame whether a card is held
    HandCaption* handCaption = nullptr;  ///< answers a touch on a locked card
    float heldLift = 20;   ///< a held card is drawn this far in front of the hand, world units
    float tapSlop = 30;    ///< a press that moves no farther than this (world units: a finger's wobble on a phone) is a tap
    float tapTime = 0.5f;  ///< and it lasts no longer than this, seconds
    /// The player's setting "one tap plays a card", read at each tap: on, a tap on a playable card
    /// plays it at once (a drag still plays as ever); unset or off, a tap raises it first.
    std::function<bool()> oneTapPlays;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listeners(bool add);
    void PlayerBid(int bid);
    void PickTarneeb(CardSigns sign);
    void Show(GameObject* button);
    static Body ScaleUp(Handle<GameObject> go, Vector3 size, float speed);
    /// A press landed on `card` (the front-most card under the pointer), or on no card.
    void Press(GameObject* card, bool pointerWentDown);
    /// The pointer came up: a drag ends in a throw or a slide home, a tap raises or plays.
    void Release();
    void LowerRaised();
    /// One key of this frame (InputState::keysPressed).
    void Key(int key);
    /// Moves the highlight to the next playable card to the right (+1) or left (-1) on screen;
    /// with none raised, to the first (or last) one.
    void MoveHighlight(int direction);
    /// The playable cards of the hand, left to right on screen.
    std::vector<GameObject*> PlayableCards() const;
    /// The bid button for a digit key, or null.
    GameObject* BidButtonOfKey(int key) const;
    /// The pointer's point on the table's plane (the ray at the distance the hand lies).
    Vector3 PointerOnTable() const { return ray_.GetPoint(300); }

    Ray ray_;
    RaycastHit hit_;
    Handle<GameObject> heldCard_;
    int bid_ = 0;
    Handle<GameObject> pressed_;   ///< the playable card under a press, not yet dragged
    bool pressIsTap_ = false;      ///< the pointer went down on it (a retried pick is no tap)
    Vector3 pressPoint_;           ///< where the press began, on the table's plane
    double pressTime_ = 0;
    Vector3 grip_;                 ///< the held card's offset from the pointer
    Handle<GameObject> raisedCard_;
    Handle<GameObject> refused_;   ///< the locked card that already answered this press
};
