/*
 * Turns the pointer, touches, keys and on-screen buttons into the human's bid, trump and cards. A
 * request notification opens the bid or suit panel; a button's operation or a key then posts the
 * answer as a notification and the panel is hidden. For cards, Update handles the keys first, then
 * casts a ray under the pointer and gives what it finds to Press; that press either grows into a
 * drag or ends in Release as a tap. The pressed, held and raised cards are remembered between
 * frames, and the keyboard shares the raised card with the pointer, so one can play what the other
 * raised.
 */
#include "InputHandler.h"

#include <algorithm>

#include "core/InputBidNotification.h"
#include "core/NotificationCenter.h"
#include "core/Routine.h"
#include "core/TarneebNotification.h"
#include "platform/Engine.h"
#include "table/CardPick.h"
#include "table/HandCaption.h"
#include "table/LastSetView.h"
#include "table/SceneManager.h"
#include "table/ThrowLine.h"

void InputHandler::Listeners(bool add) {
    auto& bus = NotificationCenter::defaultCenter();
    const auto bid = OnNotificationDelegate::of<&InputHandler::OnInputBid>(this);
    const auto trump = OnNotificationDelegate::of<&InputHandler::OnInputTarneed>(this);
    const auto thr = OnNotificationDelegate::of<&InputHandler::OnInputThrow>(this);
    if (add) {
        bus.addListener(bid, NotificationType::OnInputBid);
        bus.addListener(trump, NotificationType::OnInputPickTarneeb);
        bus.addListener(thr, NotificationType::OnInputThrow);
    } else {
        bus.removeListener(bid, NotificationType::OnInputBid);
        bus.removeListener(trump, NotificationType::OnInputPickTarneeb);
        bus.removeListener(thr, NotificationType::OnInputThrow);
    }
}

void InputHandler::Awake() {
    for (int b : {7, 8, 9, 10, 11, 13})
        RegisterOperation("Bid" + std::to_string(b), [this, b] {
            PlayerBid(b);
            bidButtons->SetActive(false);
        });
    RegisterOperation("BidPass", [this] {
        PlayerBid(0);
        bidButtons->SetActive(false);
    });
    RegisterOperation("HeartsButton", [this] { PickTarneeb(CardSigns::Hearts); });
    RegisterOperation("DiamondsButton", [this] { PickTarneeb(CardSigns::Diamonds); });
    RegisterOperation("SpadesButton", [this] { PickTarneeb(CardSigns::Spades); });
    RegisterOperation("ClubsButton", [this] { PickTarneeb(CardSigns::Clubs); });
    RegisterOperation("Exit", [] { Engine::current().LoadScene("menu"); });
    RegisterOperation("Restart", [] { Engine::current().LoadScene("game"); });
}

void InputHandler::OnEnable() { Listeners(true); }
void InputHandler::OnDestroy() { Listeners(false); }

void InputHandler::PlayerBid(int bid) {
    // Stored before the note goes out, so a listener that asks bid() already gets the new value;
    // PickTarneeb later sends the same number along with the trump. A pass stores 0.
    bid_ = bid;
    backgroundDim->SetActive(false);
    NotificationCenter::defaultCenter().postNotification(MakeNote(NotificationType::OnPlayerBid, bid));
}

void InputHandler::PickTarneeb(CardSigns sign) {
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<TarneebNotification>(NotificationType::OnTarneebPicked, sign, bid_, 0));
    backgroundDim->SetActive(false);
    TarneebButtons->SetActive(false);
}

void InputHandler::Show(GameObject* button) {
    // Starting from zero matters: ScaleUp ends at once on a button that is already full size, so a
    // button shown for a second time would not grow.
    button->SetLocalScale({0, 0, 0});
    button->SetActive(true);
    Routine::make(ScaleUp(button, {1, 1, 1}, scaleSpeed))->Start();
}

void InputHandler::OnInputBid(const Notification& note) {
    const auto& request = note.as<InputBidNotification>();
    bidButtons->SetActive(true);
    // Buttons left over from an earlier request are cleared first, since the lines below only
    // switch buttons on.
    for (GameObject* b : {bidButton7, bidButton8, bidButton9, bidButton10, bidButton11, bidButton13, bidButtonPass})
        b->SetActive(false);
    backgroundDim->SetActive(true);
    const std::pair<int, GameObject*> numbered[] = {
        {7, bidButton7}, {8, bidButton8}, {9, bidButton9}, {10, bidButton10}, {11, bidButton11}};
    // With a highest bid of 8 this shows 9, 10 and 11; 7 and 8 stay hidden. The 13 is shown below
    // whatever the highest bid is.
    for (const auto& [value, button] : numbered)
        if (value > request.highestBid) Show(button);
    if (request.canPass) Show(bidButtonPass);
    Show(bidButton13);
}

