/*
 * Runs the menus that lead to a game. The menu objects are templates: a step copies the next one,
 * slides the copy in under middlePos and slides the old one out, so the child of middlePos is the
 * menu on show. Buttons arrive as named operations registered in Awake, and the back key is turned
 * into the same calls in Update. Choices of place, avatar and level gather in MenuGlobalData, and
 * choosing the level, or continuing a kept game, loads the game scene. Both dialogs and the scene
 * loading share Dimmer.
 */
#include "MenuInput.h"

#include <array>
#include <utility>

#include "GameStore.h"
#include "SettingsList.h"
#include "core/MenuGlobalData.h"
#include "flow/GameMind.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "table/SceneManager.h"
#include "table/Slide.h"

// The first child of middlePos is the only record of which menu is on show, so whatever changes
// menus must keep the current one there.
GameObject* MenuInput::menuOnShow() const { return middlePos ? middlePos->firstChild() : nullptr; }

// Ties each operation name to its method. The strings are the keys a button's press is looked up
// by, so a renamed one must change on the button too. ToggleOneTap and ToggleAutoPlay have no
// method here and go straight to SettingsList.
void MenuInput::Awake() {
    RegisterOperation("New", [this] { New(); });
    RegisterOperation("Help", [this] { Help(); });
    RegisterOperation("CycleSpeed", [this] { CycleSpeed(); });
    RegisterOperation("ToggleFourColour", [this] { ToggleFourColour(); });
    RegisterOperation("Place1", [this] { Place1(); });
    RegisterOperation("Place2", [this] { Place2(); });
    RegisterOperation("Place3", [this] { Place3(); });
    RegisterOperation("Place4", [this] { Place4(); });
    RegisterOperation("Skeleton", [this] { Skeleton(); });
    RegisterOperation("Girl", [this] { Girl(); });
    RegisterOperation("Musician", [this] { Musician(); });
    RegisterOperation("Shanab", [this] { Shanab(); });
    RegisterOperation("Driod", [this] { Driod(); });
    RegisterOperation("Man", [this] { Man(); });
    RegisterOperation("Antar", [this] { Antar(); });
    RegisterOperation("Mask", [this] { Mask(); });
    RegisterOperation("Mafia", [this] { Mafia(); });
    RegisterOperation("Boy", [this] { Boy(); });
    RegisterOperation("Easy", [this] { Easy(); });
    RegisterOperation("Hard", [this] { Hard(); });
    RegisterOperation("SuperHard", [this] { SuperHard(); });
    RegisterOperation("Expert", [this] { Expert(); });
    RegisterOperation("ExpertPartner", [this] { ExpertPartner(); });
    RegisterOperation("BackToMenu", [this] { BackToMenu(); });
    RegisterOperation("BackToPlace", [this] { BackToPlace(); });
    RegisterOperation("BackToPlayer", [this] { BackToPlayer(); });
    RegisterOperation("Exit", [this] { Exit(); });
    RegisterOperation("ExitConfirm", [this] { ExitConfirm(); });
    RegisterOperation("ExitCancel", [this] { ExitCancel(); });
    RegisterOperation("Rate", [this] { Rate(); });
    RegisterOperation("Play", [this] { Play(); });
    RegisterOperation("Continue", [this] { Continue(); });
    RegisterOperation("Settings", [this] { Settings(); });
    RegisterOperation("Statistics", [this] { Statistics(); });
    RegisterOperation("ToggleSound", [this] { ToggleSound(); });
    RegisterOperation("ToggleOneTap", [] { SettingsList::Change("ToggleOneTap"); });
    RegisterOperation("ToggleAutoPlay", [] { SettingsList::Change("ToggleAutoPlay"); });
    RegisterOperation("ResetStatistics", [this] { ResetStatistics(); });
    RegisterOperation("ResetConfirm", [this] { ResetConfirm(); });
    RegisterOperation("ResetCancel", [this] { ResetCancel(); });
}

void MenuInput::Start() {
    Device::SetScreenSleepEnabled(false);
    // firstMenu, when set, replaces MainMenu for this opening only: BackToMenu returns to
    // MainMenu. The copy appears in place, without a slide.
    GameObject& menu =
        GameObject::Instantiate(firstMenu ? *firstMenu : *MainMenu, middlePos->position(), Quaternion::identity());
    menu.SetParent(middlePos, true);
    if (Device::IsIOS()) {
        // iOS apps do not quit themselves: no exit button there.
        if (GameObject* exit = Engine::current().scene().Find("Exit")) exit->SetActive(false);
    }
}

