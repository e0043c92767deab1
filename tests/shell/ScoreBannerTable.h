// ScoreBannerTable: a game at the real table, headless, with Hard computer seats, the deals'
// seeds counted up from one of the test's choosing, statistics in a folder of the test's own,
// and the human's seat played through the pointer, as the simulator's scene mode plays it, a
// round at a time up to that round's score banner.
#pragma once

#include <cstdint>
#include <memory>

#include "ShellFixture.h"
#include "ai/AIAgentHard.h"
#include "core/CardDeck.h"
#include "core/MenuGlobalData.h"
#include "flow/GameMind.h"
#include "platform/Camera.h"
#include "shell/GameScene.h"
#include "shell/GameStore.h"
#include "table/DealReplay.h"
#include "table/SceneManager.h"
#include "tests/support/TempFolder.h"
#include "tools/sim/SceneHumanDriver.h"

class ScoreBannerTable : public ShellFixture {
protected:
    static constexpr int kHard = 1;

    explicit ScoreBannerTable(std::uint64_t firstSeed) : nextSeed(firstSeed) {
        GameStore::Current().Open(temp.path());
        CardDeck::SetSeedSource([this] { return nextSeed++; });
        MenuGlobalData::difficaulty = kHard;
        engine->RegisterScene("game", [](Scene& scene) { BuildGameScene(scene, GameSceneSettings{}); });
    }
    ~ScoreBannerTable() override {
        CardDeck::SetSeedSource({});
        GameStore::Current().Open({});
    }

    /// Loads the game's scene, which deals the first round, and finds the table's parts.
    void Deal() {
        engine->LoadScene("game");
        runFrames(1);
        mind = engine->scene().Find("GameMind")->GetComponent<GameMind>();
        director = engine->scene().Find("SceneManager")->GetComponent<SceneManager>();
        camera = engine->scene().Find("TableCamera")->GetComponent<Camera>();
        replay = engine->scene().Find("ScoreBanner")->GetComponent<DealReplay>();
    }
    /// A new driver of the human's seat for the round under way, in place of the last one: it
    /// plays the round and stops at its score banner (it starts no other round).
    SceneHumanDriver& DriveTheRound() {
        if (driver) GameObject::Destroy(driver->gameObject());
        driver = &engine->scene().CreateObject("HumanPlayer").AddComponent<SceneHumanDriver>(
            HumanStrategy(std::make_shared<AIAgentHard>(), mind), &pointer, camera, director);
        driver->mayStartRound = [] { return false; };  // stop at the score banner
        return *driver;
    }
    /// Runs the round that DriveTheRound drives until it is at its banner; false if it never gets there.
    bool RunToTheBanner() { return runUntil([this] { return driver->finished(); }, 60 * 600); }

    TempFolder temp;
    std::uint64_t nextSeed;
    GameMind* mind = nullptr;
    SceneManager* director = nullptr;
    Camera* camera = nullptr;
    DealReplay* replay = nullptr;
    SceneHumanDriver* driver = nullptr;
};
