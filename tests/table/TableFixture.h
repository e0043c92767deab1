// TableFixture: the real game scene, headless, with synthetic pointer input and the recorder of
// posted notifications; deals can be fixed so that a test knows every hand.
#pragma once

#include <optional>

#include "core/CardDeck.h"
#include "flow/GameMind.h"
#include "platform/Camera.h"
#include "platform/headless/SyntheticInput.h"
#include "shell/GameScene.h"
#include "table/CardPick.h"
#include "table/SceneManager.h"
#include "tests/support/EngineFixture.h"

class TableFixture : public EngineFixture {
protected:
    ~TableFixture() override {
        CardDeck::SetDealSource({});
        engine->SetInputDevice(nullptr);
    }

    /// Builds the game scene and runs its first frame (the first deal starts).
    void StartTable(GameSceneSettings settings = {}) {
        engine->SetInputDevice(&pointer);
        RegisterGameScene(settings);
        Reload();
    }
    /// Loads the game scene (again) and runs its first frame.
    void Reload() {
        engine->LoadScene("game");
        runFrames(1);
        director = engine->scene().Find("SceneManager")->GetComponent<SceneManager>();
        mind = engine->scene().Find("GameMind")->GetComponent<GameMind>();
        camera = engine->scene().Find("TableCamera")->GetComponent<Camera>();
    }
    /// Takes the referee away after the first deal, so that the table can be tested alone.
    void StopTheReferee() {
        GameObject::Destroy(mind->gameObject());
        runFrames(1);
        mind = nullptr;
    }
    /// Every round deals `deal` (52 card strings in dealing order).
    void FixDeals(const CardList& deal) {
        CardDeck::SetDealSource([deal] { return std::optional<CardList>(deal); });
    }
    /// The card object lying in hand slot `i`, or null.
    GameObject* CardInSlot(std::size_t i) const { return director->CardPositions.at(i)->firstChild(); }
    CardPick* PickInSlot(std::size_t i) const {
        GameObject* c = CardInSlot(i);
        return c ? c->GetComponent<CardPick>() : nullptr;
    }
    Vector3 Screen(Vector3 world) const { return camera->WorldToScreenPoint(world); }
    /// Drags the card from its slot `dy` world units up (and `dx` across), then lets go.
    void DragCard(GameObject& card, float dx, float dy) {
        const Vector3 grip = card.position() + Vector3{-45, 30, 0};
        const Vector3 from = Screen(grip), to = Screen(grip + Vector3{dx, dy, 0});
        pointer.Drag(from.x, from.y, to.x, to.y, 6);
        pointer.Release();
    }
    bool RunUntilDealt() {
        return runUntil([this] { return !recorder.of(NotificationType::OnSceneDistAnimDone).empty(); }, 600);
    }

    SyntheticInput pointer;
    SceneManager* director = nullptr;
    GameMind* mind = nullptr;
    Camera* camera = nullptr;
};
