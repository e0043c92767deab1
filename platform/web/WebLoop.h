// WebLoop: runs the engine in the page. The web main makes one, with the engine it runs; the loop
// owns the browser backend (canvas renderer, text rasteriser, input, sound, device) and installs
// each in its seam while it lives. The page (page.js) drives it through the exported functions
// tarneeb_tick, tarneeb_event and tarneeb_pause.
//
// The loop's rules:
//   1. The page calls tarneeb_tick from requestAnimationFrame; each call runs one frame. The
//      canvas is the window's CSS size times devicePixelRatio, and the engine's screen is the
//      canvas's pixels, so cards and text are drawn at the phone's own density.
//   2. A frame's clock step is the real time since the last frame (1/60 s for the first, at most
//      0.1 s), times the page's clock factor (1; more only for tests). WebFrameClock does this
//      arithmetic, and that of rules 3 and 4. Time the loop waited with
//      nothing due passes on the game clock without frames (Engine::SkipIdleTime), as in the
//      window, so an animation that a touch starts does not begin with a jump.
//   3. After the frame tarneeb_tick answers how long the page may wait before the next one: 0
//      (the next animation frame: something moves or is due), the seconds until the engine's
//      next wait ends (the page sets a timer), or -1 (only input moves the game on). Every input
//      event, a resize and the tab's return wake the loop at once.
//   4. While the tab is hidden or the phone stands upright (the page then asks the player to turn
//      it) the page runs no frames: the game and its clock stand still, nothing is drawn and the
//      sound is suspended. tarneeb_pause forgets the last frame's time, so the first frame after
//      steps 1/60 s.
//   5. A frame is drawn only when the picture changed (WebRenderer); tarneeb_frames_drawn counts
//      the frames drawn on the canvas.
//   6. When the game quits (Engine::Quit) tarneeb_tick answers -2 and the page ends the loop.
#pragma once

#include <cstdint>
#include <memory>

#include "WebAudio.h"
#include "WebDevice.h"
#include "WebFrameClock.h"
#include "WebInput.h"
#include "WebRenderer.h"
#include "WebTextRasterizer.h"

class Engine;

class WebLoop {
public:
    /// Installs the backend in `engine` (which must outlive the loop) and in the text-raster and
    /// device seams. `clock` is the game clock's speed-up (1 to 50).
    WebLoop(Engine& engine, int clock);
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;
    /// Takes the backend out of its seams again.
    ~WebLoop();

    /// The live loop, or null.
    static WebLoop* current() { return current_; }

    std::int64_t framesDrawn() const { return renderer_.framesDrawn(); }
    std::int64_t framesRun() const { return framesRun_; }

    /// Asks the page to start the loop once its web font has loaded (rule 1).
    void Start();
    /// One frame at page time `nowMs` on a canvas of `width` x `height` pixels; the answer of
    /// rule 3 (or -2, rule 6).
    double Tick(double nowMs, int width, int height);
    /// The page stopped calling (rule 4).
    void Pause() { clock_.Pause(); }
    void Event(const WebInput::Event& event) { input_.Push(event); }

private:
    static inline WebLoop* current_ = nullptr;

    Engine& engine_;
    WebFrameClock clock_;
    WebRenderer renderer_;
    WebTextRasterizer rasterizer_;
    WebInput input_;
    WebAudio audio_;
    WebDevice device_;
    std::int64_t framesRun_ = 0;
};
