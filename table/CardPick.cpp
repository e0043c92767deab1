#include "CardPick.h"

#include <algorithm>
#include <cmath>

#include "SceneManager.h"
#include "TablePace.h"
#include "core/NotificationCenter.h"
#include "core/Routine.h"
#include "core/WaitAndFireMsg.h"
#include "platform/BoxCollider.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace {
constexpr float kShakeTime = 0.3f;     // seconds
constexpr float kShakeAmplitude = 9;   // world units, to either side
constexpr float kShakeSwings = 3;      // full side-to-side swings
constexpr float kTwoPi = 6.28318531f;
constexpr const char* kShakeBody = "shake";
}  // namespace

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

bool CardPick::PastTheLine() const { return gameObject().position().y > lastPosition_.y + kThrowDistance; }

bool CardPick::AtRest() const {
    const GameObject* parent = gameObject().parent();
    if (moving_ || shaking_ || !parent || parent != oldParent_.get()) return false;
    // Where it belongs now: a slide that has not begun yet leaves it elsewhere.
    return gameObject().localPosition() == (raised_ ? Vector3{0, kRaise, 0} : Vector3{});
}

// A locked card keeps its collider: the pointer must find the card it is actually over (the
// front-most one), not the playable card lying under a locked one.
void CardPick::SetPlayable(bool playable) {
    playable_ = playable;
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->SetColor(playable ? fullColor_ : fadeColor_);
}

void CardPick::Init(int arrayPositionIndex, bool doAnimate) {
    raised_ = false;
    if (doAnimate) {
        SlideInSlot({}, 0.1f);
    } else {
        StopBodies(kShakeBody);
        shaking_ = false;
        gameObject().SetLocalPosition({});
        gameObject().SetLocalRotation(Quaternion::identity());
    }
    oldParent_ = gameObject().parent();
    // Every card is measured from its own slot, wherever it was when it was laid there (a dealt
    // card appears on slot 0; a card on its way home or into a gap is still between slots).
    lastPosition_ = oldParent_ ? oldParent_->position() : gameObject().position();
    cardArrayIndex_ = arrayPositionIndex;
}

void CardPick::SlideInSlot(Vector3 to, float time) {
    StopBodies(kShakeBody);
    shaking_ = false;
    if (!beingThrown_) {  // a throw's flight is never taken over
        ++slideGeneration_;
        moving_ = false;
    }
    Routine::make(MoveFromTo(gameObject().localPosition(), to, Quaternion::identity(), time, false, slideGeneration_))
        ->Start();
}

void CardPick::TakeUp() {
    StopBodies(kShakeBody);
    shaking_ = false;
    raised_ = false;
    if (beingThrown_) return;
    ++slideGeneration_;
    moving_ = false;
}

void CardPick::Throw() {
    beingThrown_ = true;
    GameObject* spot = SceneManager::throwPosition.get();
    // Only while the card may still be played: one taken up just before the hand was locked (in
    // the frames between another card's throw and its OnPlayerDone) goes back however far it was
    // dragged, for the turn is over.
    const bool thrown = playable_ && PastTheLine() && spot && spot->childCount() == 0;
    if (thrown) {
        ThrowOntoSpot();
        return;
    }
    gameObject().SetParent(oldParent_.get(), true);
    beingThrown_ = false;
    SlideInSlot({}, 0.2f);
}

bool CardPick::Play() {
    GameObject* spot = SceneManager::throwPosition.get();
    if (!playable_ || beingThrown_ || !spot || spot->childCount() != 0) return false;
    beingThrown_ = true;
    ThrowOntoSpot();
    return true;
}

void CardPick::ThrowOntoSpot() {
    StopBodies(kShakeBody);
    shaking_ = false;
    raised_ = false;
    if (auto* collider = gameObject().GetComponent<BoxCollider>()) GameObject::Destroy(*collider);
    gameObject().SetParent(SceneManager::throwPosition.get(), true);
    gameObject().SetLayer(1);
    auto done = MakeNote(NotificationType::OnPlayerDone, cardArrayIndex_);
    if (audioSource_) audioSource_->PlayOneShot(cardThrowSound);
    Routine::make(WaitAndFireMsg(done, 0))->Start();
    // The throw's flight takes the card over from any slide that may still be running.
    ++slideGeneration_;
    moving_ = false;
    Routine::make(MoveFromTo(gameObject().localPosition(), {}, Quaternion::identity(), TablePace::current.Flight(0.1f),
                             true, slideGeneration_))
        ->Start();
}

void CardPick::Raise() {
    if (!playable_ || beingThrown_ || raised_ || !gameObject().parent() || gameObject().parent() != oldParent_.get())
        return;
    raised_ = true;
    SlideInSlot({0, kRaise, 0}, 0.1f);
}

void CardPick::Lower() {
    if (!raised_ || beingThrown_) return;
    raised_ = false;
    SlideInSlot({}, 0.1f);
}

void CardPick::Shake() {
    if (beingThrown_ || moving_ || !gameObject().parent()) return;
    if (!shaking_) shakeRest_ = gameObject().localPosition();
    StopBodies(kShakeBody);
    shaking_ = true;
    StartBody(ShakeInPlace(shakeRest_, slideGeneration_), kShakeBody);
}

Body CardPick::ShakeInPlace(Vector3 rest, unsigned generation) {
    float t = 0;
    for (;;) {
        if (moving_ || generation != slideGeneration_) {  // a slide took the card over
            shaking_ = false;
            co_return;
        }
        t += static_cast<float>(Time::deltaTime()) / kShakeTime;
        if (t >= 1) {
            gameObject().SetLocalPosition(rest);
            shaking_ = false;
            co_return;
        }
        const float dx = kShakeAmplitude * (1 - t) * std::sin(t * kShakeSwings * kTwoPi);
        gameObject().SetLocalPosition(rest + Vector3{dx, 0, 0});
        co_yield {};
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
        // The last step lands exactly on the target, so a card at rest sits exactly in place.
        gameObject().SetLocalPosition(k >= 1 ? pointB : pointA + (pointB - pointA) * k);
        gameObject().SetLocalRotation(Quaternion::Lerp(gameObject().localRotation(), cardRotation, k));
        co_yield {};
        if (generation != slideGeneration_) co_return;  // another slide or the throw took the card over
        if (t >= 1) {
            moving_ = false;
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
    if (beingThrown_) return;
    SetPlayable(false);
    Lower();  // the turn is over: a raised card goes back down
}
