#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace {
struct Rgbaf {
    float r, g, b, a;
};
Rgbaf Unpack(std::uint32_t c) {
    return {float((c >> 24) & 255) / 255.f, float((c >> 16) & 255) / 255.f, float((c >> 8) & 255) / 255.f,
            float(c & 255) / 255.f};
}
std::uint32_t Pack(Rgbaf c) {
    // Rounds half away from zero, as lround does, without the library call (v is never negative).
    auto q = [](float v) { return std::uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return (q(c.r) << 24) | (q(c.g) << 16) | (q(c.b) << 8) | q(c.a);
}

// The band between the corners, wholly inside a rounded rectangle: its pixels need no test.
PixelBox RoundedRectCore(float x0, float y0, float x1, float y1, float r) {
    return {int(std::ceil(x0)), int(std::ceil(y0 + r)), int(std::floor(x1)) - 1, int(std::floor(y1 - r)) - 1};
}

bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    const float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

bool InPolygon(const std::vector<Point2>& p, float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    }
    return inside;
}
}  // namespace

std::uint32_t Painter::WithAlpha(std::uint32_t rgba, float alpha) {
    const float a = float(rgba & 255) * std::clamp(alpha, 0.f, 1.f);
    return (rgba & 0xffffff00u) | std::uint32_t(std::lround(a));
}

void Painter::Clear(std::uint32_t rgba) { std::fill(t_.pixels.begin(), t_.pixels.end(), rgba); }

void Painter::Blend(int x, int y, std::uint32_t rgba, float coverage) {
    if (x < 0 || y < 0 || x >= t_.width || y >= t_.height || coverage <= 0) return;
    std::uint32_t& dst = t_.pixels[std::size_t(y) * std::size_t(t_.width) + std::size_t(x)];
    if ((rgba & 255) == 255 && coverage >= 1) {  // opaque and whole: the colour itself
        dst = rgba;
        return;
    }
    const Rgbaf s = Unpack(rgba), d = Unpack(dst);
    const float sa = s.a * std::min(coverage, 1.f);
    const float oa = sa + d.a * (1 - sa);
    if (oa <= 0) {
        dst = 0;
        return;
    }
    dst = Pack({(s.r * sa + d.r * d.a * (1 - sa)) / oa, (s.g * sa + d.g * d.a * (1 - sa)) / oa,
                (s.b * sa + d.b * d.a * (1 - sa)) / oa, oa});
}

void Painter::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, std::uint32_t rgba) {
    FillShape(
        x0, y0, x1, y1, [=](float x, float y) { return InRoundedRect(x, y, x0, y0, x1, y1, radius); },
        [rgba](float, float) { return rgba; }, {}, RoundedRectCore(x0, y0, x1, y1, radius));
}

void Painter::FillRoundedRectGradient(float x0, float y0, float x1, float y1, float radius, std::uint32_t top,
                                      std::uint32_t bottom) {
    const Rgbaf a = Unpack(top), b = Unpack(bottom);
    FillShape(
        x0, y0, x1, y1, [=](float x, float y) { return InRoundedRect(x, y, x0, y0, x1, y1, radius); },
        [=](float, float y) {
            const float t = std::clamp((y - y0) / std::max(1.f, y1 - y0), 0.f, 1.f);
            return Pack({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
        },
        {}, RoundedRectCore(x0, y0, x1, y1, radius));
}

void Painter::StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float width, std::uint32_t rgba) {
    const float r2 = std::max(0.f, radius - width);
    // Everything further than the corners and the stroke from the edge lies inside the inner
    // outline: those pixels are passed over instead of tested.
    const float m = std::max(radius, width) + 1;
    const PixelBox hole{int(std::ceil(x0 + m)), int(std::ceil(y0 + m)), int(std::floor(x1 - m)) - 1,
                        int(std::floor(y1 - m)) - 1};
    FillShape(
        x0, y0, x1, y1,
        [=](float x, float y) {
            return InRoundedRect(x, y, x0, y0, x1, y1, radius) &&
                   !InRoundedRect(x, y, x0 + width, y0 + width, x1 - width, y1 - width, r2);
        },
        [rgba](float, float) { return rgba; }, hole);
}

void Painter::FillEllipse(float cx, float cy, float rx, float ry, std::uint32_t rgba) {
    FillShape(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](float x, float y) {
            const float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        },
        [rgba](float, float) { return rgba; });
}

