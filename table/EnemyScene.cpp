/*
 * Shows a computer seat's taunt banner and flies its card to the table. ThrowCard copies the card
 * template, readies the copy and hands it to MoveFromTo, which moves it a little every frame and
 * posts OnCardThrow once it has landed. The taunt's timer runs apart from this and shares no state
 * with the flight.
 */
#include "EnemyScene.h"

#include <algorithm>

#include "CardPick.h"
#include "TablePace.h"
#include "core/Routine.h"
#include "core/WaitAndFireMsg.h"
#include "platform/ArabicShaper.h"
#include "platform/Engine.h"

void EnemyScene::Start() { audioSource_ = gameObject().GetComponent<AudioSource>(); }

void EnemyScene::ShowBitch(const std::string& bitch) {
    SetBannerText(*Bitching_Banner, ArabicShaper::Shape(bitch));
    Bitching_Banner->SetActive(true);
    StartBody(BannerTimer());
}

void EnemyScene::HideBitch() { Bitching_Banner->SetActive(false); }

Body EnemyScene::BannerTimer() {
    bitchingStartTime_ = static_cast<float>(Time::time());
    // The start time is a member, so a taunt shown while another is up moves the end for both
    // timers and neither hides it early.
    while (Time::time() < bitchingStartTime_ + bitchingFadeTime) {
        Engine::current().IdleUntil(bitchingStartTime_ + bitchingFadeTime);  // nothing to do till then
        co_yield {};
    }
    HideBitch();
}

void EnemyScene::ThrowCard(const GameObject& card) {
    GameObject& copy = GameObject::Instantiate(card, gameObject().position(), Quaternion::identity());
    const std::string& name = copy.name();
    // Cutting at the bracket leaves the bare card string, by which SceneManager looks the template
    // up when the set closes.
    copy.SetName(name.substr(0, name.find('(')));
    if (CardPick* pick = copy.GetComponent<CardPick>()) GameObject::Destroy(*pick);
    copy.SetParent(throwPosition, true);
    copy.SetLayer(1);
    if (audioSource_) audioSource_->PlayOneShot(cardThrowSound);
    StartBody(MoveFromTo(&copy, copy.localPosition(), {}, throwPosition->rotation(), TablePace::current.Flight(0.2f)));
}

Body EnemyScene::MoveFromTo(Handle<GameObject> g, Vector3 pointA, Vector3 pointB, Quaternion cardRotation, float time) {
    if (moving_) co_return;  // a second flight of the same seat is dropped (the game never asks for one)
    moving_ = true;
    float t = 0;
    for (;;) {
        if (!g) {
            moving_ = false;
            co_return;
        }
        t += static_cast<float>(Time::deltaTime()) / time;
        const float k = std::clamp(t, 0.0f, 1.0f);
        g->SetLocalPosition(pointA + (pointB - pointA) * k);
        g->SetRotation(Quaternion::Lerp(gameObject().rotation(), cardRotation, k));
        co_yield {};
        // The test comes after the yield, so the card is at its spot for a frame before the note
        // goes out.
        if (t >= 1) {
            moving_ = false;
            Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnCardThrow, g), 0))->Start();
            co_return;
        }
    }
}
