/*
 * Paints the throw line and the two caption backings in code, each into a fresh texture through a
 * Painter. Make only wraps the paint functions in TableArt::Lazy, and Get keeps one such set for
 * the whole process.
 */
#include "HandArt.h"

#include "Painter.h"
#include "TableArt.h"

namespace {

std::shared_ptr<const Texture> ThrowLine() {
    auto t = std::make_shared<Texture>(HandArt::kLineWidth, HandArt::kLineHeight);
    Painter p(*t);
    const float w = float(HandArt::kLineWidth), h = float(HandArt::kLineHeight);
    const float mid = w / 2, y = h * 0.62f, thick = 4;
    const std::uint32_t white = Painter::Rgba(255, 255, 255);
    // Dashes from the middle outwards, so both halves match; the arrow sits in the gap between.
    constexpr float kDash = 24, kGap = 14, kArrowGap = 30;
    // Only the right half is stepped and each dash is mirrored to w - x. With a width of 640, x
    // runs from 350 to 578 in steps of 38, giving seven whole dashes a side; one that would pass w
    // - 2 is left out.
    for (float x = mid + kArrowGap; x + kDash <= w - 2; x += kDash + kGap) {
        p.FillRoundedRect(x, y - thick / 2, x + kDash, y + thick / 2, thick / 2, white);
        p.FillRoundedRect(w - x - kDash, y - thick / 2, w - x, y + thick / 2, thick / 2, white);
    }
    // A small arrow pointing up, onto the table.
    p.FillPolygon({{mid, 3}, {mid + 17, 21}, {mid + 6, 21}, {mid + 6, y + thick / 2}, {mid - 6, y + thick / 2},
                   {mid - 6, 21}, {mid - 17, 21}},
                  white);
    return t;
}

// The radius is half the height, less the one pixel of inset, so the ends come out as half
// circles: 30 for a height of 62.
std::shared_ptr<const Texture> Backing(int width, int height) {
    auto t = std::make_shared<Texture>(width, height);
    Painter p(*t);
    const float r = float(height) / 2;
    p.FillRoundedRect(1, 1, float(width) - 1, float(height) - 1, r - 1, Painter::Rgba(12, 10, 8, 170));
    p.StrokeRoundedRect(1, 1, float(width) - 1, float(height) - 1, r - 1, 2, Painter::Rgba(236, 190, 84, 150));
    return t;
}

}  // namespace

HandArt HandArt::Make() {
    HandArt a;
    a.throwLine = TableArt::Lazy(ThrowLine);
    a.captionBacking = TableArt::Lazy(2, [](int i) {
        return i == 0 ? Backing(kHintWidth, kCaptionHeight) : Backing(kAnswerWidth, kCaptionHeight);
    });
    return a;
}

const HandArt& HandArt::Get() {
    static const HandArt art = Make();
    return art;
}
