/*
 * Connects the engine to the page's script. The constructor puts the backend objects in their
 * seams, the exported C functions find the live loop through current_, and Tick turns a page time
 * into engine time, one frame and the wait that follows. Events only join the input queue, which
 * the engine reads during a frame.
 */
#include "WebLoop.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Device.h"
#include "platform/Engine.h"

namespace {

// clang-format off
EM_JS(void, page_start, (), { TarneebPage.start(); });
// clang-format on

}  // namespace

WebLoop::WebLoop(Engine& engine, int clock) : engine_(engine), clock_(clock), renderer_(engine) {
    current_ = this;
    engine_.SetInputDevice(&input_);
    engine_.SetRenderer(&renderer_);
    engine_.SetAudioOutput(&audio_);
    TextRasterizer::Install(&rasterizer_);
    Device::SetBackend(&device_);
}

WebLoop::~WebLoop() {
    // The seams are emptied here because the members they point to are destroyed right after this
    // body.
    Device::SetBackend(nullptr);
    // A different rasteriser installed in the meantime stays in place.
    if (TextRasterizer::instance() == &rasterizer_) TextRasterizer::Install(nullptr);
    engine_.SetAudioOutput(nullptr);
    engine_.SetRenderer(nullptr);
    engine_.SetInputDevice(nullptr);
    if (current_ == this) current_ = nullptr;
}

void WebLoop::Start() { page_start(); }

double WebLoop::Tick(double nowMs, int width, int height) {
    if (engine_.quitRequested()) return -2;
    const WebFrameClock::Step step = clock_.Next(nowMs);
    // Idle time passes before the frame, so the frame's own step stays short after a long wait.
    engine_.SkipIdleTime(step.skip);
    // A canvas reported as zero or negative still gives the engine a screen of at least one pixel
    // each way.
    engine_.SetScreenSize(std::max(1, width), std::max(1, height));
    engine_.RunFrame(step.frame);
    ++framesRun_;
    // The frame just run may itself have asked to quit.
    if (engine_.quitRequested()) return -2;
    return clock_.Wait(engine_.SecondsUntilDue(), input_.holdsEvents());
}

// ---------------------------------------------------------------- the page's calls

extern "C" {

EMSCRIPTEN_KEEPALIVE double tarneeb_tick(double nowMs, int width, int height) {
    WebLoop* loop = WebLoop::current();
    // With no live loop the page gets the same answer as after a quit.
    return loop ? loop->Tick(nowMs, width, height) : -2;
}

EMSCRIPTEN_KEEPALIVE void tarneeb_event(int kind, float x, float y, int mouse) {
    WebLoop* loop = WebLoop::current();
    // Numbers outside the enum's 0 to 5 are dropped before the cast.
    if (!loop || kind < 0 || kind > 5) return;
    loop->Event({static_cast<WebInput::Kind>(kind), x, y, mouse != 0});
}

EMSCRIPTEN_KEEPALIVE void tarneeb_pause() {
    if (WebLoop* loop = WebLoop::current()) loop->Pause();
}

EMSCRIPTEN_KEEPALIVE int tarneeb_frames_drawn() {
    WebLoop* loop = WebLoop::current();
    return loop ? static_cast<int>(loop->framesDrawn()) : 0;
}

}  // extern "C"
