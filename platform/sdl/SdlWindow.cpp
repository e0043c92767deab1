#include "SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "SdlAudio.h"
#include "platform/Debug.h"
#include "platform/Engine.h"

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowSettings& settings, std::string& error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->settings_ = settings;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display could be opened (") + SDL_GetError() +
                "); run the game with --headless to play it without a window";
        return nullptr;
    }
    w->videoStarted_ = true;

    // The display the window opens on: the one under the asked position, else the first.
    int display = 0;
    if (settings.x >= 0 && settings.y >= 0) {
        const SDL_Point at{settings.x, settings.y};
        display = std::max(0, SDL_GetPointDisplayIndex(&at));
    }
    // High-DPI aware: where the system scales windows (Wayland), the window keeps its size in
    // points and SDL draws at the screen's real pixels instead of a blurred enlargement.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = settings.x < 0 ? int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)) : settings.x;
    int y = settings.y < 0 ? int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)) : settings.y;
    int width = settings.width, height = settings.height;
    SDL_Rect bounds{};
    if (settings.fullscreen) {
        // Desktop fullscreen asks the window manager to resize the window; on an X server without
        // one the window keeps the size it was made with while SDL reports the display's, and
        // the table is drawn partly outside it. Made at the display's own place and size first,
        // it fills the display with a window manager or without.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            x = bounds.x;
            y = bounds.y;
            width = bounds.w;
            height = bounds.h;
        }
    } else if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        FitInto(width, height, bounds.w, bounds.h);  // a window larger than the display would be cut
    }
    w->window_ = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
    if (!w->window_) {
        error = std::string("no window could be opened (") + SDL_GetError() +
                "); run the game with --headless to play it without a window";
        return nullptr;
    }

    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
        w->software_ = true;
    }
    SDL_RendererInfo info;
    if (w->renderer_ && SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        w->software_ = true;
    if (!w->renderer_) {
        error = std::string("the window cannot be drawn in (") + SDL_GetError() +
                "); run the game with --headless to play it without a window";
        return nullptr;
    }

    try {
        w->scene_ = std::make_unique<SceneRenderer>(w->renderer_);
        w->scene_->SetReleasePixels(settings.releasePixels);
        w->rasterizer_ = std::make_unique<SdlTextRasterizer>();
    } catch (const FontSet::Unavailable& e) {
        error = e.what();
        return nullptr;
    }
    TextRasterizer::Install(w->rasterizer_.get());

    // What the system gave, which the game draws for (a window manager may have its own ideas).
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    w->WindowSize(pointsWide, pointsHigh);
    w->DrawingSize(pixelsWide, pixelsHigh);
    Debug::Log("window: " + std::to_string(pointsWide) + " x " + std::to_string(pointsHigh) + " points, drawn at " +
               std::to_string(pixelsWide) + " x " + std::to_string(pixelsHigh) + " pixels" +
               (settings.fullscreen ? ", fullscreen" : ""));
    return w;
}

void SdlWindow::FitInto(int& width, int& height, int maxWidth, int maxHeight) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width <= maxWidth && height <= maxHeight) return;
    const double scale = std::min(static_cast<double>(std::max(1, maxWidth)) / width,
                                  static_cast<double>(std::max(1, maxHeight)) / height);
    width = std::max(1, static_cast<int>(std::floor(width * scale + 1e-9)));
    height = std::max(1, static_cast<int>(std::floor(height * scale + 1e-9)));
}

SdlWindow::~SdlWindow() {
    Detach();
    if (rasterizer_ && TextRasterizer::instance() == rasterizer_.get()) TextRasterizer::Install(nullptr);
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

void SdlWindow::Position(int& x, int& y) const { SDL_GetWindowPosition(window_, &x, &y); }

void SdlWindow::DrawingSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::Run(Engine& engine) {
    Attach(engine);
    while (Step()) {
    }
    Detach();
}

void SdlWindow::Attach(Engine& engine) {
    Detach();
    engine_ = &engine;
    input_ = std::make_unique<SdlInput>(engine);
    engine.SetInputDevice(input_.get());
    engine.SetRenderer(this);
    int width = 0, height = 0;
    DrawingSize(width, height);
    engine.SetScreenSize(width, height);
    engine.MarkChanged();
    lastTick_ = 0;
    idleFor_ = 0;
}

void SdlWindow::Detach() {
    if (!engine_) return;
    engine_->SetInputDevice(nullptr);
    engine_->SetRenderer(nullptr);
    engine_ = nullptr;
    input_.reset();
}

bool SdlWindow::Step() {
    if (!engine_) return false;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto since = [frequency](std::uint64_t tick) {
        return static_cast<double>(SDL_GetPerformanceCounter() - tick) / frequency;
    };
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const double cap = 1.0 / std::max(1, settings_.maxFramesPerSecond);
    const double elapsed = lastTick_ == 0 ? cap : static_cast<double>(start - lastTick_) / frequency;
    lastTick_ = start;
    // Time spent asleep with nothing due passes without frames; the frame itself steps one
    // frame's length, so an animation that input starts now does not begin with a jump. A stall
    // while something moves (a dragged window) still counts as at most maxFrameSeconds.
    const double skipped = std::clamp(elapsed - cap, 0.0, idleFor_);
    engine_->SkipIdleTime(skipped);
    engine_->RunFrame(std::clamp(elapsed - skipped, 0.0, settings_.maxFrameSeconds));
    if (input_->closeRequested() || engine_->quitRequested()) return false;

    const double spent = since(start);
    if (spent < cap) SDL_Delay(static_cast<Uint32>((cap - spent) * 1000.0));

    idleFor_ = input_->holdsEvents() ? 0 : engine_->SecondsUntilDue();
    double remaining = std::min(idleFor_, settings_.maxSleepSeconds) - since(start);
    if (remaining > 0 && audio_) {
        // The sound device sleeps too once the last sound has played out; until then the loop
        // wakes when it ends, to pause it.
        audio_->PauseWhenSilent();
        if (const double sound = audio_->SecondsOfSound(); sound > 0) remaining = std::min(remaining, sound + 0.02);
    }
    if (remaining > 0) {
        // Nothing moves and nothing is due: sleep until input arrives or the next wait ends.
        // The event stays queued for the next frame's input.
        const std::uint64_t asleep = SDL_GetPerformanceCounter();
        if (std::isinf(remaining))
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(std::ceil(remaining * 1000.0), 3600e3)));
        ++sleeps_;
        asleep_ += since(asleep);
    }
    return true;
}

void SdlWindow::DrawFrame(const Scene& scene) {
    if (!engine_) return;
    int width = 0, height = 0;
    DrawingSize(width, height);
    engine_->SetScreenSize(width, height);  // marks a change when the size differs
    if (scene_->DrawIfChanged(scene, width, height, engine_->TakeChanged())) {
        SDL_RenderPresent(renderer_);
        ++presented_;
    } else {
        ++skipped_;
    }
}
