// StartScene: builds the start scene "start", the first thing the app shows: the game's name
// over the four aces, a line that asks for a touch, and the pieces that start the app up (the
// start-scene timer, the push start-up, the initialisers). Every setting is in one block below.
#pragma once

#include <string>

#include "AppSettings.h"
#include "platform/Scene.h"

struct StartSceneSettings {
    float loadTimeOut = 3.0f;  ///< seconds before the menu comes without a touch
    std::string pushAppId;     ///< the push service's application id; empty: no push service
};

/// The start scene's name, under which the app opens.
inline constexpr const char* kStartSceneName = "start";

/// Registers the scene "start" on the live engine, built with `settings`.
void RegisterStartScene(const StartSceneSettings& settings = {});
/// Builds the start scene into `scene`.
void BuildStartScene(Scene& scene, const StartSceneSettings& settings);
