// MenuInput: the menu scene's controller: slides the four menus in and out, toggles the exit
// dialog over the dimmer, opens the two configured links, stores the choices in MenuGlobalData
// and loads the game behind the dimmed menu. The menu builder puts it on the root that holds the
// menus' spots, where the buttons bound by name (AssignButtonTarget) find its operations.
#pragma once

#include <string>

#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Vector3.h"

class MenuInput : public Behaviour<MenuInput> {
public:
    MenuInput() = default;
    MenuInput(const MenuInput&) = delete;  // holds the scene's own objects: never in a template

    /// The menu on show: the first child of middlePos (null before the first frame).
    GameObject* menuOnShow() const;

    // ---- operations (the buttons call them by name)
    void New();
    /// Slide the avatar menu in, then store `place` 1 to 4.
    void Place1();
    void Place2();
    void Place3();
    void Place4();
    /// Slide the difficulty menu in, then store `avatar` 0 to 9 in this order.
    void Skeleton();
    void Girl();
    void Musician();
    void Shanab();
    void Driod();
    void Man();
    void Antar();
    void Mask();
    void Mafia();
    void Boy();
    /// Store `difficaulty` 0, 1, 2 or 4 (Expert), hide the menu on show, show the dimmer and start
    /// loading the game; the dimmed menu scene stays until the game scene replaces it.
    void Easy();
    void Hard();
    void SuperHard();
    void Expert();
    /// Turns the expert partner (seat 2 plays Expert whatever the level) on or off.
    void ExpertPartner();
    void BackToMenu();
    void BackToPlace();
    void BackToPlayer();
    /// Opens the exit dialog and the dimmer, or closes both when the dialog is open.
    void Exit();
    /// Quits the app at the end of the frame.
    void ExitConfirm();
    void ExitCancel();
    /// Opens the rating link through the device's checked open (none when it is empty), then
    /// logs "Rate".
    void Rate();
    /// Opens the link to our other game through the device's checked open (none when it is
    /// empty), then logs "Play".
    void Play();
    /// The saved game (GameStore::savedGame), when there is one: its level, expert partner,
    /// place and avatar become the menu's choices, the game scene is told to resume it (the same
    /// table at the same point, the same opponents) and is loaded behind the dimmed menu as a new
    /// game is. Nothing without a saved game.
    void Continue();
    void ShowError(const std::string&) {}

    // ---- kept between runs: the settings and statistics screens (GameStore keeps both)
    /// Slide the settings screen in from the main menu.
    void Settings();
    /// Slide the statistics screen in from the main menu.
    void Statistics();
    /// Slide the keys screen (the keyboard's keys at the table) in from the main menu.
    void Help();
    /// The game speed's next step, slow, normal, fast and round again, for this run and the next.
    void CycleSpeed();
    /// Four-colour suits on or off, for this run and the next.
    void ToggleFourColour();
    /// Turns the sound on or off, at once and for the next runs.
    void ToggleSound();
    /// Asks, over the dimmer, whether to reset every level's statistics.
    void ResetStatistics();
    /// Resets them and closes the question.
    void ResetConfirm();
    /// Closes the question; nothing changes.
    void ResetCancel();

    /// Brings a copy of `newMenu` in from the right and sends `oldMenu` out to the left, both
    /// over menuSpeed seconds; oldMenu is destroyed one frame after it arrives.
    void MoveForwards(const GameObject& newMenu, GameObject* oldMenu);
    /// The same from the left to the right.
    void MoveBackwards(const GameObject& newMenu, GameObject* oldMenu);
    /// The slide body: moves `object`'s local position from pointA to pointB over `time`
    /// seconds of frame durations, destroying it one frame after arrival when `destroy` is set.
    /// Run on this controller (not a routine: the game's pause does not hold it).
    Body MoveFromTo(Handle<GameObject> object, Vector3 pointA, Vector3 pointB, float time, bool destroy);

    // ---- scene settings
    float menuSpeed = 0.35f;  ///< seconds one slide takes
    GameObject* middlePos = nullptr;
    GameObject* rightPos = nullptr;
    GameObject* leftPos = nullptr;
    const GameObject* MainMenu = nullptr;
    const GameObject* PlaceMenu = nullptr;
    const GameObject* AvatarMenu = nullptr;
    const GameObject* DifficaultyMenu = nullptr;
    GameObject* DialogExit = nullptr;
    GameObject* Dimmer = nullptr;
    std::string rateUrl;       ///< the configured rating link; empty: none
    std::string otherGameUrl;  ///< the configured link to our other game; empty: none
    int gameLoadFrames = 3;    ///< frames the game scene takes to load in the background
    /// The settings and statistics screens (tagged like the four menus) and the reset question;
    /// null in a menu without them.
    const GameObject* SettingsMenu = nullptr;
    const GameObject* StatisticsMenu = nullptr;
    GameObject* DialogReset = nullptr;
    /// The keys screen (tagged like the menus); null in a menu without it.
    const GameObject* HelpMenu = nullptr;
    /// The menu shown first; null: MainMenu.
    const GameObject* firstMenu = nullptr;

protected:
    void Awake() override;
    /// Switches off screen sleep, shows the main menu, and on iOS hides the exit button.
    void Start() override;
    /// The back key: Exit on the main menu, else back to the previous menu (from the settings
    /// and statistics screens, the main menu; with the reset question open, it closes).
    void Update() override;

private:
    void ChoosePlace(int place);
    void ChooseAvatar(int avatar);
    void ChooseDifficulty(int difficaulty);
    void Slide(const GameObject& newMenu, GameObject* oldMenu, const GameObject& from, const GameObject& to);
    void ShowDialog(bool show);
};
