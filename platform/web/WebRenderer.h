// WebRenderer: draws the loaded scene on the page's canvas (2D), from the frame plan every
// backend shares (platform/FramePlan). Each painted picture is uploaded to the page once, the
// first time it is drawn, and its pixels are then released (Texture::ReleasePixels): the page's
// image is its only copy and stays for the page's life. Tinted pictures are multiplied once per
// colour and kept; texts are drawn by the browser with the web font at their on-screen size, so the browser
// joins and orders Arabic itself (a line holding right-to-left letters is drawn right to left).
// A frame is drawn only when it would look different from the last one drawn. The web loop owns
// it and installs it as the engine's renderer.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/FramePlan.h"
#include "platform/FrameRenderer.h"

class Engine;

class WebRenderer : public FrameRenderer {
public:
    explicit WebRenderer(Engine& engine) : engine_(engine) {}

    /// Frames actually drawn on the canvas.
    std::int64_t framesDrawn() const { return drawn_; }
    std::int64_t framesSkipped() const { return skipped_; }

    /// The engine's draw step: draws when something changed (Engine::TakeChanged) or the plan
    /// differs from the last one drawn; else the canvas keeps its picture.
    void DrawFrame(const Scene& scene) override;

private:
    // What a draw of the last frame showed, kept to tell whether the next one looks the same.
    struct Shown {
        FrameDraw::Kind kind = FrameDraw::Kind::Sprite;
        int clip = 0;
        double angle = 0;
        bool flipX = false, flipY = false;
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        FrameQuad quad;
        std::uint64_t pictureId = 0;
        std::string text;
        int pixelSize = 0;
        float along = 1, across = 1;
        bool bold = false;
        TextMesh::Alignment alignment = TextMesh::Alignment::Center;
        float anchorX = 0, anchorY = 0;
        bool operator==(const Shown&) const = default;
    };

    bool SameAsShown(const FramePlan& plan) const;
    void Remember(const FramePlan& plan);
    void Draw(const FramePlan& plan);
    /// Uploads the picture of a draw once; false when it has no pixels to give.
    bool Upload(const FrameDraw& draw);

    Engine& engine_;
    FramePlanner planner_;
    int shownWidth_ = 0, shownHeight_ = 0;
    std::vector<FrameClip> shownClips_;
    std::vector<Shown> shown_;
    bool haveShown_ = false;
    std::unordered_set<std::uint64_t> uploaded_;  // ids of the pictures the page holds
    std::vector<std::uint8_t> rgba_;                             // kept for its capacity
    std::int64_t drawn_ = 0, skipped_ = 0;
};
