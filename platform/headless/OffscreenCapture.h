// OffscreenCapture: the headless engine's renderer. It draws with the window's own SceneRenderer
// into SDL's software renderer on an image of the engine's screen size, which it can save as PNG
// or read pixel by pixel; no video or audio device is needed. Whoever runs the engine owns it and
// installs it (Engine::SetRenderer); it installs its text rasteriser while it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlTextRasterizer.h"

class Engine;
struct SDL_Surface;
struct SDL_Renderer;

class OffscreenCapture : public FrameRenderer {
public:
    /// Sets SDL's video and audio drivers to "dummy" (no device needed by anything later made)
    /// and makes an image of the engine's screen size. Throws FontSet::Unavailable when the
    /// fonts are missing.
    explicit OffscreenCapture(Engine& engine);
    OffscreenCapture(const OffscreenCapture&) = delete;
    OffscreenCapture& operator=(const OffscreenCapture&) = delete;
    ~OffscreenCapture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Frames actually drawn, and frames left as they were because nothing had changed.
    std::int64_t framesDrawn() const { return drawn_; }
    std::int64_t framesSkipped() const { return skipped_; }
    const SceneRenderer& sceneRenderer() const { return *scene_; }

    /// The engine's draw step: draws when something changed (Engine::TakeChanged, or the scene
    /// looks different), else keeps the last image. Follows the engine's screen size.
    void DrawFrame(const Scene& scene) override;
    /// Draws the scene now, changed or not.
    void DrawNow(const Scene& scene);
    /// The last image encoded as PNG into `png`; the reason when it cannot be (else empty).
    std::string EncodePng(std::vector<unsigned char>& png) const;
    /// Writes the last image as PNG, whole or not at all (PictureFile); false (and one error
    /// line) when it cannot be written.
    bool SavePng(const std::string& path) const;
    /// The colour at a pixel of the last image as 0xRRGGBBAA; 0 outside the image.
    std::uint32_t PixelAt(int x, int y) const;

private:
    void MatchScreenSize();
    void Draw(const Scene& scene, bool force);

    Engine& engine_;
    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    SdlTextRasterizer rasterizer_;
    std::int64_t drawn_ = 0, skipped_ = 0;
};
