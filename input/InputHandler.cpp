#include "InputHandler.h"

#include <algorithm>

#include "core/InputBidNotification.h"
#include "core/NotificationCenter.h"
#include "core/Routine.h"
#include "core/TarneebNotification.h"
#include "platform/Engine.h"
#include "table/CardPick.h"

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
    button->SetLocalScale({0, 0, 0});
    button->SetActive(true);
    Routine::make(ScaleUp(button, {1, 1, 1}, scaleSpeed))->Start();
}

void InputHandler::OnInputBid(const Notification& note) {
    const auto& request = note.as<InputBidNotification>();
    bidButtons->SetActive(true);
    for (GameObject* b : {bidButton7, bidButton8, bidButton9, bidButton10, bidButton11, bidButton13, bidButtonPass})
        b->SetActive(false);
    backgroundDim->SetActive(true);
    const std::pair<int, GameObject*> numbered[] = {
        {7, bidButton7}, {8, bidButton8}, {9, bidButton9}, {10, bidButton10}, {11, bidButton11}};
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
        if (!g || g->localScale().x >= size.x) co_return;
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
    if (!inputCamera) return;
    const InputState& in = Engine::current().input();
    ray_ = inputCamera->ScreenPointToRay(in.mouseX, in.mouseY);
    const bool touching = !in.touches.empty();
    if (touching) ray_ = inputCamera->ScreenPointToRay(in.touches.front().x, in.touches.front().y);
    if ((touching && !heldCard_) || in.mousePressed) {
        if (Physics::Raycast(ray_, hit_, 1000, layerMask)) {
            if (hit_.object->tag() == "block") return;
            heldCard_ = hit_.object;
            heldCard_->SetParent(nullptr, true);
        }
    }
    GameObject* held = heldCard_.get();
    if (!held) return;
    held->SetPosition(ray_.GetPoint(300));
    const bool released = in.mouseReleased || (touching && in.touches.front().phase == Touch::Phase::Ended);
    if (released) {
        heldCard_ = nullptr;
        if (CardPick* pick = held->GetComponent<CardPick>()) pick->Throw();
    }
}