void InputHandler::OnInputTarneed(const Notification&) {
    TarneebButtons->SetLocalScale({0, 0, 0});
    TarneebButtons->SetActive(true);
    backgroundDim->SetActive(true);
    Routine::make(ScaleUp(TarneebButtons, {1, 1, 1}, scaleSpeed))->Start();
}

void InputHandler::OnInputThrow(const Notification&) {}

Body InputHandler::ScaleUp(Handle<GameObject> go, Vector3 size, float speed) {
    for (;;) {
        GameObject* g = go.get();
        // The handle turns null when the object is gone, for instance after a scene change, and
        // the growth then ends. Only x is compared, so the scale is expected to be even on all
        // axes.
        if (!g || g->localScale().x >= size.x) co_return;
        // At speed 10 a frame of 0.016 s closes 0.16 of the gap: 0, 0.16, 0.294 and so on. The
        // clamp keeps a long frame from overshooting: 0.2 s would give 2, and becomes 1.
        const float t = std::clamp(static_cast<float>(Time::smoothDeltaTime()) * speed, 0.0f, 1.0f);
        const Vector3 s = g->localScale();
        // The growth closes the gap exponentially; the last step lands on full size.
        Vector3 next = s + (size - s) * t;
        if (size.x - next.x < 0.01f) next = size;
        g->SetLocalScale(next);
        co_yield {};
    }
}

void InputHandler::Update() {
    const InputState& in = Engine::current().input();
    for (int key : in.keysPressed) Key(key);
    // The keys are handled above this line, so they work without a camera too.
    if (!inputCamera) return;
    ray_ = inputCamera->ScreenPointToRay(in.mouseX, in.mouseY);
    const bool touching = !in.touches.empty();
    // A touch takes the place of the mouse position for the whole frame, and only the first finger
    // counts.
    if (touching) ray_ = inputCamera->ScreenPointToRay(in.touches.front().x, in.touches.front().y);
    const bool wentDown = in.mousePressed || (touching && in.touches.front().phase == Touch::Phase::Began);
    const bool released = in.mouseReleased || (touching && in.touches.front().phase == Touch::Phase::Ended);
    // A finger kept down retries the pick every frame, so a card lit under it is found.
    if (!heldCard_ && ((touching && !pressed_) || in.mousePressed)) {
        GameObject* card = nullptr;
        if (Physics::Raycast(ray_, hit_, 1000, layerMask)) {
            // A hit on a blocking object ends the update here, so no press starts and the raised
            // card stays up.
            if (hit_.object->tag() == "block") return;
            card = hit_.object;
        }
        // A pointer that goes down on no card still calls Press, which lowers the raised card. A
        // retried pick that finds nothing does not, so a resting finger leaves the raised card
        // alone.
        if (card || wentDown) Press(card, wentDown);
    }
    if (GameObject* card = pressed_.get(); card && !heldCard_) {
        Vector3 moved = PointerOnTable() - pressPoint_;
        moved.z = 0;
        const CardPick* played = card->GetComponent<CardPick>();
        if (played && played->beingThrown()) {
            // Played while the finger rested on it (by itself, as the only card that may be
            // played, or by a key): it stays on the table's spot, the press is over.
            pressed_ = nullptr;
        } else if (moved.magnitude() > tapSlop) {  // the press becomes a drag
            // A dragged card stops being the raised one; otherwise a later LowerRaised would act
            // on it while it is in the hand.
            if (card == raisedCard_.get()) raisedCard_ = nullptr;
            if (CardPick* pick = card->GetComponent<CardPick>()) pick->TakeUp();
            heldCard_ = card;
            pressed_ = nullptr;
            card->SetParent(nullptr, true);
        }
    }
    GameObject* held = heldCard_.get();
    const CardPick* heldPick = held ? held->GetComponent<CardPick>() : nullptr;
    // In front of every card of the hand, wherever it is dragged over them.
    if (held) held->SetPosition(ray_.GetPoint(300 - heldLift) + grip_);
    if (throwLine) throwLine->SetHeld(held != nullptr, heldPick && heldPick->PastTheLine());
    // Comes after the drag test, so a quick flick that passes the slop in the very frame of its
    // release still counts as a drag and is thrown.
    if (released) Release();
}