void MenuInput::Update() {
    if (!Engine::current().input().backReleased) return;
    const GameObject* shown = menuOnShow();
    if (!shown) return;
    // The menu on show is a copy, so its address never equals a template's; the tag tells which
    // menu it came from. The templates therefore need distinct tags, as the first match below
    // wins.
    const std::string& tag = shown->tag();
    // The open reset dialog comes first, so that back closes just the dialog and leaves the menu
    // under it where it is.
    if (DialogReset && DialogReset->activeSelf())
        ResetCancel();
    else if ((SettingsMenu && tag == SettingsMenu->tag()) || (StatisticsMenu && tag == StatisticsMenu->tag()))
        BackToMenu();
    else if (HelpMenu && tag == HelpMenu->tag())
        BackToMenu();
    else if (tag == MainMenu->tag())
        Exit();
    else if (tag == PlaceMenu->tag())
        BackToMenu();
    else if (tag == AvatarMenu->tag())
        BackToPlace();
    else if (tag == DifficaultyMenu->tag())
        BackToPlayer();
}

// ---- choices

void MenuInput::New() { MoveForwards(*PlaceMenu, menuOnShow()); }

// Takes 1 to 4 from the Place operations, whereas avatars and levels count from 0.
void MenuInput::ChoosePlace(int place) {
    MoveForwards(*AvatarMenu, menuOnShow());
    MenuGlobalData::place = place;
}

void MenuInput::ChooseAvatar(int avatar) {
    MoveForwards(*DifficaultyMenu, menuOnShow());
    MenuGlobalData::avatar = avatar;
}

// The last step of a new game. Easy, Hard, SuperHard and Expert pass 0, 1, 2 and 4; no operation
// here passes 3. The level goes to MenuGlobalData for this run and to the store for the next ones.
// The menu is hidden rather than slid away, and Dimmer stays on while the scene loads.
void MenuInput::ChooseDifficulty(int difficaulty) {
    MenuGlobalData::difficaulty = difficaulty;
    GameStore::Current().SetLevel(difficaulty);
    if (GameObject* shown = menuOnShow()) shown->SetActive(false);
    Dimmer->SetActive(true);
    Engine::current().LoadSceneAsync("game", gameLoadFrames);
}

void MenuInput::Continue() {
    // With no game to continue the press does nothing, and the menu stays.
    const std::optional<GameSave>& saved = GameStore::Current().savedGame();
    if (!saved) return;
    // Everything is handed over before the scene load is asked for. The saved level and partner go
    // to MenuGlobalData alone, not through SetLevel or SetExpertPartner, so continuing an old game
    // leaves the stored menu choices as they were.
    MenuGlobalData::difficaulty = saved->level;
    MenuGlobalData::expertPartner = saved->expertPartner;
    MenuGlobalData::place = saved->place;
    MenuGlobalData::avatar = saved->avatar;
    GameMind::resume = saved->game;
    SceneManager::resumeOpponents = saved->opponents;
    if (GameObject* shown = menuOnShow()) shown->SetActive(false);
    Dimmer->SetActive(true);
    Engine::current().LoadSceneAsync("game", gameLoadFrames);
}

void MenuInput::Place1() { ChoosePlace(1); }
void MenuInput::Place2() { ChoosePlace(2); }
void MenuInput::Place3() { ChoosePlace(3); }
void MenuInput::Place4() { ChoosePlace(4); }
void MenuInput::Skeleton() { ChooseAvatar(0); }
void MenuInput::Girl() { ChooseAvatar(1); }
void MenuInput::Musician() { ChooseAvatar(2); }
void MenuInput::Shanab() { ChooseAvatar(3); }
void MenuInput::Driod() { ChooseAvatar(4); }
void MenuInput::Man() { ChooseAvatar(5); }
void MenuInput::Antar() { ChooseAvatar(6); }
void MenuInput::Mask() { ChooseAvatar(7); }
void MenuInput::Mafia() { ChooseAvatar(8); }
void MenuInput::Boy() { ChooseAvatar(9); }
void MenuInput::Easy() { ChooseDifficulty(0); }
void MenuInput::Hard() { ChooseDifficulty(1); }
void MenuInput::SuperHard() { ChooseDifficulty(2); }
void MenuInput::Expert() { ChooseDifficulty(4); }
void MenuInput::ExpertPartner() {
    // Flips the value in memory first, then stores the result, so both hold the same choice. The
    // menu does not move.
    MenuGlobalData::expertPartner = !MenuGlobalData::expertPartner;
    GameStore::Current().SetExpertPartner(MenuGlobalData::expertPartner);
}

