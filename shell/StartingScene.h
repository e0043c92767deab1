// StartingScene: the start scene's one piece of behaviour. It shows the start scene for
// `loadTimeOut` seconds, or until the player touches the screen, and then loads the menu in its
// place. The start scene's builder puts it on an object of the scene; nothing else calls it.
#pragma once

#include "platform/Component.h"

class StartingScene : public Behaviour<StartingScene> {
public:
    /// How long the start scene stays without a touch, game-clock seconds (scene setting).
    float loadTimeOut = 3.0f;

protected:
    /// Takes the game time of the scene's first frame.
    void Start() override;
    /// Loads "menu" once the game time is past the first frame's by more than loadTimeOut, or
    /// on a frame on which a finger (or, on the desktop, the mouse button) is down.
    void Update() override;

private:
    double timeSnap = 0;
    bool loading_ = false;  // the menu was asked for; it replaces this scene at the next frame
};
