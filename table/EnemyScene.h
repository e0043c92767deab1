// EnemyScene: a computer seat's view (seats 1 to 3). Beyond what every seat view shows, it
// shows the seat's taunts and plays the seat's cards onto the table: a copy of the card flies
// from the seat to its throw spot in 0.2 s, and when it lands the view posts OnCardThrow for the
// game flow.
#pragma once

#include <memory>
#include <string>

#include "SeatScene.h"
#include "core/Cards.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/Quaternion.h"

class EnemyScene : public SeatScene {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyScene>(*this); }

    /// Shows the taunt line (shaped) for `bitchingFadeTime` seconds, on a timer the game's pause
    /// does not hold.
    void ShowBitch(const std::string& bitch);
    /// Plays one card of the seat: a copy of the template flies to the throw spot, then OnCardThrow.
    void ThrowCard(const GameObject& card);

    bool moving() const { return moving_; }

    GameObject* throwPosition = nullptr;
    GameObject* Bitching_Banner = nullptr;
    float bitchingFadeTime = 3.0f;
    std::shared_ptr<const AudioClip> cardThrowSound;
    /// The seat's remaining cards as last reported by the game flow; nothing reads it.
    CardList hand;

protected:
    Vector3 PlusOneOffset() const override { return {50, -10, -100}; }
    void Start() override;

private:
    void HideBitch();
    Body BannerTimer();
    Body MoveFromTo(Handle<GameObject> g, Vector3 pointA, Vector3 pointB, Quaternion cardRotation, float time);

    float bitchingStartTime_ = 0;
    AudioSource* audioSource_ = nullptr;
    bool moving_ = false;
};
