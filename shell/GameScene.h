// GameScene: builds the scene "game", the table: the director and the referee, the four seat
// views, the human's hand slots and the throw spots, the bid and suit buttons, the banners, the
// 52 card templates and the other templates, with every scene setting in one place below.
#pragma once

#include <array>
#include <string>

#include "platform/Scene.h"
#include "platform/Vector3.h"

struct GameSceneSettings {
    // ---- pacing, seconds
    float biddingInterval = 1.1f;      ///< how long a computer bid is on show
    float pickingPhaseTimeout = 0.8f;  ///< from the end of the bidding to the trump choice
    float playingPhaseTimeout = 1.0f;  ///< from the trump to the first lead
    float bitchingTimeOut = 7.0f;      ///< how often a computer seat taunts a hesitating human (> 0)
    float bitchingFadeTime = 3.0f;     ///< how long a taunt stays up
    float scaleSpeed = 10.0f;          ///< how fast the bid and suit buttons grow in

    // ---- layers
    static constexpr int kThrownLayer = 1;  ///< cards on the table: never picked
    static constexpr int kHandLayer = 8;    ///< the human's cards
    static constexpr int kBlockLayer = 9;   ///< the pause block
    static constexpr int kUiLayer = 10;     ///< buttons

    // ---- the table, world units (x right, y up, z away from the viewer)
    float handY = -405;             ///< the row of the human's 13 slots
    float handSpacing = 92;
    Vector3 humanThrowSpot{0, -120, -1};
    std::array<Vector3, 4> seatPositions{{{-800, -250, -10}, {800, 90, -10}, {0, 410, -10}, {-800, 90, -10}}};
    std::array<Vector3, 4> throwSpots{{{0, -120, -1}, {230, 20, -2}, {0, 150, -3}, {-230, 20, -4}}};
    std::array<float, 4> throwTurns{{0, 78, 176, -78}};  ///< degrees the played cards lie turned
};

/// Registers the scene "game" on the live engine, built with `settings`.
void RegisterGameScene(const GameSceneSettings& settings = {});
/// Builds the game scene into `scene`.
void BuildGameScene(Scene& scene, const GameSceneSettings& settings);

/// The twenty taunt lines, two per avatar in the menu's order (logical order, unshaped).
const std::array<std::string, 20>& TauntLines();
