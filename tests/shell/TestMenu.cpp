/*
 * Assembles a small menu scene in code and wires it to a MenuInput. MenuButton makes one pressable
 * control, Menu lays a list of them out on a template, and BuildTestMenu places the live objects
 * under one root, then hands these and the templates to the controller by pointer.
 */
#include "TestMenu.h"

#include <array>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "shell/AssignButtonTarget.h"
#include "shell/SceneKit.h"

namespace {

GameObject& MenuButton(Scene& scene, GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& b = SceneKit::Child(scene, &parent, name, at);
    SceneKit::MakePressable(b, nullptr, 200, 90);
    b.AddComponent<AssignButtonTarget>();
    return b;
}

const GameObject& Menu(Scene& scene, const char* name, const std::vector<std::string>& buttons) {
    GameObject& menu = scene.CreateTemplate(name);
    menu.SetTag(name);
    // Five buttons to a row, 250 apart, with rows 150 apart going down; i / 5 must stay an integer
    // division. Index 10, the avatar menu's BackToPlace, lands at x -500, y -100.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        MenuButton(scene, menu, buttons[i], {-500 + float(i % 5) * 250, 200 - float(i / 5) * 150, -2});
    return menu;
}

}  // namespace

MenuInput& BuildTestMenu(Scene& scene, const TestMenuSettings& s) {
    SceneKit::Child(scene, nullptr, "Camera", {0, 0, -300}).AddComponent<Camera>();
    GameObject& root = SceneKit::Child(scene, nullptr, "Menu", {});
    GameObject& middle = SceneKit::Child(scene, &root, "MiddlePos", {0, -70, 0});
    // A menu's buttons reach 600 from its middle, so at 2000 they start at 1400, beyond the
    // dimmer's half width of 960.
    GameObject& right = SceneKit::Child(scene, &root, "RightPos", {2000, -70, 0});
    GameObject& left = SceneKit::Child(scene, &root, "LeftPos", {-2000, -70, 0});
    // Depth matters: menu buttons at -2, dimmer at -40, dialog buttons at -62, each nearer the
    // camera at -300.
    GameObject& dimmer = SceneKit::Child(scene, &root, "Dimmer", {0, 0, -40});
    dimmer.AddComponent<BoxCollider>().size = {1920, 1080, 2};
    dimmer.SetActive(false);
    GameObject& dialog = SceneKit::Child(scene, &root, "DialogExit", {0, 0, -60});
    MenuButton(scene, dialog, "ExitConfirm", {170, -90, -2});
    MenuButton(scene, dialog, "ExitCancel", {-170, -90, -2});
    dialog.SetActive(false);

    auto& menu = root.AddComponent<MenuInput>();
    menu.menuSpeed = s.menuSpeed;
    menu.middlePos = &middle;
    menu.rightPos = &right;
    menu.leftPos = &left;
    menu.MainMenu = &Menu(scene, "MainMenu", {"New", "Rate", "Play", "Exit", "Continue"});
    menu.PlaceMenu = &Menu(scene, "PlaceMenu", {"Place1", "Place2", "Place3", "Place4", "BackToMenu"});
    menu.AvatarMenu = &Menu(
        scene, "AvatarMenu",
        {"Skeleton", "Girl", "Musician", "Shanab", "Driod", "Man", "Antar", "Mask", "Mafia", "Boy", "BackToPlace"});
    menu.DifficaultyMenu =
        &Menu(scene, "DifficaultyMenu", {"Easy", "Hard", "SuperHard", "Expert", "ExpertPartner", "BackToPlayer"});
    menu.DialogExit = &dialog;
    menu.Dimmer = &dimmer;
    menu.rateUrl = s.rateUrl;
    menu.otherGameUrl = s.otherGameUrl;
    menu.gameLoadFrames = s.gameLoadFrames;
    return menu;
}
