// Camera: an orthographic view of the table, 1920 x 1080 world units centred on the camera and
// looking along its +z axis, letterboxed into the window. The scene builders put cameras on
// objects; the renderer draws through them in order of `depth` (lower first, each the layers of
// its mask), and the input and the buttons cast the pointer's rays from them.
#pragma once

#include <vector>

#include "Component.h"
#include "LayerMask.h"
#include "Ray.h"
#include "Vector3.h"

class Camera final : public Behaviour<Camera> {
public:
    /// The world rectangle every camera shows.
    static constexpr float kViewWidth = 1920.0f;
    static constexpr float kViewHeight = 1080.0f;

    struct Viewport {
        float x = 0, y = 0, width = 0, height = 0;  ///< screen pixels, origin top left
    };

    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    /// The enabled cameras on active objects not waiting to be destroyed, in the order they were
    /// enabled (a camera enabled again goes last). The list is a copy made for the caller.
    static std::vector<Camera*> AllCameras();
    /// Where the view lies in a window of the given size: the largest 16:9 rectangle, centred.
    static Viewport LetterboxFor(int screenWidth, int screenHeight);
    /// Whether the pointer at this screen point (pixels) is over `object` or an object below it:
    /// the nearest hit of its ray through the deepest camera that sees the object's layer and
    /// hits anything. Nothing is drawn in the letterbox bars, so a point there is over nothing
    /// (though its ray would reach what lies past the view's edge, a banner parked off the table).
    static bool PointerIsOver(const GameObject& object, float screenX, float screenY);

    /// The ray from the camera's plane through a screen point (pixels of the engine's screen):
    /// its origin is the world point under the screen point on the plane through the camera, its
    /// direction the camera's forward axis. Points in the letterbox bars or off the screen map on
    /// linearly (no clamping), so a ray and WorldToScreenPoint always undo each other.
    Ray ScreenPointToRay(float screenX, float screenY) const;
    /// The screen point (pixels) of a world point; z is its distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;

    float depth = 0;
    LayerMask cullingMask = LayerMask::Everything();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