void InputHandler::Press(GameObject* card, bool pointerWentDown) {
    CardPick* pick = card ? card->GetComponent<CardPick>() : nullptr;
    const CardPick* raised = raisedCard_ ? raisedCard_->GetComponent<CardPick>() : nullptr;
    // The raised card itself is left up when pressed, because Release needs to find it raised to
    // take the tap as the second one.
    if (!(card && card == raisedCard_.get() && raised && raised->raised())) LowerRaised();  // a press elsewhere
    if (!pick) return;
    // A locked card never becomes the pressed one, so a finger resting on it comes back here every
    // frame; refused_ keeps it to one shake until Release clears it.
    if (!pick->playable()) {
        // A locked card plays nothing and takes nothing: it answers, once a press.
        if (card == refused_.get()) return;
        refused_ = card;
        pick->Shake();
        if (handCaption) handCaption->AnswerLockedCard();
        return;
    }
    pressed_ = card;
    // False when a finger slid onto the card after going down elsewhere: such a press can still be
    // dragged, but letting go does not raise or play it.
    pressIsTap_ = pointerWentDown;
    pressPoint_ = PointerOnTable();
    pressTime_ = Time::time();
    // For a card at x 120 pressed at x 100 the grip is 20, and the drag keeps that distance. The
    // depth is dropped because Update sets it from the lift.
    grip_ = card->position() - pressPoint_;
    grip_.z = 0;
}

void InputHandler::Release() {
    refused_ = nullptr;
    if (GameObject* held = heldCard_.get()) {
        heldCard_ = nullptr;
        // Let go of, a dragged card goes to Throw however long the press lasted; the time limit
        // below is for taps.
        if (CardPick* pick = held->GetComponent<CardPick>()) pick->Throw();
    } else if (GameObject* card = pressed_.get(); card && pressIsTap_ && Time::time() - pressTime_ <= tapTime) {
        CardPick* pick = card->GetComponent<CardPick>();
        if (pick && oneTapPlays && oneTapPlays()) {
            if (card != raisedCard_.get()) LowerRaised();
            // The raised card is forgotten only when Play succeeds, so a refused play leaves it
            // raised and ready for another try.
            if (pick->Play() && card == raisedCard_.get()) raisedCard_ = nullptr;
        } else if (pick && pick->raised() && card == raisedCard_.get()) {
            if (pick->Play()) raisedCard_ = nullptr;
        } else if (pick) {
            LowerRaised();
            pick->Raise();
            // Raise may leave the card down, so it is asked before the card is remembered as
            // raised.
            if (pick->raised()) raisedCard_ = card;
        }
    }
    pressed_ = nullptr;
    if (throwLine) throwLine->SetHeld(false, false);
}

void InputHandler::LowerRaised() {
    if (GameObject* card = raisedCard_.get())
        if (CardPick* pick = card->GetComponent<CardPick>()) pick->Lower();
    raisedCard_ = nullptr;
}

// ---------------------------------------------------------------- the keyboard

GameObject* InputHandler::BidButtonOfKey(int key) const {
    // Two-digit bids go by their last digit: 0 is 10, 1 is 11, 3 is 13. Any other key gives null,
    // 2 included.
    switch (key) {
        case '7': return bidButton7;
        case '8': return bidButton8;
        case '9': return bidButton9;
        case '0': return bidButton10;
        case '1': return bidButton11;
        case '3': return bidButton13;
        case 'p': return bidButtonPass;
        default: return nullptr;
    }
}

std::vector<GameObject*> InputHandler::PlayableCards() const {
    std::vector<GameObject*> cards;
    for (GameObject* slot : handSlots) {
        GameObject* card = slot ? slot->firstChild() : nullptr;
        const CardPick* pick = card ? card->GetComponent<CardPick>() : nullptr;
        if (pick && pick->playable() && !pick->beingThrown()) cards.push_back(card);
    }
    // Sorted by where the cards lie, not by slot, so the arrows follow what the player sees.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const GameObject* a, const GameObject* b) { return a->position().x < b->position().x; });
    return cards;
}

