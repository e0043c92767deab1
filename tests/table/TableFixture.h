// TableFixture: the real game scene, headless, with synthetic pointer input and the recorder of
// posted notifications; deals can be fixed so that a test knows every hand.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/CardDeck.h"
#include "flow/GameMind.h"
#include "platform/Camera.h"
#include "platform/headless/OffscreenCapture.h"
#include "platform/headless/SyntheticInput.h"
#include "shell/GameScene.h"
#include "table/CardPick.h"
#include "table/SceneManager.h"
#include "tests/support/EngineFixture.h"

/// A deal whose last 13 cards, seat 0's, are sorted into slots 0 to 12 as h14 h13 h12, c14 c13
/// c12 c11, d14 d13 d12, s14 s13 s12.
inline CardList KnownDeal() {
    CardList deal;
    for (const char* c : {"h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "h10", "h11", "d2", "d3", "d4",
                          "d5", "d6", "d7", "d8", "d9", "d10", "d11", "c2", "c3", "c4", "c5", "c6", "c7",
                          "c8", "c9", "c10", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11",
                          "h14", "h13", "h12", "c14", "c13", "c12", "c11", "d14", "d13", "d12", "s14", "s13", "s12"})
        deal.push_back(c);
    return deal;
}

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
    /// Presses a control of the table (a button) as the player would, by a tap on it, and runs
    /// until the pointer is idle again.
    void Tap(const std::string& name) {
        GameObject* b = engine->scene().Find(name);
        ASSERT_NE(b, nullptr) << name;
        const Vector3 at = Screen(b->position());
        pointer.TapAt(at.x, at.y);
        ASSERT_TRUE(runUntil([this] { return pointer.idle(); }, 200));
    }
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

    /// When TARNEEB_SHOTS_DIR names a folder, a capture for Shot. Made before the table, so
    /// that the cards are painted with their indices.
    void CaptureShotsWhenAsked() {
        if (std::getenv("TARNEEB_SHOTS_DIR")) shots = std::make_unique<OffscreenCapture>(*engine);
    }
    /// Saves the table as NAME.png and NAME-640x360.png in TARNEEB_SHOTS_DIR, when it is set.
    void Shot(const std::string& name) {
        if (!shots) return;
        const std::string path = std::string(std::getenv("TARNEEB_SHOTS_DIR")) + "/" + name;
        shots->DrawNow(engine->scene());
        shots->SavePng(path + ".png");
        // And on a phone-sized screen.
        const int w = engine->screenWidth(), h = engine->screenHeight();
        engine->SetScreenSize(640, 360);
        shots->DrawNow(engine->scene());
        shots->SavePng(path + "-640x360.png");
        engine->SetScreenSize(w, h);
    }

    SyntheticInput pointer;
    SceneManager* director = nullptr;
    GameMind* mind = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<OffscreenCapture> shots;
};
