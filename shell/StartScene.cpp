/*
 * Lays out the opening scene as plain scene objects and leaves its timing to components.
 * Registration hands the engine a builder, which runs when the scene is built and reads its
 * pictures from the shared menu and table art. Visual objects come first, placed in depth relative
 * to a camera at z -300, where a smaller z is nearer. The start-up components come last and
 * receive their values from the settings captured at registration.
 */
#include "StartScene.h"

#include <array>
#include <cmath>
#include <string>

#include "Initializers.h"
#include "shell/art/MenuArt.h"
#include "PushServiceManager.h"
#include "SceneKit.h"
#include "SetArabic3dText.h"
#include "SetArabic3dTextHindu.h"
#include "SetArabicText.h"
#include "StartingScene.h"
#include "shell/art/TableArt.h"
#include "platform/Camera.h"
#include "platform/Engine.h"

namespace {

// Captions, in logical order; the caption components shape them on the first frame.
const char* const kGameName = "\u0637\u0631\u0646\u064A\u0628";  // Tarneeb
const char* const kTouchToStart =
    "\u0627\u0644\u0645\u0633 \u0627\u0644\u0634\u0627\u0634\u0629 \u0644\u0644\u0628\u062F\u0621";  // touch the screen
                                                                                                     // to start
const char* const kFirstPast =  // the first side past 50 points wins
    "\u0623\u0648\u0644 \u0641\u0631\u064A\u0642 \u064A\u062A\u062C\u0627\u0648\u0632 50 \u0646\u0642\u0637\u0629 "
    "\u064A\u0641\u0648\u0632";

constexpr Color kGoldText{0.98f, 0.82f, 0.4f, 1};
constexpr Color kCream{1.0f, 0.95f, 0.82f, 1};

}  // namespace

void RegisterStartScene(const StartSceneSettings& settings) {
    // The settings are captured by copy because the default argument is a temporary that is gone
    // once registration returns, while the builder can run later.
    Engine::current().RegisterScene(kStartSceneName, [settings](Scene& scene) { BuildStartScene(scene, settings); });
}

void BuildStartScene(Scene& scene, const StartSceneSettings& s) {
    using namespace SceneKit;
    const MenuArt& art = MenuArt::Get();
    const TableArt& table = TableArt::Get();

    // ---- camera and backdrop
    Child(scene, nullptr, "StartCamera", {0, 0, -300}).AddComponent<Camera>();
    // At z 100 the backdrop is the farthest object from the camera, behind the fan at 20 and the
    // captions at -10.
    AddSprite(Child(scene, nullptr, "Backdrop", {0, 0, 100}), art.backdrop, 1920, 1080);

    // ---- the game's name over a fan of the four aces
    GameObject& fan = Child(scene, nullptr, "Aces", {0, 10, 20});
    const std::array<float, 4> turns = {{24, 8, -8, -24}};
    for (std::size_t suit = 0; suit < 4; ++suit) {
        // Positions are centred on the fan: x runs -180, -60, 60, 180, and the outer two aces sit
        // at y -39 against -13 for the inner two, which makes the arc. Each ace is one unit nearer
        // the camera than the one before, so no two share a depth where they overlap.
        GameObject& ace = Child(scene, &fan, "Ace" + std::to_string(suit),
                                {(float(suit) - 1.5f) * 120, -std::abs(float(suit) - 1.5f) * 26, -float(suit)});
        ace.SetLocalRotation(Quaternion::RollZ(turns[suit]));
        AddSprite(ace, table.faces[suit], TableArt::kCardWidth * 1.3f, TableArt::kCardHeight * 1.3f, 14 - 2);
    }
    GameObject& title = Child(scene, nullptr, "Title", {0, 345, -10});
    AddSprite(title, art.title, MenuArt::kTitleWidth, MenuArt::kTitleHeight);
    // The text is a child of the title picture, so it moves with it, and z -1 puts it just in
    // front.
    AddCaption<SetArabic3dText>(Child(scene, &title, "TitleText", {0, 4, -1}), kGameName, 130, kGoldText);

    GameObject& touch = Child(scene, nullptr, "TouchToStart", {0, -300, -10});
    AddCaption<SetArabicText>(touch, kTouchToStart, 56, kCream);
    GameObject& rule = Child(scene, nullptr, "Rule", {0, -420, -10});
    AddCaption<SetArabic3dTextHindu>(rule, kFirstPast, 36, kGoldText, false);

    // ---- start-up
    Child(scene, nullptr, "StartingScene", {}).AddComponent<StartingScene>().loadTimeOut = s.loadTimeOut;
    GameObject& init = Child(scene, nullptr, "Initializers", {});
    init.AddComponent<PushServiceManager>().appId = s.pushAppId;
    init.AddComponent<Initializers>();
}
