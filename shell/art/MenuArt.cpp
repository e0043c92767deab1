/*
 * Paints the menu's pictures in code: backdrop, title, panels, buttons, place frame and avatar
 * ring. Most of them start from Plate, which draws a shadowed, bordered body, and then add their
 * own details with a second Painter on the same texture. Later strokes lie over earlier ones, so
 * the order of the calls is part of each picture. Make hands these paint functions to
 * TableArt::Lazy, and Get holds the one shared set.
 */
#include "MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Painter.h"
#include "TableArt.h"

namespace {

using Rgba = std::uint32_t;
constexpr Rgba kGold = Painter::Rgba(236, 190, 84);
constexpr Rgba kDeepGold = Painter::Rgba(150, 96, 20);
constexpr Rgba kRed = Painter::Rgba(200, 28, 40);

// Sizes come in as floats because the painting coordinates are floats; any fraction is cut off
// here.
std::shared_ptr<Texture> Blank(float w, float h) { return std::make_shared<Texture>(int(w), int(h)); }

// An eight-pointed star (two squares, one turned by 45 degrees), the pattern of the backdrop.
std::vector<Point2> Star(float cx, float cy, float outer, float inner) {
    // Sixteen corners, 22.5 degrees apart, alternate between the outer and inner radius. Since y
    // runs down, subtracting the cosine puts corner 0 at the top, and corner 4 points straight
    // right.
    std::vector<Point2> points;
    for (int i = 0; i < 16; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = float(i) * 3.14159265f / 8.f;
        points.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return points;
}

std::shared_ptr<Texture> Backdrop() {
    const int w = 960, h = 540;
    auto t = std::make_shared<Texture>(w, h);
    // A deep wine-red glow in the middle fading to near black at the edges.
    std::vector<float> shade(static_cast<std::size_t>(w));
    // These writes replace whole pixels instead of painting over them, so the gradient has to be
    // finished before the stars and the rule are drawn.
    for (int y = 0; y < h; ++y) {
        Painter::RadialRow(w, h, y, 0.6f, 0.8f, shade.data());
        for (int x = 0; x < w; ++x) {
            // A shade of 0 gives the glow colour (92, 22, 36) and 1 the edge colour (18, 6, 14);
            // 0.5 gives (55, 14, 25).
            const float v = shade[std::size_t(x)];
            const auto mix = [v](float a, float b) { return int(a + (b - a) * v); };
            t->pixels[std::size_t(y) * w + std::size_t(x)] = Painter::Rgba(mix(92, 18), mix(22, 6), mix(36, 14));
        }
    }
    Painter p(*t);
    // A lattice of stars in faint gold, every other row shifted.
    for (int row = 0; row * 60 < h + 60; ++row) {
        for (int col = -1; col * 60 < w + 60; ++col) {
            const float cx = float(col) * 60 + (row % 2 ? 30.f : 0.f), cy = float(row) * 60;
            p.FillPolygon(Star(cx, cy, 16, 9), Painter::Rgba(236, 190, 84, 26));
            p.FillCircle(cx, cy, 3, Painter::Rgba(236, 190, 84, 40));
        }
    }
    // A gold rule near each edge.
    p.StrokeRoundedRect(14, 14, float(w) - 14, float(h) - 14, 18, 2, Painter::Rgba(236, 190, 84, 110));
    return t;
}

// The body stops 5 pixels short of the right edge and 8 short of the bottom, which leaves room for
// the shadow to show. Callers must therefore centre their details on (h - 8) / 2, not h / 2, and
// measure right-hand insets from w - 5.
std::shared_ptr<Texture> Plate(float w, float h, float radius, Rgba top, Rgba bottom, Rgba border, float borderWidth) {
    auto t = Blank(w, h);
    Painter p(*t);
    p.FillRoundedRect(4, 7, w - 1, h - 1, radius, Painter::Rgba(0, 0, 0, 110));  // shadow
    p.FillRoundedRectGradient(0, 0, w - 5, h - 8, radius, top, bottom);
    p.StrokeRoundedRect(0, 0, w - 5, h - 8, radius, borderWidth, border);
    return t;
}

std::shared_ptr<Texture> Title() {
    const float w = MenuArt::kTitleWidth, h = MenuArt::kTitleHeight;
    auto t = Plate(w, h, 40, Painter::Rgba(46, 16, 20, 240), Painter::Rgba(22, 8, 10, 240), kGold, 4);
    Painter p(*t);
    p.StrokeRoundedRect(14, 14, w - 19, h - 22, 28, 1.5f, Painter::Rgba(236, 190, 84, 150));
    // The four suits, two on each side of the name.
    const float cy = (h - 8) / 2;
    // The places mirror each other about the middle of the body, not of the texture: 70 pairs with
    // w - 5 - 70 = w - 75, and 150 with w - 155.
    p.FillSuit(0, 70, cy, 52, kRed);
    p.FillSuit(2, 150, cy, 52, Painter::Rgba(235, 228, 214));
    p.FillSuit(1, w - 155, cy, 52, kRed);
    p.FillSuit(3, w - 75, cy, 52, Painter::Rgba(235, 228, 214));
    return t;
}

std::shared_ptr<Texture> GoldButton(float w, float h) {
    auto t = Plate(w, h, 30, Painter::Rgba(252, 218, 120), Painter::Rgba(212, 146, 38), Painter::Rgba(120, 70, 10), 3);
    Painter p(*t);
    p.StrokeRoundedRect(7, 7, w - 12, h - 15, 24, 1.5f, Painter::Rgba(255, 246, 210, 170));
    return t;
}

// Star middles stand at x 38, 66 and 94. The step of 28 is twice the outer radius of 14, so
// neighbouring stars just meet at their tips; a larger radius needs a wider step.
std::shared_ptr<Texture> DifficultyButton(int stars) {
    const float w = MenuArt::kButtonWidth, h = MenuArt::kButtonHeight;
    auto t = GoldButton(w, h);
    Painter p(*t);
    // Stars at the button's left end, the caption in the middle.
    for (int i = 0; i < stars; ++i)
        p.FillPolygon(Star(38 + float(i) * 28, (h - 8) / 2, 14, 6), Painter::Rgba(150, 30, 30));
    return t;
}

std::shared_ptr<Texture> BackButton() {
    const float w = MenuArt::kBackWidth, h = MenuArt::kBackHeight;
    auto t = Plate(w, h, 26, Painter::Rgba(70, 40, 30, 245), Painter::Rgba(36, 20, 14, 245), kGold, 3);
    Painter p(*t);
    // An arrow at the right end, pointing right: back, for a reader from right to left.
    const float cy = (h - 8) / 2, x = w - 46;
    p.FillPolygon({{x + 22, cy}, {x, cy - 18}, {x, cy + 18}}, kGold);
    // The shaft runs one pixel into the arrowhead, so no seam shows between the two shapes.
    p.FillRect(x - 22, cy - 6, x + 1, cy + 6, kGold);
    return t;
}

// The shadow is filled across the whole frame, so its middle has to be wiped afterwards. That is
// done by writing zero pixels directly, since painting a transparent colour over it would not
// remove what is there. The wipe begins 16 pixels in from each side and must stay in step with the
// border widths.
std::shared_ptr<Texture> PlaceFrame() {
    const float w = MenuArt::kPlaceFrameWidth, h = MenuArt::kPlaceFrameHeight;
    auto t = Blank(w, h);
    Painter p(*t);
    p.FillRoundedRect(5, 8, w, h, 20, Painter::Rgba(0, 0, 0, 120));
    p.StrokeRoundedRect(2, 2, w - 4, h - 4, 18, 14, kGold);
    p.StrokeRoundedRect(8, 8, w - 10, h - 10, 12, 2, kDeepGold);
    // Clear the shadow under the picture: the preview fills the frame's middle.
    for (int y = 16; y < int(h) - 16; ++y)
        for (int x = 16; x < int(w) - 16; ++x) t->pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 0;
    return t;
}

std::shared_ptr<Texture> AvatarRing() {
    const float s = MenuArt::kAvatarRing, c = s / 2;
    auto t = Blank(s, s);
    Painter p(*t);
    p.FillCircle(c + 3, c + 5, c - 4, Painter::Rgba(0, 0, 0, 120));
    p.FillCircle(c, c, c - 4, Painter::Rgba(30, 14, 12));
    // The gold band reaches one pixel beyond the dark disc (c - 3 against c - 4), so no dark rim
    // is left outside it.
    p.FillRing(c, c, c - 14, c - 3, kGold);
    p.FillRing(c, c, c - 16, c - 14, kDeepGold);
    return t;
}

}  // namespace

MenuArt MenuArt::Make() {
    MenuArt a;
    a.backdrop = TableArt::Lazy(Backdrop);
    a.title = TableArt::Lazy(Title);
    a.panel = TableArt::Lazy([] {
        return Plate(kPanelWidth, kPanelHeight, 44, Painter::Rgba(40, 24, 20, 225), Painter::Rgba(16, 10, 8, 225), kGold,
                     4);
    });
    a.button = TableArt::Lazy([] { return GoldButton(kButtonWidth, kButtonHeight); });
    a.smallButton = TableArt::Lazy([] { return GoldButton(kSmallButtonWidth, kSmallButtonHeight); });
    a.backButton = TableArt::Lazy(BackButton);
    // The index counts from 0 and the stars from 1, so pictures 0, 1 and 2 carry one, two and
    // three stars.
    a.difficulty = TableArt::Lazy(3, [](int i) { return DifficultyButton(i + 1); });
    a.placeFrame = TableArt::Lazy(PlaceFrame);
    a.avatarRing = TableArt::Lazy(AvatarRing);
    a.dialog = TableArt::Lazy([] {
        return Plate(kDialogWidth, kDialogHeight, 40, Painter::Rgba(60, 20, 24, 250), Painter::Rgba(26, 8, 10, 250),
                     kGold, 4);
    });
    return a;
}

const MenuArt& MenuArt::Get() {
    // Built on the first call and kept until the process ends, so references handed out stay valid
    // while the game runs.
    static const MenuArt art = Make();
    return art;
}
