// GameOverBanner: shows which side has won, and the final score of both sides, on the banner the
// director slides in at game over.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

class GameOverBanner : public Behaviour<GameOverBanner> {
public:
    /// Activates the banner of the side above 50 (seats 1 and 3 when both are), and writes both
    /// sides' final totals.
    void ShowWinner();

    GameObject* usBanner = nullptr;
    GameObject* themBanner = nullptr;
    /// The final totals of seats 0 and 2 and of seats 1 and 3, in decimal (optional).
    TextMesh* usFinalScore = nullptr;
    TextMesh* themFinalScore = nullptr;

protected:
    void Start() override;
};
