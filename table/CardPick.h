// CardPick: the behaviour of a card dealt to the human. It lays the card into its hand slot,
// shows whether the card may be played now (bright with its collider on, or dimmed and locked),
// and, when the player lets go of the dragged card, throws it onto the human's throw spot or
// sends it back to its slot. Every card template carries one; a computer seat's thrown copy has
// its CardPick removed.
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
    /// Lays the card into the slot it was just parented to: with `doAnimate` it slides there in
    /// 0.1 s (from the next frame on); remembers the slot and the card's world position now (the
    /// slot's, for a card let go of and still on its way home, whose slide ends there).
    void Init(int arrayPositionIndex, bool doAnimate);
    /// The player let go of the card: thrown when it may still be played, it is more than 200
    /// units from where Init left it, higher than that, and the throw spot is empty; else it
    /// slides back in 0.2 s.
    void Throw();

    bool moving() const { return moving_; }
    bool beingThrown() const { return beingThrown_; }
    int cardArrayIndex() const { return cardArrayIndex_; }
    Vector3 lastPosition() const { return lastPosition_; }
    GameObject* oldParent() const { return oldParent_.get(); }
    /// Whether the card may be played now (bright, collider on).
    bool playable() const;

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
    /// The card's slide. A slide asked for while another runs is dropped, except a throw's
    /// slide, which takes a new generation and so ends the running one: a thrown card must
    /// always reach the table and be announced.
    Body MoveFromTo(Vector3 pointA, Vector3 pointB, Quaternion cardRotation, float time, bool thrown,
                    unsigned generation);

    bool moving_ = false;
    bool homeward_ = false;  ///< let go of and sent back to its slot, not there yet
    unsigned slideGeneration_ = 0;
    Handle<GameObject> oldParent_;
    Vector3 lastPosition_;
    Color fadeColor_{0.35f, 0.35f, 0.35f, 1};
    Color fullColor_{1, 1, 1, 1};
    bool beingThrown_ = false;
    AudioSource* audioSource_ = nullptr;
    int cardArrayIndex_ = -1;
    bool listening_ = false;
};
