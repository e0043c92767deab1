// SdlWindow: the game's desktop window and its loop. The app owns it and the engine it runs; it
// owns the SDL window and renderer, the scene renderer, the window's input and the text
// rasteriser (installed while it lives). A frame is presented only when something on screen
// changed, and when nothing moves and nothing is due the loop sleeps until input arrives or the
// engine's next wait ends, so a waiting table costs next to nothing; it keeps to a frame cap.
//
// Sizes: the window is asked for in points (the desktop's units) and drawn in pixels. On a
// screen of twice the density (where SDL knows it: Wayland, not X11) one point is two pixels;
// the engine's screen is always the drawing area in pixels, so text is rasterised at the size it
// is seen, and the pointer's points are turned into those pixels (SdlInput). The window always
// fits its display: a size larger than the display's usable area shrinks, keeping its shape,
// and fullscreen fills the display also where no window manager would resize the window.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/FrameRenderer.h"
#include "SceneRenderer.h"
#include "SdlInput.h"
#include "SdlTextRasterizer.h"

class Engine;
class SdlAudio;
struct SDL_Window;
struct SDL_Renderer;

struct SdlWindowSettings {
    std::string title = "Tarneeb";
    int width = 1280;                ///< the window's size, points; fitted to the display (ignored in fullscreen)
    int height = 720;
    bool fullscreen = false;         ///< fill the display the window opens on
    int x = -1, y = -1;              ///< position on the desktop; -1 centres the window on its display
    int maxFramesPerSecond = 60;
    double maxFrameSeconds = 0.1;    ///< longer pauses (a dragged window) count as this much game time
    /// The longest sleep with nothing due; the game itself waits for input however long it takes.
    double maxSleepSeconds = std::numeric_limits<double>::infinity();
    /// Free each picture's pixels once it is on the graphics card (SceneRenderer::SetReleasePixels).
    bool releasePixels = false;
};

class SdlWindow : public FrameRenderer {
public:
    /// Opens the window. Returns null, with one line in `error` saying why, when no display can
    /// be opened (then the app says so and points to --headless), or no renderer or font works.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowSettings& settings, std::string& error);
    /// The size a window of `width` x `height` is given on a display whose usable area is
    /// `maxWidth` x `maxHeight`: the size itself when it fits, else the largest size of the same
    /// shape that does (never under one point either way).
    static void FitInto(int& width, int& height, int maxWidth, int maxHeight);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    /// Closes the window. Detaches from the engine first if still attached (the engine must
    /// still live then).
    ~SdlWindow() override;

    /// True when SDL's software renderer draws (no accelerated one was available).
    bool softwareRenderer() const { return software_; }
    /// The name of SDL's renderer ("opengl", "software", ...), for the app's log.
    std::string rendererName() const;
    /// The top left of the window's drawing area on the desktop, points.
    void Position(int& x, int& y) const;
    /// The size of the drawing area, pixels (the engine's screen size while attached).
    void DrawingSize(int& width, int& height) const;
    /// The window's size, points (the desktop's units: the drawing size on a screen of normal
    /// density, half of it at twice the density).
    void WindowSize(int& width, int& height) const;
    std::int64_t framesPresented() const { return presented_; }
    std::int64_t framesSkipped() const { return skipped_; }
    /// Frames run; and the times the loop slept with nothing due, and for how long in all.
    std::int64_t framesRun() const { return presented_ + skipped_; }
    std::int64_t sleeps() const { return sleeps_; }
    double secondsAsleep() const { return asleep_; }
    const SceneRenderer& sceneRenderer() const { return *scene_; }

    /// Runs `engine` until the window is closed or the game quits (Engine::Quit); attaches to it
    /// for the run and detaches at the end.
    void Run(Engine& engine);
    /// Makes this window the engine's input device and renderer and sets its screen size.
    void Attach(Engine& engine);
    /// The sound output to pause while the loop sleeps in silence (not owned; null: none).
    void SetAudio(SdlAudio* audio) { audio_ = audio; }
    void Detach();
    /// One pass of the loop for the attached engine: a frame with the real time elapsed since the
    /// last pass (clamped to maxFrameSeconds; 1/60 s for the first), drawn when something changed,
    /// then a pause that keeps to the frame cap; then, when the engine has nothing due, a sleep
    /// until input or its next due time. The time slept passes on the game clock without frames,
    /// so the next frame's step is one frame's length. Returns false once the loop should end.
    bool Step();

    /// The engine's draw step: draws and presents when something changed, else leaves the screen.
    void DrawFrame(const Scene& scene) override;

private:
    SdlWindow() = default;

    SdlWindowSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<SdlTextRasterizer> rasterizer_;
    std::unique_ptr<SdlInput> input_;
    Engine* engine_ = nullptr;
    SdlAudio* audio_ = nullptr;
    bool software_ = false;
    bool videoStarted_ = false;
    std::uint64_t lastTick_ = 0;     // performance counter at the start of the last pass; 0 before the first
    double idleFor_ = 0;             // after the last frame: what the engine had due (seconds; 0: busy)
    std::int64_t presented_ = 0, skipped_ = 0, sleeps_ = 0;
    double asleep_ = 0;
};
