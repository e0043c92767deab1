// CardPick: the behaviour of a card dealt to the human. It lays the card into its hand slot,
// shows whether the card may be played now (bright, or dimmed and locked), and plays it by the
// one rule the player is shown: a card let go of above the throw line (its slot's height plus
// kThrowDistance, the same for every card) flies onto the human's throw spot, anywhere lower it
// slides back home; a tapped card is raised in its slot and a second tap plays it the same way.
// A locked card answers a touch with a short shake. Every card template carries one; a computer
// seat's thrown copy has its CardPick removed. The input (InputHandler) calls the commands.
#pragma once

#include <memory>

#include "core/Notification.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"

class CardPick : public Behaviour<CardPick> {
public:
    /// How far above its slot a card must be let go of to be played, world units.
    static constexpr float kThrowDistance = 200;
    /// How far a tapped card rises in its slot: a third of a card.
    static constexpr float kRaise = 70;

    // ---- queries
    bool moving() const { return moving_; }
    bool beingThrown() const { return beingThrown_; }
    int cardArrayIndex() const { return cardArrayIndex_; }
    /// The world position of the slot Init last laid the card into: the throw line is measured
    /// from here.
    Vector3 lastPosition() const { return lastPosition_; }
    GameObject* oldParent() const { return oldParent_.get(); }
    /// Whether the card may be played now (bright). A locked card still answers the pointer.
    bool playable() const { return playable_; }
    /// Raised in its slot by a tap, or on its way up.
    bool raised() const { return raised_; }
    bool shaking() const { return shaking_; }
    /// Whether the card is above its throw line now (letting go of it here plays it).
    bool PastTheLine() const;
    /// Still in its slot, at home or raised, with no slide or shake running.
    bool AtRest() const;

    // ---- commands
    /// Lays the card into the slot it was just parented to: with `doAnimate` it slides there in
    /// 0.1 s (from the next frame on; a slide home or a raise still running gives way to it);
    /// remembers the slot, whose position is where the throw line is measured from.
    void Init(int arrayPositionIndex, bool doAnimate);
    /// The input takes the card out of its slot to drag it: a running slide or shake stops, so
    /// that only the pointer moves it, and it is no longer raised.
    void TakeUp();
    /// The player let go of the dragged card: thrown when it may still be played, it is above
    /// its throw line and the throw spot is empty; else it slides back in 0.2 s.
    void Throw();
    /// A tap on a playable card: it rises by kRaise in its slot in 0.1 s. Nothing for a locked card.
    void Raise();
    /// The raised card goes back down in its slot in 0.1 s.
    void Lower();
    /// The second tap on the raised card: thrown from where it stands, exactly as a drag past
    /// the line throws it (the same notifications in the same frames). False, and nothing
    /// happens, when it may not be played now or the throw spot is taken.
    bool Play();
    /// The answer of a locked card to a touch: a few frames of small side-to-side motion, back
    /// exactly where it was. A card on its way somewhere does not shake.
    void Shake();

    void OnPlayerInput(const Notification& note);
    void OnPlayerDone(const Notification& note);

    std::shared_ptr<const AudioClip> cardThrowSound;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Listeners(bool add);
    void SetPlayable(bool playable);
    /// Onto the throw spot: the collider goes, the card flies there in 0.1 s and is announced.
    void ThrowOntoSpot();
    /// A slide in the slot that takes over from any slide or shake still running (never from
    /// a throw's flight).
    void SlideInSlot(Vector3 to, float time);
    /// The card's slide. A slide asked for while another runs is dropped unless it took a new
    /// generation, which ends the running one: a thrown card must always reach the table and
    /// be announced.
    Body MoveFromTo(Vector3 pointA, Vector3 pointB, Quaternion cardRotation, float time, bool thrown,
                    unsigned generation);
    Body ShakeInPlace(Vector3 rest, unsigned generation);

    bool moving_ = false;
    unsigned slideGeneration_ = 0;
    Handle<GameObject> oldParent_;
    Vector3 lastPosition_;
    Color fadeColor_{0.35f, 0.35f, 0.35f, 1};
    Color fullColor_{1, 1, 1, 1};
    bool beingThrown_ = false;
    AudioSource* audioSource_ = nullptr;
    int cardArrayIndex_ = -1;
    bool listening_ = false;
    bool playable_ = false;
    bool raised_ = false;
    bool shaking_ = false;
    Vector3 shakeRest_;
};
