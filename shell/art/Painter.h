// Painter: draws shapes into a Texture, for the art our own code makes at start-up. Shapes are
// anti-aliased by sampling each pixel 4 x 4 times; colours are 0xRRGGBBAA and blend over what is
// there. Coordinates are texture pixels, origin top left, y down.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Texture.h"

struct Point2 {
    float x = 0, y = 0;
};

/// Whole pixels from (x0, y0) to (x1, y1), both included; empty when x1 < x0.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

class Painter {
public:
    explicit Painter(Texture& target) : t_(target) {}

    static constexpr std::uint32_t Rgba(int r, int g, int b, int a = 255) {
        return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | std::uint32_t(a);
    }
    /// Scales a colour's alpha.
    static std::uint32_t WithAlpha(std::uint32_t rgba, float alpha);

    void Clear(std::uint32_t rgba);
    /// Fills every pixel of the box (x0, y0)-(x1, y1) inside `inside` (a test on a point),
    /// blending `colorAt` of the pixel's centre by the pixel's coverage. The pixels of `hole`
    /// lie wholly outside the shape and those of `core` wholly inside: neither is tested.
    template <class Inside, class ColorAt>
    void FillShape(float x0, float y0, float x1, float y1, Inside inside, ColorAt colorAt, PixelBox hole = {},
                   PixelBox core = {}) {
        const int px0 = x0 < 0 ? 0 : int(x0), py0 = y0 < 0 ? 0 : int(y0);
        const int px1 = int(x1) + 1 < t_.width ? int(x1) + 1 : t_.width - 1;
        const int py1 = int(y1) + 1 < t_.height ? int(y1) + 1 : t_.height - 1;
        constexpr int kSub = 4;  // samples per pixel along each axis
        for (int y = py0; y <= py1; ++y) {
            const bool holeRow = y >= hole.y0 && y <= hole.y1 && hole.x0 <= hole.x1;
            const bool coreRow = y >= core.y0 && y <= core.y1;
            for (int x = px0; x <= px1; ++x) {
                if (holeRow && x == hole.x0) {
                    x = hole.x1;
                    continue;
                }
                if (coreRow && x >= core.x0 && x <= core.x1) {
                    Blend(x, y, colorAt(float(x) + 0.5f, float(y) + 0.5f), 1.f);
                    continue;
                }
                // A pixel whose corners and centre agree is taken as wholly in or out; only the
                // pixels on an edge are sampled finely.
                const float fx = float(x), fy = float(y);
                const bool c0 = inside(fx + 0.01f, fy + 0.01f), c1 = inside(fx + 0.99f, fy + 0.01f);
                const bool c2 = inside(fx + 0.01f, fy + 0.99f), c3 = inside(fx + 0.99f, fy + 0.99f);
                const bool cc = inside(fx + 0.5f, fy + 0.5f);
                if (c0 == c1 && c1 == c2 && c2 == c3 && c3 == cc) {
                    if (cc) Blend(x, y, colorAt(fx + 0.5f, fy + 0.5f), 1.f);
                    continue;
                }
                int hits = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx)
                        if (inside(float(x) + (float(sx) + 0.5f) / kSub, float(y) + (float(sy) + 0.5f) / kSub)) ++hits;
                if (hits) Blend(x, y, colorAt(float(x) + 0.5f, float(y) + 0.5f), float(hits) / (kSub * kSub));
            }
        }
    }
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, std::uint32_t rgba);
    /// A rounded rectangle shaded from `top` to `bottom`.
    void FillRoundedRectGradient(float x0, float y0, float x1, float y1, float radius, std::uint32_t top,
                                 std::uint32_t bottom);
    void StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float width, std::uint32_t rgba);
    void FillEllipse(float cx, float cy, float rx, float ry, std::uint32_t rgba);
    void FillCircle(float cx, float cy, float r, std::uint32_t rgba) { FillEllipse(cx, cy, r, r, rgba); }
    void FillRing(float cx, float cy, float r0, float r1, std::uint32_t rgba);
    void FillPolygon(const std::vector<Point2>& points, std::uint32_t rgba);
    void FillRect(float x0, float y0, float x1, float y1, std::uint32_t rgba);
    /// Whether (x, y) lies inside a suit symbol (CardSigns order: hearts, diamonds, spades,
    /// clubs) drawn in the unit box -0.5..0.5, y down. The one outline of each suit: every pip,
    /// index, trump sign, suit button and menu picture is painted from it.
    static bool InSuit(int suit, float x, float y);
    /// A suit symbol centred at (cx, cy), `size` pixels tall; `flip` turns it upside down.
    void FillSuit(int suit, float cx, float cy, float size, std::uint32_t rgba, bool flip = false);
    /// Draws `src` with its top left at (x, y), blending by its alpha; `flip` turns it 180 degrees.
    void Blit(const Texture& src, int x, int y, bool flip = false);
    /// Draws `src` centred at (cx, cy).
    void BlitCentered(const Texture& src, float cx, float cy, bool flip = false);
    /// Draws the part `from` of `src` scaled into the box (x0, y0)-(x1, y1), each pixel the mean
    /// of 3 x 3 filtered samples (smooth edges at any scale); `flip` turns it 180 degrees.
    void BlitScaled(const Texture& src, PixelBox from, float x0, float y0, float x1, float y1, bool flip = false);
    /// The smallest box holding every pixel of `src` that is not wholly see-through; empty
    /// (x1 < x0) for a blank picture.
    static PixelBox InkBox(const Texture& src);

    /// Blends one colour over one pixel with an extra coverage factor.
    void Blend(int x, int y, std::uint32_t rgba, float coverage);

private:
    Texture& t_;
};
