/*
 * Sets up the engine with the start, menu and game scenes and gives tests the steps to walk
 * through them. The scene builders are registered once in the constructor and run at each load, so
 * the game builder reads playTheHumanSeat then, and a test must set it before the table loads. The
 * menu helpers look everything up in the current scene on each call, so they keep working across
 * scene changes.
 */
#include "Walkthrough.h"

#include <cstdlib>

#include "ai/AIAgentHard.h"
#include "core/CardDeck.h"
#include "flow/GameMind.h"
#include "platform/Engine.h"
#include "shell/GameScene.h"
#include "shell/MenuScene.h"
#include "shell/StartScene.h"
#include "table/SceneManager.h"
#include "tools/sim/SceneHumanDriver.h"

Walkthrough::Walkthrough() {
    // The capture's text rasteriser paints the card indices; pictures are drawn only for shots.
    capture = std::make_unique<OffscreenCapture>(*engine);
    int tick = 0;
    // The counter lives inside the lambda, so each fixture starts again from the same seeds: 0,
    // 919, 838, 757.
    CardDeck::SetSeedSource([tick]() mutable { return (tick++ * 7919) % 1000; });
    RegisterStartScene(StartSceneSettings{.loadTimeOut = 3.0f, .pushAppId = "walkthrough"});
    RegisterMenuScene();
    engine->RegisterScene("game", [this](Scene& scene) {
        BuildGameScene(scene, GameSceneSettings{});
        // Cleared on each build, so a driver from an earlier game scene is not left behind here.
        human = nullptr;
        if (!playTheHumanSeat) return;
        GameMind* mind = scene.Find("GameMind")->GetComponent<GameMind>();
        SceneManager* director = scene.Find("SceneManager")->GetComponent<SceneManager>();
        Camera* camera = scene.Find("TableCamera")->GetComponent<Camera>();
        human = &scene.CreateObject("HumanPlayer")
                     .AddComponent<SceneHumanDriver>(HumanStrategy(std::make_shared<AIAgentHard>(), mind), &pointer,
                                                     camera, director);
    });
}

// The sources are static and would otherwise carry over into the next test.
Walkthrough::~Walkthrough() {
    CardDeck::SetSeedSource({});
    CardDeck::SetDealSource({});
}

MenuInput* Walkthrough::Menu() const {
    GameObject* root = engine->scene().Find("Menu");
    return root ? root->GetComponent<MenuInput>() : nullptr;
}

std::string Walkthrough::ShownTag() const {
    const MenuInput* menu = Menu();
    return menu && menu->menuOnShow() ? menu->menuOnShow()->tag() : "(none)";
}

bool Walkthrough::MenuAtRest() const {
    const MenuInput* menu = Menu();
    if (!menu || !menu->menuOnShow() || menu->menuOnShow()->localPosition() != Vector3{}) return false;
    // The shown menu's zero offset is relative to its parent; a menu tag among the scene's roots
    // means another menu is still there.
    for (const auto& r : engine->scene().roots())
        for (const char* tag : {MenuSceneSettings::kMainMenuTag, MenuSceneSettings::kPlaceMenuTag,
                                MenuSceneSettings::kAvatarMenuTag, MenuSceneSettings::kDifficaultyMenuTag})
            if (r->tag() == tag) return false;
    return true;
}

void Walkthrough::Choose(const std::vector<std::string>& buttons) {
    for (const std::string& name : buttons) {
        ASSERT_TRUE(Tap(name)) << "no button " << name << " on show";
        // The last choice loads the game, where no menu can come to rest, so leaving the menu
        // scene also ends the wait.
        ASSERT_TRUE(runUntil([this] { return MenuAtRest() || engine->scene().name() != "menu"; }, 300))
            << "the slide after " << name << " did not end";
        runFrames(1);
    }
}

const GameObject* Walkthrough::MenuButtonOfTheGameOverBanner(const Scene& scene) {
    GameObject* director = scene.Find("SceneManager");
    const SceneManager* sm = director ? director->GetComponent<SceneManager>() : nullptr;
    const GameObject* banner = sm ? sm->gameOverBannerPosition->firstChild() : nullptr;
    if (!banner) return nullptr;
    for (const char* name : {"NewGame", "Exit"})
        if (const GameObject* b = banner->FindChild(name); b && b->activeInHierarchy()) return b;
    return nullptr;
}

void Walkthrough::Shot(const std::string& name) {
    const char* dir = std::getenv("TARNEEB_SHOTS_DIR");
    if (!dir || !*dir) return;
    capture->DrawNow(engine->scene());
    capture->SavePng(std::string(dir) + "/" + name + ".png");
}
