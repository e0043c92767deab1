// TestMenu: a menu scene for the controller's tests, built like the real one (MenuInput on the
// root with the three spots, four tagged templates whose buttons are named after operations
// and bound by name, the exit dialog and the dimmer) but without pictures, so it costs nothing.
#pragma once

#include <string>

#include "platform/Scene.h"
#include "shell/MenuInput.h"

struct TestMenuSettings {
    float menuSpeed = 0.5f;
    int gameLoadFrames = 3;
    std::string rateUrl = "https://example.com/rate";
    std::string otherGameUrl = "https://example.com/other";
};

/// Builds the test menu into `scene`; returns its controller.
MenuInput& BuildTestMenu(Scene& scene, const TestMenuSettings& settings);
