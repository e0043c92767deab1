#include "CardPick.h"

#include <algorithm>

#include "SceneManager.h"
#include "core/NotificationCenter.h"
#include "core/Routine.h"
#include "core/WaitAndFireMsg.h"
#include "platform/BoxCollider.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

void CardPick::Listeners(bool add) {
    if (listening_ == add) return;
    listening_ = add;
    auto& bus = NotificationCenter::defaultCenter();
    const auto input = OnNotificationDelegate::of<&CardPick::OnPlayerInput>(this);
    const auto done = OnNotificationDelegate::of<&CardPick::OnPlayerDone>(this);
    if (add) {
        bus.addListener(input, NotificationType::OnInputThrow);
        bus.addListener(done, NotificationType::OnPlayerDone);
    } else {
        bus.removeListener(input, NotificationType::OnInputThrow);
        bus.removeListener(done, NotificationType::OnPlayerDone);
    }
}

void CardPick::OnEnable() { Listeners(true); }
void CardPick::OnDisable() { Listeners(false); }
void CardPick::OnDestroy() { Listeners(false); }

void CardPick::Start() {
    beingThrown_ = false;
    fadeColor_ = {0.35f, 0.35f, 0.35f, 1};
    fullColor_ = {1, 1, 1, 1};
    cardArrayIndex_ = -1;
    SetPlayable(false);
    audioSource_ = gameObject().GetComponent<AudioSource>();
}

bool CardPick::playable() const {
    const BoxCollider* collider = gameObject().GetComponent<BoxCollider>();
    return collider && collider->enabled();
}

void CardPick::SetPlayable(bool playable) {
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->SetColor(playable ? fullColor_ : fadeColor_);
    if (auto* collider = gameObject().GetComponent<BoxCollider>()) collider->SetEnabled(playable);
}

void CardPick::Init(int arrayPositionIndex, bool doAnimate) {
    // A card on its way home (let go of too low) keeps its slide, which now ends in this slot;
    // it is measured from there, not from wherever it was let go of or is in its slide.
    const bool slidingHome = homeward_;
    if (doAnimate) {
        Routine::make(MoveFromTo(gameObject().localPosition(), {}, Quaternion::identity(), 0.1f, false, slideGeneration_))
            ->Start();
    } else {
        gameObject().SetLocalPosition({});
        gameObject().SetLocalRotation(Quaternion::identity());
    }
    oldParent_ = gameObject().parent();
    lastPosition_ = slidingHome && oldParent_ ? oldParent_->position() : gameObject().position();
    cardArrayIndex_ = arrayPositionIndex;
}

void CardPick::Throw() {
    beingThrown_ = true;
    GameObject* spot = SceneManager::throwPosition.get();
    const Vector3 here = gameObject().position();
    // Only while the card may still be played: one taken up just before the hand was locked (in
    // the frames between another card's throw and its OnPlayerDone) goes back however far it was
    // dragged, for the turn is over.
    const bool thrown = playable() && Vector3::Distance(here, lastPosition_) > 200 && here.y > lastPosition_.y &&
                        spot && spot->childCount() == 0;
    homeward_ = !thrown;
    if (thrown) {
        if (auto* collider = gameObject().GetComponent<BoxCollider>()) GameObject::Destroy(*collider);
        gameObject().SetParent(spot, true);
        gameObject().SetLayer(1);
        auto done = MakeNote(NotificationType::OnPlayerDone, cardArrayIndex_);
        if (audioSource_) audioSource_->PlayOneShot(cardThrowSound);
        Routine::make(WaitAndFireMsg(done, 0))->Start();
        // The throw's slide takes the card over from a slide back that may still be running.
        ++slideGeneration_;
        moving_ = false;
        Routine::make(MoveFromTo(gameObject().localPosition(), {}, Quaternion::identity(), 0.1f, true, slideGeneration_))
            ->Start();
    } else {
        gameObject().SetParent(oldParent_.get(), true);
        beingThrown_ = false;
        Routine::make(MoveFromTo(gameObject().localPosition(), {}, Quaternion::identity(), 0.2f, false, slideGeneration_))
            ->Start();
    }
}

Body CardPick::MoveFromTo(Vector3 pointA, Vector3 pointB, Quaternion cardRotation, float time, bool thrown,
                          unsigned generation) {
    if (moving_ || generation != slideGeneration_) co_return;
    moving_ = true;
    float t = 0;
    for (;;) {
        t += static_cast<float>(Time::deltaTime()) / time;
        const float k = std::clamp(t, 0.0f, 1.0f);
        gameObject().SetLocalPosition(pointA + (pointB - pointA) * k);
        gameObject().SetLocalRotation(Quaternion::Lerp(gameObject().localRotation(), cardRotation, k));
        co_yield {};
        if (generation != slideGeneration_) co_return;  // a throw took the card over
        if (t >= 1) {
            moving_ = false;
            homeward_ = false;
            if (thrown)
                Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnCardThrow, Handle<GameObject>(&gameObject())),
                                             0.1f))
                    ->Start();
            co_return;
        }
    }
}

void CardPick::OnPlayerInput(const Notification& note) {
    const CardSigns follow = note.signInfo();
    if (follow == CardSigns::NoSign || Cards::SignOf(gameObject().name()) == follow) SetPlayable(true);
}

void CardPick::OnPlayerDone(const Notification&) {
    Debug::Log("Done Throwing");
    if (!beingThrown_) SetPlayable(false);
}
