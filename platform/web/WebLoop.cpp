#include "WebLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Device.h"
#include "platform/Engine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxFrameSeconds = 0.1;

// clang-format off
EM_JS(void, page_start, (), { TarneebPage.start(); });
// clang-format on

}  // namespace

WebLoop::WebLoop(Engine& engine, int clock)
    : engine_(engine), clock_(std::clamp(clock, 1, 50)), renderer_(engine) {
    current_ = this;
    engine_.SetInputDevice(&input_);
    engine_.SetRenderer(&renderer_);
    engine_.SetAudioOutput(&audio_);
    TextRasterizer::Install(&rasterizer_);
    Device::SetBackend(&device_);
}

WebLoop::~WebLoop() {
    Device::SetBackend(nullptr);
    if (TextRasterizer::instance() == &rasterizer_) TextRasterizer::Install(nullptr);
    engine_.SetAudioOutput(nullptr);
    engine_.SetRenderer(nullptr);
    engine_.SetInputDevice(nullptr);
    if (current_ == this) current_ = nullptr;
}

void WebLoop::Start() { page_start(); }

double WebLoop::Tick(double nowMs, int width, int height) {
    if (engine_.quitRequested()) return -2;
    const double elapsed = lastMs_ < 0 ? kFrame : std::max(0.0, (nowMs - lastMs_) / 1000.0);
    lastMs_ = nowMs;
    // Rule 2: what passed beyond a frame while nothing was due passes without frames.
    const double skipped = std::clamp(elapsed - kFrame, 0.0, idleFor_);
    engine_.SkipIdleTime(skipped * clock_);
    engine_.SetScreenSize(std::max(1, width), std::max(1, height));
    engine_.RunFrame(std::clamp(elapsed - skipped, 0.0, kMaxFrameSeconds) * clock_);
    ++framesRun_;
    if (engine_.quitRequested()) return -2;

    idleFor_ = input_.holdsEvents() ? 0 : engine_.SecondsUntilDue() / clock_;
    if (std::isinf(idleFor_)) return -1;
    return idleFor_;
}

// ---------------------------------------------------------------- the page's calls

extern "C" {

EMSCRIPTEN_KEEPALIVE double tarneeb_tick(double nowMs, int width, int height) {
    WebLoop* loop = WebLoop::current();
    return loop ? loop->Tick(nowMs, width, height) : -2;
}

EMSCRIPTEN_KEEPALIVE void tarneeb_event(int kind, float x, float y, int mouse) {
    WebLoop* loop = WebLoop::current();
    if (!loop || kind < 0 || kind > 4) return;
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
