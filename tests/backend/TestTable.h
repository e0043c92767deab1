// TestTable: a small table for the backend tests: a felt background, three cards at different
// depths (one turned 30 degrees, one dimmed), an Arabic caption and a "Deal" button bound by name
// to a press counter. The headless capture and the real window both draw it; the positions are
// here so the tests know where to look.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "PressCounter.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Scene.h"
#include "platform/Texture.h"
#include "platform/Vector3.h"

struct TestTable {
    // World positions (the camera shows 0..1920 x 0..1080, y up).
    static constexpr Vector3 kCameraAt{960, 540, -500};
    static constexpr float kCardWidth = 180, kCardHeight = 252;
    static constexpr Vector3 kPlainCardAt{560, 600, -1};    // red mark, farthest card
    static constexpr Vector3 kTintedCardAt{680, 560, -3};   // red mark, nearest, overlaps the plain card
    static constexpr Vector3 kTurnedCardAt{1250, 600, -2};  // black mark, turned 30 degrees
    static constexpr float kTurnDegrees = 30;
    static constexpr Color kTint{0.35f, 0.35f, 0.35f, 1};
    static constexpr Vector3 kCaptionAt{960, 900, -5};
    static constexpr float kCaptionSize = 96;
    static constexpr Vector3 kButtonAt{1560, 200, -5};
    static constexpr float kButtonWidth = 300, kButtonHeight = 120;
    static constexpr int kButtonLayer = 5;                  // the button and its label

    Handle<GameObject> root;  ///< carries the PressCounter the button is bound to
    Handle<GameObject> felt, plainCard, tintedCard, turnedCard, caption, button;
    Camera* camera = nullptr;
    PressCounter* counter = nullptr;
};

/// The caption's text: "pass" in Arabic, shaped for display.
std::string TestCaption();

/// Builds the table into `scene` (use it as a scene builder).
TestTable BuildTestTable(Scene& scene);

/// Painted pictures, shared by the builder and the tests' own scenes.
std::shared_ptr<const Texture> PaintFelt(int width, int height);
std::shared_ptr<const Texture> PaintCard(int width, int height, bool red);
std::shared_ptr<const Texture> PaintPlain(int width, int height, std::uint32_t rgba);