// ---- going back

void MenuInput::BackToMenu() { MoveBackwards(*MainMenu, menuOnShow()); }
void MenuInput::BackToPlace() { MoveBackwards(*PlaceMenu, menuOnShow()); }
void MenuInput::BackToPlayer() { MoveBackwards(*AvatarMenu, menuOnShow()); }

// ---- the exit dialog and the links

void MenuInput::ShowDialog(bool show) {
    // The dialog and Dimmer switch together, so Exit can read the dialog's own state to tell
    // whether both are up.
    DialogExit->SetActive(show);
    Dimmer->SetActive(show);
}

// Toggles: since Update calls this for back on the main menu, a first press opens the dialog and a
// second closes it.
void MenuInput::Exit() { ShowDialog(!DialogExit->activeSelf()); }

void MenuInput::ExitConfirm() { Device::Quit(); }

void MenuInput::ExitCancel() { ShowDialog(false); }

// Without a configured link the menu shows no button for it; a press that comes anyway (by
// name) opens nothing.
void MenuInput::Rate() {
    if (!rateUrl.empty()) Device::OpenURL(rateUrl);
    Debug::Log("Rate");
}

void MenuInput::Play() {
    if (!otherGameUrl.empty()) Device::OpenURL(otherGameUrl);
    Debug::Log("Play");
}

// ---- kept between runs: the settings and statistics screens

void MenuInput::Settings() {
    // SettingsMenu, StatisticsMenu and HelpMenu are optional: where one is not set, its operation
    // does nothing and Update skips its tag.
    if (SettingsMenu) MoveForwards(*SettingsMenu, menuOnShow());
}

void MenuInput::Statistics() {
    if (StatisticsMenu) MoveForwards(*StatisticsMenu, menuOnShow());
}

// The settings operations pass their own names on as the key, so the string must be one that
// SettingsList::Change knows.
void MenuInput::CycleSpeed() { SettingsList::Change("CycleSpeed"); }

void MenuInput::ToggleFourColour() { SettingsList::Change("ToggleFourColour"); }

void MenuInput::Help() {
    if (HelpMenu) MoveForwards(*HelpMenu, menuOnShow());
}

void MenuInput::ToggleSound() { SettingsList::Change("ToggleSound"); }

// Only opens the question; nothing is erased until ResetConfirm. Without a dialog to ask with, the
// statistics cannot be reset from here.
void MenuInput::ResetStatistics() {
    if (!DialogReset) return;
    DialogReset->SetActive(true);
    Dimmer->SetActive(true);
}

void MenuInput::ResetConfirm() {
    GameStore::Current().ResetStatistics();
    ResetCancel();
}

// Closes the dialog for all three ways out: the cancel button, the back key and ResetConfirm after
// its erasing.
void MenuInput::ResetCancel() {
    if (DialogReset) DialogReset->SetActive(false);
    Dimmer->SetActive(false);
}

// ---- the slides

void MenuInput::MoveForwards(const GameObject& newMenu, GameObject* oldMenu) {
    Slide(newMenu, oldMenu, *rightPos, *leftPos);
}

void MenuInput::MoveBackwards(const GameObject& newMenu, GameObject* oldMenu) {
    Slide(newMenu, oldMenu, *leftPos, *rightPos);
}

// The old menu leaves middlePos before the copy joins it, so menuOnShow names the new menu as soon
// as the slide begins, and a press during the slide acts on that one. The copy moves in
// middlePos's own coordinates and ends at zero, its centre. The old menu has no parent by then, so
// its world position serves as its local one. It is passed with destroy set, because going back
// makes a fresh copy; a null oldMenu just skips that half.
void MenuInput::Slide(const GameObject& newMenu, GameObject* oldMenu, const GameObject& from, const GameObject& to) {
    GameObject& copy = GameObject::Instantiate(newMenu, from.position(), Quaternion::identity());
    if (oldMenu) oldMenu->SetParent(nullptr, true);
    copy.SetParent(middlePos, true);
    StartBody(MoveFromTo(&copy, copy.localPosition(), Vector3{}, menuSpeed, false));
    if (oldMenu) StartBody(MoveFromTo(oldMenu, oldMenu->position(), to.position(), menuSpeed, true));
}

// Not a coroutine itself: it hands back the Body made by SlideLocal, which StartBody then runs.
// Both points are in the object's local coordinates.
Body MenuInput::MoveFromTo(Handle<GameObject> object, Vector3 pointA, Vector3 pointB, float time, bool destroy) {
    return SlideLocal(std::move(object), pointA, pointB, time, destroy);
}