void InputHandler::MoveHighlight(int direction) {
    const std::vector<GameObject*> cards = PlayableCards();
    if (cards.empty()) return;
    const auto at = std::find(cards.begin(), cards.end(), raisedCard_.get());
    GameObject* next = nullptr;
    // Also the case when the raised card is no longer playable: the walk starts again from the end
    // the arrow comes from.
    if (at == cards.end())
        next = direction > 0 ? cards.front() : cards.back();
    else if (direction > 0)
        next = at + 1 == cards.end() ? cards.front() : *(at + 1);
    else
        next = at == cards.begin() ? cards.back() : *(at - 1);
    // With a single playable card the walk comes back to itself; stopping here spares it a
    // lowering and a new raise.
    if (next == raisedCard_.get()) return;
    LowerRaised();
    if (CardPick* pick = next->GetComponent<CardPick>()) {
        pick->Raise();
        if (pick->raised()) raisedCard_ = next;
    }
}

void InputHandler::Key(int key) {
    // The order of the tests below is the order of precedence: each state that returns keeps the
    // key from everything after it.
    if (keysTaken && keysTaken()) return;
    const bool mainButton = key == Keys::Enter || key == Keys::Space;
    // A banner waits: only its main button answers.
    if (director && director->gameOverBannerOnShow()) {
        if (mainButton) Engine::current().LoadScene("game");
        return;
    }
    if (director && (director->gamePause() || director->roundBannerOnShow())) {
        if (mainButton) director->NextRound();
        return;
    }
    if (heldCard_) return;  // a card in the pointer's hand: the keys wait for it
    if (lastSet && lastSet->shown()) {
        lastSet->Hide();  // any key closes the last set; L only closes it
        // Without this return the same press would reach the test below and could open the last
        // set again. Other keys go on and do their usual work as well.
        if (key == 'l') return;
    }
    if (key == 'l') {
        if (lastSet && lastSet->available()) lastSet->Show();
        return;
    }
    if (key == 'i' || key == '?') {
        if (hint) hint();
        return;
    }
    // Stands before the bid and suit panels, like the hint, so both keys work while a panel is
    // open.
    if (key == 'z' || key == Keys::Backspace) {
        if (undo) undo();
        return;
    }
    if (bidButtons && bidButtons->activeSelf()) {
        GameObject* button = BidButtonOfKey(key);
        // A button hidden by OnInputBid makes its key dead: after a bid of 9, pressing 8 does
        // nothing.
        if (!button || !button->activeSelf()) return;
        // The digits 7 to 9 are their own value, as '9' - '0' is 9; the others are mapped by hand
        // and P is 0, the pass.
        const int value = key == 'p' ? 0 : key == '0' ? 10 : key == '1' ? 11 : key == '3' ? 13 : key - '0';
        PlayerBid(value);
        bidButtons->SetActive(false);
        return;
    }
    if (TarneebButtons && TarneebButtons->activeSelf()) {
        switch (key) {
            case 'h': PickTarneeb(CardSigns::Hearts); break;
            case 'd': PickTarneeb(CardSigns::Diamonds); break;
            case 's': PickTarneeb(CardSigns::Spades); break;
            case 'c': PickTarneeb(CardSigns::Clubs); break;
            default: break;
        }
        // Keys that name no suit end here too, so the arrows cannot raise a card while the trump
        // is being chosen.
        return;
    }
    switch (key) {
        case Keys::Right: MoveHighlight(+1); break;
        case Keys::Up:
            if (!raisedCard_) MoveHighlight(+1);
            break;
        case Keys::Left: MoveHighlight(-1); break;
        case Keys::Down: LowerRaised(); break;
        case Keys::Enter:
        case Keys::Space: {
            // The highlighted card is played; with none, the first playable one is highlighted.
            GameObject* card = raisedCard_.get();
            CardPick* pick = card ? card->GetComponent<CardPick>() : nullptr;
            // The card is asked as well as the handle: a remembered card that has come down is not
            // played, and the highlight moves on instead.
            if (pick && pick->raised()) {
                if (pick->Play()) raisedCard_ = nullptr;
            } else {
                MoveHighlight(+1);
            }
            break;
        }
        default: break;
    }
}
