// ChangeMarks: a renderer for headless runs that draws nothing but takes each frame's change
// mark, as a window does when it draws, and keeps whether the frame changed anything on screen.
// With it attached, the engine's idea of "nothing to draw" is the window's (SecondsUntilDue).
#pragma once

#include "platform/Engine.h"
#include "platform/FrameRenderer.h"

struct ChangeMarks : FrameRenderer {
    void DrawFrame(const Scene&) override { changed = Engine::current().TakeChanged(); }
    bool changed = false;  ///< whether the last frame changed something on screen
};
