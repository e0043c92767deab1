// MenuScene: builds the menu scene "menu": the backdrop and the game's name, the controller
// MenuInput on the root that holds the three spots, the four menu templates (main, place,
// avatar, difficulty) with buttons named after the operations they call, the exit dialog and
// the dimmer, the settings and statistics screens with the reset question, and the keys screen. Every setting
// is in one block below; the links come from AppSettings, and a link that is not configured
// has no button.
#pragma once

#include <string>

#include "AppSettings.h"
#include "platform/Scene.h"
#include "platform/Vector3.h"

struct MenuSceneSettings {
    float menuSpeed = 0.35f;         ///< seconds one slide takes
    int gameLoadFrames = 3;          ///< frames the game takes to load behind the dimmed menu
    Vector3 middlePos{0, -70, 0};    ///< where the menu on show stands
    Vector3 rightPos{2000, -70, 0};  ///< off screen to the right
    Vector3 leftPos{-2000, -70, 0};  ///< off screen to the left
    std::string rateUrl{};       ///< the rating link; no "Rate" button without a well-formed one
    std::string otherGameUrl{};  ///< the link to our other game; no "Play" button without one
    /// The screen the menu opens on when it is first built: empty for the main menu, or
    /// "settings", "statistics" or "keys" (to look at those screens headless); later builds open
    /// on the main menu.
    std::string firstScreen{};
    /// The level menu offers Expert and the expert partner; a build without Expert (the browser's,
    /// TARNEEB_EXPERT 0) offers the other levels only, centred where the four stood.
    bool offerExpert = TARNEEB_EXPERT != 0;

    /// The tags that tell the four menu templates (and their copies) apart.
    static constexpr const char* kMainMenuTag = "MainMenu";
    static constexpr const char* kPlaceMenuTag = "PlaceMenu";
    static constexpr const char* kAvatarMenuTag = "AvatarMenu";
    static constexpr const char* kDifficaultyMenuTag = "DifficaultyMenu";
    static constexpr const char* kSettingsMenuTag = "SettingsMenu";
    static constexpr const char* kStatisticsMenuTag = "StatisticsMenu";
    static constexpr const char* kHelpMenuTag = "HelpMenu";
};

/// Registers the scene "menu" on the live engine, built with `settings`.
void RegisterMenuScene(const MenuSceneSettings& settings = {});
/// Builds the menu scene into `scene`.
void BuildMenuScene(Scene& scene, const MenuSceneSettings& settings);
