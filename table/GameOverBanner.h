// GameOverBanner: shows which side has won, on the banner the director slides in at game over.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

class GameOverBanner : public Behaviour<GameOverBanner> {
public:
    /// Activates the banner of the side above 50 (seats 1 and 3 when both are).
    void ShowWinner();

    GameObject* usBanner = nullptr;
    GameObject* themBanner = nullptr;

protected:
    void Start() override;
};
