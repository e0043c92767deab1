// Walkthrough: the app's three real scenes, headless, walked through with a finger as a person
// would: the start scene, the menus, the table, and the human's seat played through the input
// by a strategy (the simulator's SceneHumanDriver) once `playTheHumanSeat` is set. The deals
// follow a fixed clock, so every run plays the same game. Pictures of the moments worth seeing
// are saved when TARNEEB_SHOTS_DIR names a folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/headless/OffscreenCapture.h"
#include "shell/MenuInput.h"

class SceneHumanDriver;

class Walkthrough : public ShellFixture {
public:
    /// The game-over banner's button back to the menu (the director's NewGame or the input's
    /// Exit, both load "menu"), once the banner is on show; null otherwise.
    static const GameObject* MenuButtonOfTheGameOverBanner(const Scene& scene);

protected:
    Walkthrough();
    ~Walkthrough() override;

    MenuInput* Menu() const;
    std::string ShownTag() const;
    /// The menu on show stands still in the middle and no other menu is left.
    bool MenuAtRest() const;
    /// Taps each named button in turn and waits for the slide after each to end.
    void Choose(const std::vector<std::string>& buttons);
    /// Saves the current picture as NAME.png in TARNEEB_SHOTS_DIR, if it is set.
    void Shot(const std::string& name);

    bool playTheHumanSeat = false;
    SceneHumanDriver* human = nullptr;  ///< the driver of the current game scene, when playing
    std::unique_ptr<OffscreenCapture> capture;
};
