#include "StartingScene.h"

#include "platform/Engine.h"

void StartingScene::Start() { timeSnap = Time::time(); }

void StartingScene::Update() {
    if (loading_) return;
    const InputState& in = Engine::current().input();
    // A phone has only fingers; on the desktop the mouse button stands in for the finger.
    const bool touched = !in.touches.empty() || in.mouseHeld || in.mousePressed;
    if (Time::time() > timeSnap + loadTimeOut || touched) {
        loading_ = true;
        Engine::current().LoadScene("menu");
        return;
    }
    Engine::current().IdleUntil(timeSnap + loadTimeOut);  // a window may sleep till the menu is due

}