void Painter::FillRing(float cx, float cy, float r0, float r1, std::uint32_t rgba) {
    FillShape(
        cx - r1, cy - r1, cx + r1, cy + r1,
        [=](float x, float y) {
            const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            return d <= r1 * r1 && d >= r0 * r0;
        },
        [rgba](float, float) { return rgba; });
}

void Painter::FillPolygon(const std::vector<Point2>& points, std::uint32_t rgba) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Point2& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    FillShape(
        x0, y0, x1, y1, [&](float x, float y) { return InPolygon(points, x, y); },
        [rgba](float, float) { return rgba; });
}

void Painter::FillRect(float x0, float y0, float x1, float y1, std::uint32_t rgba) {
    FillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, rgba);
}

void Painter::FillSuit(int suit, float cx, float cy, float size, std::uint32_t rgba, bool flip) {
    // Each symbol is defined in a unit box (-0.5..0.5), y down, scaled to `size`; `flip` turns it.
    const float s = size, f = flip ? -1.f : 1.f;
    const auto unit = [=](float x, float y) { return Point2{((x - cx) / s) * f, ((y - cy) / s) * f}; };
    const auto inHeart = [](float x, float y) {
        const float lx = x + 0.22f, rx = x - 0.22f, ly = y + 0.17f;
        if (lx * lx + ly * ly <= 0.27f * 0.27f || rx * rx + ly * ly <= 0.27f * 0.27f) return true;
        return y >= -0.17f && y <= 0.48f && std::fabs(x) <= (0.48f - y) * 0.72f;
    };
    const auto inStem = [](float x, float y) { return y >= 0.1f && y <= 0.5f && std::fabs(x) <= 0.04f + (y - 0.1f) * 0.45f; };
    const auto solid = [rgba](float, float) { return rgba; };
    const float x0 = cx - s * 0.55f, y0 = cy - s * 0.55f, x1 = cx + s * 0.55f, y1 = cy + s * 0.55f;
    switch (suit) {
        case 0:
            FillShape(x0, y0, x1, y1, [&](float x, float y) { const Point2 u = unit(x, y); return inHeart(u.x, u.y); },
                      solid);
            break;
        case 1:
            FillShape(x0, y0, x1, y1,
                      [&](float x, float y) {
                          const Point2 u = unit(x, y);
                          return std::fabs(u.x) / 0.38f + std::fabs(u.y) / 0.5f <= 1;
                      },
                      solid);
            break;
        case 2:
            FillShape(x0, y0, x1, y1,
                      [&](float x, float y) {
                          const Point2 u = unit(x, y);
                          return inHeart(u.x, -u.y + 0.06f) || inStem(u.x, u.y);
                      },
                      solid);
            break;
        default:
            FillShape(x0, y0, x1, y1,
                      [&](float x, float y) {
                          const Point2 u = unit(x, y);
                          const auto ball = [&](float bx, float by) {
                              return (u.x - bx) * (u.x - bx) + (u.y - by) * (u.y - by) <= 0.2f * 0.2f;
                          };
                          return ball(0, -0.26f) || ball(-0.23f, 0.08f) || ball(0.23f, 0.08f) ||
                                 (std::fabs(u.x) <= 0.09f && u.y >= -0.1f && u.y <= 0.15f) || inStem(u.x, u.y);
                      },
                      solid);
            break;
    }
}

void Painter::Blit(const Texture& src, int x, int y, bool flip) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            const int fx = flip ? src.width - 1 - sx : sx, fy = flip ? src.height - 1 - sy : sy;
            const std::uint32_t c = src.pixels[std::size_t(fy) * std::size_t(src.width) + std::size_t(fx)];
            if (c & 255) Blend(x + sx, y + sy, c, 1.f);
        }
    }
}

void Painter::BlitCentered(const Texture& src, float cx, float cy, bool flip) {
    Blit(src, int(std::lround(cx - float(src.width) / 2)), int(std::lround(cy - float(src.height) / 2)), flip);
}
