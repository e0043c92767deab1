#include "OffscreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "platform/Debug.h"
#include "platform/Engine.h"

OffscreenCapture::OffscreenCapture(Engine& engine) : engine_(engine) {
    // Set before anything initialises SDL; an environment variable still wins, as SDL intends.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    MatchScreenSize();
    TextRasterizer::Install(&rasterizer_);
}

OffscreenCapture::~OffscreenCapture() {
    if (TextRasterizer::instance() == &rasterizer_) TextRasterizer::Install(nullptr);
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCapture::MatchScreenSize() {
    const int width = engine_.screenWidth(), height = engine_.screenHeight();
    if (surface_ && width == width_ && height == height_) return;
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("OffscreenCapture: no image of that size: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(std::string("OffscreenCapture: no software renderer: ") + SDL_GetError());
    width_ = width;
    height_ = height;
    scene_ = std::make_unique<SceneRenderer>(renderer_);
}

void OffscreenCapture::DrawFrame(const Scene& scene) { Draw(scene, false); }

void OffscreenCapture::DrawNow(const Scene& scene) { Draw(scene, true); }

void OffscreenCapture::Draw(const Scene& scene, bool force) {
    const bool resized = engine_.screenWidth() != width_ || engine_.screenHeight() != height_;
    MatchScreenSize();
    const bool changed = engine_.TakeChanged();
    if (scene_->DrawIfChanged(scene, width_, height_, force || changed || resized)) {
        SDL_RenderFlush(renderer_);  // the image must hold the frame before anyone reads it
        ++drawn_;
    } else {
        ++skipped_;
    }
}

bool OffscreenCapture::SavePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Debug::LogError("the screenshot " + path + " could not be written: " + IMG_GetError());
        return false;
    }
    return true;
}

std::uint32_t OffscreenCapture::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}
