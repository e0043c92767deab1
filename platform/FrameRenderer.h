// FrameRenderer: draws the loaded scene at the end of a frame. The SDL window and the
// headless offscreen capture implement it; without one the engine draws nothing.
#pragma once

class Scene;

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void DrawFrame(const Scene& scene) = 0;
};
