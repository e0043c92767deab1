#include "Painter.h"

#include <algorithm>
#include <array>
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

bool InPolygon(const Point2* p, std::size_t n, float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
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

void Painter::RadialRow(int w, int h, int y, float kx, float ky, float* out) {
    const float halfW = float(w) / 2.f, halfH = float(h) / 2.f;
    const float dy = (float(y) - halfH) / halfH, across = dy * dy * ky;
    const int mid = w / 2;
    for (int x = 0; x < w; ++x) {
        // x and w - x lie as far from the middle (for an even width): the same shade.
        if (x > mid && w % 2 == 0) {
            out[x] = out[w - x];
            continue;
        }
        const float dx = (float(x) - halfW) / halfW;
        out[x] = std::min(1.f, std::sqrt(dx * dx * kx + across));
    }
}

void Painter::Clear(std::uint32_t rgba) { std::fill(t_.pixels.begin(), t_.pixels.end(), rgba); }

std::uint32_t Painter::Mix(std::uint32_t dst, std::uint32_t rgba, float coverage) {
    const Rgbaf s = Unpack(rgba), d = Unpack(dst);
    const float sa = s.a * std::min(coverage, 1.f);
    const float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return 0;
    return Pack({(s.r * sa + d.r * d.a * (1 - sa)) / oa, (s.g * sa + d.g * d.a * (1 - sa)) / oa,
                 (s.b * sa + d.b * d.a * (1 - sa)) / oa, oa});
}

void Painter::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, std::uint32_t rgba) {
    const auto inside = [=](float x, float y) { return InRoundedRect(x, y, x0, y0, x1, y1, radius); };
    auto colour = [rgba](float, float) { return rgba; };
    const float centre = (x0 + x1) / 2;
    FillRuns(x0, y0, x1, y1, inside, colour, {}, RoundedRectCore(x0, y0, x1, y1, radius),
             [&, last = std::array<Run, 10>{}](int y, int k, int px0, int px1, Runs& out) mutable {
                 const float sy = float(y) + kTestY[k];
                 ConvexRuns(inside, sy, kTestX[k], centre, px0, px1, out, sy < y0 || sy > y1, &last[2 * k]);
             });
}

void Painter::FillRoundedRectGradient(float x0, float y0, float x1, float y1, float radius, std::uint32_t top,
                                      std::uint32_t bottom) {
    const Rgbaf a = Unpack(top), b = Unpack(bottom);
    const auto inside = [=](float x, float y) { return InRoundedRect(x, y, x0, y0, x1, y1, radius); };
    // The shade of a row, worked out once a row: it depends on y alone.
    float shadeY = -1;
    std::uint32_t shade = 0;
    auto colour = [&](float, float y) {
        if (y != shadeY) {
            const float t = std::clamp((y - y0) / std::max(1.f, y1 - y0), 0.f, 1.f);
            shade = Pack({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
            shadeY = y;
        }
        return shade;
    };
    const float centre = (x0 + x1) / 2;
    FillRuns(x0, y0, x1, y1, inside, colour, {}, RoundedRectCore(x0, y0, x1, y1, radius),
             [&, last = std::array<Run, 10>{}](int y, int k, int px0, int px1, Runs& out) mutable {
                 const float sy = float(y) + kTestY[k];
                 ConvexRuns(inside, sy, kTestX[k], centre, px0, px1, out, sy < y0 || sy > y1, &last[2 * k]);
             });
}

void Painter::StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float width, std::uint32_t rgba) {
    const float r2 = std::max(0.f, radius - width);
    // Everything further than the corners and the stroke from the edge lies inside the inner
    // outline: those pixels are passed over instead of tested.
    const float m = std::max(radius, width) + 1;
    const PixelBox hole{int(std::ceil(x0 + m)), int(std::ceil(y0 + m)), int(std::floor(x1 - m)) - 1,
                        int(std::floor(y1 - m)) - 1};
    const auto outer = [=](float x, float y) { return InRoundedRect(x, y, x0, y0, x1, y1, radius); };
    const auto inner = [=](float x, float y) {
        return InRoundedRect(x, y, x0 + width, y0 + width, x1 - width, y1 - width, r2);
    };
    const auto inside = [&](float x, float y) { return outer(x, y) && !inner(x, y); };
    auto colour = [rgba](float, float) { return rgba; };
    const float centre = (x0 + x1) / 2;
    FillRuns(x0, y0, x1, y1, inside, colour, hole, {},
             [&, last = std::array<Run, 10>{}](int y, int k, int px0, int px1, Runs& out) mutable {
                 const float sy = float(y) + kTestY[k];
                 ConvexRuns(outer, sy, kTestX[k], centre, px0, px1, out, sy < y0 || sy > y1, &last[2 * k], &inner,
                            sy < y0 + width || sy > y1 - width);
             });
}

void Painter::FillEllipse(float cx, float cy, float rx, float ry, std::uint32_t rgba) {
    const auto inside = [=](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
    auto colour = [rgba](float, float) { return rgba; };
    FillRuns(cx - rx, cy - ry, cx + rx, cy + ry, inside, colour, {}, {},
             [&, last = std::array<Run, 10>{}](int y, int k, int px0, int px1, Runs& out) mutable {
                 const float sy = float(y) + kTestY[k], dy = (sy - cy) / ry;
                 ConvexRuns(inside, sy, kTestX[k], cx, px0, px1, out, dy * dy > 1, &last[2 * k]);
             });
}

void Painter::FillRing(float cx, float cy, float r0, float r1, std::uint32_t rgba) {
    const auto inside = [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r1 * r1 && d >= r0 * r0;
    };
    const auto disc = [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r1 * r1; };
    const auto hole = [=](float x, float y) { return !((x - cx) * (x - cx) + (y - cy) * (y - cy) >= r0 * r0); };
    auto colour = [rgba](float, float) { return rgba; };
    FillRuns(cx - r1, cy - r1, cx + r1, cy + r1, inside, colour, {}, {},
             [&, last = std::array<Run, 10>{}](int y, int k, int px0, int px1, Runs& out) mutable {
                 const float sy = float(y) + kTestY[k], dy2 = (sy - cy) * (sy - cy);
                 ConvexRuns(disc, sy, kTestX[k], cx, px0, px1, out, dy2 > r1 * r1, &last[2 * k], &hole, dy2 >= r0 * r0);
             });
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
    const Point2* p = points.data();
    const std::size_t n = points.size();
    // The test of a point; and, for an edge pixel, its 4 x 4 samples counted against where the
    // four sample rows cross the edges (as InPolygon works it out), once a row: a sample is
    // inside when an odd number of crossings lie right of it, as InPolygon counts.
    struct Inside {
        const Point2* p;
        std::size_t n;
        mutable int row;
        mutable std::vector<float> rows[4];
        bool operator()(float x, float y) const { return InPolygon(p, n, x, y); }
        int Hits(int x, int y) const {
            if (y != row) {
                for (int sy = 0; sy < 4; ++sy) {
                    const float at = float(y) + (float(sy) + 0.5f) / 4;
                    std::vector<float>& c = rows[sy];
                    c.clear();
                    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
                        if ((p[i].y > at) != (p[j].y > at))
                            c.push_back((p[j].x - p[i].x) * (at - p[i].y) / (p[j].y - p[i].y) + p[i].x);
                    std::sort(c.begin(), c.end());
                }
                row = y;
            }
            int hits = 0;
            for (const std::vector<float>& c : rows)
                for (int sx = 0; sx < 4; ++sx) {
                    const float at = float(x) + (float(sx) + 0.5f) / 4;
                    hits += int((c.end() - std::upper_bound(c.begin(), c.end(), at)) % 2);
                }
            return hits;
        }
    };
    const Inside inside{p, n, -1, {}};
    auto colour = [rgba](float, float) { return rgba; };
    // A point is inside when an odd number of the edges its row crosses lie right of it (as
    // InPolygon counts): each crossing is worked out once a row, and the first pixel whose test
    // point no longer lies left of it is found by the very comparison InPolygon makes.
    std::vector<int> flips;
    FillRuns(x0, y0, x1, y1, inside, colour, {}, {}, [&](int y, int k, int px0, int px1, Runs& out) {
        const float sy = float(y) + kTestY[k], dx = kTestX[k];
        flips.clear();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            if ((p[i].y > sy) == (p[j].y > sy)) continue;
            const float cross = (p[j].x - p[i].x) * (sy - p[i].y) / (p[j].y - p[i].y) + p[i].x;
            int f = int(std::ceil(cross - dx)) - 1;
            while (float(f) + dx < cross) ++f;
            while (float(f - 1) + dx >= cross) --f;
            flips.push_back(f);  // the pixels left of f count this crossing
        }
        std::sort(flips.begin(), flips.end());
        // Left of flips[0] every crossing counts; from flips[i] on, all but i + 1 of them.
        std::size_t counted = flips.size();
        int from = px0;
        for (std::size_t i = 0; i <= flips.size(); ++i) {
            const int to = i < flips.size() ? flips[i] - 1 : px1;  // the last pixel `counted` holds for
            if (counted % 2 == 1) {
                const int a = std::max(from, px0), b = std::min(to, px1);
                if (a <= b) out.push_back({a, b});
            }
            if (i < flips.size()) {
                from = std::max(from, flips[i]);
                --counted;
            }
        }
    });
}

void Painter::FillRect(float x0, float y0, float x1, float y1, std::uint32_t rgba) {
    FillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, rgba);
}

namespace {
// The point where a line from `p` touches the circle (c, r), on the side away from the y axis:
// the sides of the heart and the spade run from their point along these tangents to the lobes.
Point2 OuterTangent(Point2 p, Point2 c, float r) {
    const float dx = c.x - p.x, dy = c.y - p.y, d = std::sqrt(dx * dx + dy * dy);
    const float along = std::sqrt(std::max(0.f, d * d - r * r));  // from p to the touching point
    const float a = std::atan2(dy, dx), spread = std::asin(std::min(1.f, r / d));
    const float sideA = a + spread, sideB = a - spread;
    const Point2 ta{p.x + along * std::cos(sideA), p.y + along * std::sin(sideA)};
    const Point2 tb{p.x + along * std::cos(sideB), p.y + along * std::sin(sideB)};
    return std::fabs(ta.x) > std::fabs(tb.x) ? ta : tb;
}

bool InCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// A heart with its point at `tip` (below the lobes when tip.y > lobeY): two lobes whose edges
// run on as straight tangents to the point.
struct HeartShape {
    Point2 tip;
    float lobeX, lobeY, lobeR;
    Point2 body[5];  // the point, where the sides leave the lobes, and the lobes' middles
    HeartShape(Point2 tipAt, float x, float y, float r)
        : tip(tipAt), lobeX(x), lobeY(y), lobeR(r),
          body{tip, OuterTangent(tip, {x, y}, r), {x, y}, {-x, y}, OuterTangent(tip, {-x, y}, r)} {}
    bool operator()(float x, float y) const {
        if (InCircle(x, y, -lobeX, lobeY, lobeR) || InCircle(x, y, lobeX, lobeY, lobeR)) return true;
        return InPolygon(body, 5, x, y);
    }
};

// The flared foot of the spade and the club: a thin neck widening in a curve to a broad base.
bool InStem(float x, float y, float top) {
    if (y < top || y > 0.5f) return false;
    const float t = (y - top) / (0.5f - top);
    return std::fabs(x) <= 0.025f + 0.18f * std::pow(t, 2.5f);
}
}  // namespace

namespace {
const HeartShape& Heart() {
    static const HeartShape heart({0, 0.47f}, 0.235f, -0.2f, 0.255f);
    return heart;
}
const HeartShape& SpadeBody() {
    static const HeartShape spadeBody({0, -0.5f}, 0.215f, 0.07f, 0.235f);
    return spadeBody;
}

// One piece of a suit's outline, in the unit box: a disc, a heart's body (a convex pentagon),
// the diamond or a stem. Each row crosses a piece in one stretch at most, and InSuit is the
// union of its suit's pieces.
struct SuitPiece {
    enum Kind { Disc, Body, Diamond, Stem } kind;
    float x = 0, y = 0, r = 0;  // a disc's middle and radius; a stem's top in y
    const HeartShape* heart = nullptr;

    bool In(float u, float v) const {
        switch (kind) {
            case Disc:
                return InCircle(u, v, x, y, r);
            case Body:
                return InPolygon(heart->body, 5, u, v);
            case Diamond:
                return std::fabs(u) / 0.38f + std::fabs(v) / 0.5f <= 1;
            default:
                return InStem(u, v, y);
        }
    }
    /// Whether no point of the row at height v lies in the piece.
    bool RowOut(float v) const {
        switch (kind) {
            case Disc:
                return (v - y) * (v - y) > r * r;
            case Body: {
                float top = heart->body[0].y, bottom = top;
                for (const Point2& p : heart->body) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
                return v < top || v > bottom;
            }
            case Diamond:
                return std::fabs(v) / 0.5f > 1;
            default:
                return v < y || v > 0.5f;
        }
    }
};

/// The pieces of a suit, as InSuit tests them.
std::vector<SuitPiece> SuitPieces(int suit) {
    const auto lobes = [](const HeartShape& h) {
        return std::vector<SuitPiece>{{SuitPiece::Disc, -h.lobeX, h.lobeY, h.lobeR, nullptr},
                                      {SuitPiece::Disc, h.lobeX, h.lobeY, h.lobeR, nullptr},
                                      {SuitPiece::Body, 0, 0, 0, &h}};
    };
    switch (suit) {
        case 0:
            return lobes(Heart());
        case 1:
            return {{SuitPiece::Diamond, 0, 0, 0, nullptr}};
        case 2: {
            std::vector<SuitPiece> pieces = lobes(SpadeBody());
            pieces.push_back({SuitPiece::Stem, 0, 0.1f, 0, nullptr});
            return pieces;
        }
        default:
            return {{SuitPiece::Disc, 0, -0.27f, 0.2f, nullptr},
                    {SuitPiece::Disc, -0.235f, 0.07f, 0.2f, nullptr},
                    {SuitPiece::Disc, 0.235f, 0.07f, 0.2f, nullptr},
                    {SuitPiece::Disc, 0, 0.02f, 0.12f, nullptr},
                    {SuitPiece::Stem, 0, 0.12f, 0, nullptr}};
    }
}
}  // namespace

bool Painter::InSuit(int suit, float x, float y) {
    switch (suit) {
        case 0:
            return Heart()(x, y);
        case 1:
            return std::fabs(x) / 0.38f + std::fabs(y) / 0.5f <= 1;
        case 2:
            return SpadeBody()(x, y) || InStem(x, y, 0.1f);
        default:
            return InCircle(x, y, 0, -0.27f, 0.2f) || InCircle(x, y, -0.235f, 0.07f, 0.2f) ||
                   InCircle(x, y, 0.235f, 0.07f, 0.2f) || InCircle(x, y, 0, 0.02f, 0.12f) || InStem(x, y, 0.12f);
    }
}

void Painter::FillSuit(int suit, float cx, float cy, float size, std::uint32_t rgba, bool flip) {
    // The symbol's unit box (-0.5..0.5, y down) scaled to `size`; `flip` turns it round.
    const float s = size, f = flip ? -1.f : 1.f;
    const float x0 = cx - s * 0.52f, y0 = cy - s * 0.52f, x1 = cx + s * 0.52f, y1 = cy + s * 0.52f;
    const auto inside = [=](float x, float y) { return InSuit(suit, (x - cx) / s * f, (y - cy) / s * f); };
    auto colour = [rgba](float, float) { return rgba; };
    // A row's runs are the union of each piece's run, found as a convex shape's.
    const std::vector<SuitPiece> pieces = SuitPieces(suit);
    std::vector<std::array<Run, 5>> last(pieces.size());
    Runs found;
    FillRuns(x0, y0, x1, y1, inside, colour, {}, {}, [&](int y, int k, int px0, int px1, Runs& out) {
        const float sy = float(y) + kTestY[k], v = (sy - cy) / s * f;
        found.clear();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const SuitPiece& piece = pieces[i];
            const auto in = [&](float x, float yy) { return piece.In((x - cx) / s * f, (yy - cy) / s * f); };
            const Run run = ConvexRun(in, sy, kTestX[k], cx + piece.x * s * f, px0, px1, piece.RowOut(v),
                                      last[i][std::size_t(k)]);
            if (run.x0 <= run.x1) found.push_back(run);
        }
        std::sort(found.begin(), found.end(), [](const Run& a, const Run& b) { return a.x0 < b.x0; });
        for (const Run& r : found) {
            if (!out.empty() && r.x0 <= out.back().x1 + 1)
                out.back().x1 = std::max(out.back().x1, r.x1);
            else
                out.push_back(r);
        }
    });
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

PixelBox Painter::InkBox(const Texture& src) {
    PixelBox box{src.width, src.height, -1, -1};
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            if (src.pixels[std::size_t(y) * std::size_t(src.width) + std::size_t(x)] & 255) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    if (box.x1 < box.x0) return {};
    return box;
}

void Painter::BlitScaled(const Texture& src, PixelBox from, float x0, float y0, float x1, float y1, bool flip) {
    if (from.x1 < from.x0 || from.y1 < from.y0 || x1 <= x0 || y1 <= y0) return;
    const int cw = from.x1 - from.x0 + 1, ch = from.y1 - from.y0 + 1;
    const float fw = float(cw), fh = float(ch);
    // The part, premultiplied once, so each of the many samples only mixes, inside a clear
    // border wider than any sample reaches past the part (one texel): no sample needs a test.
    constexpr int kBorder = 2;
    const std::size_t pw = std::size_t(cw + 2 * kBorder);
    std::vector<Rgbaf> part(pw * std::size_t(ch + 2 * kBorder), Rgbaf{0, 0, 0, 0});
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const Rgbaf c = Unpack(src.pixels[std::size_t(from.y0 + y) * std::size_t(src.width) + std::size_t(from.x0 + x)]);
            part[std::size_t(y + kBorder) * pw + std::size_t(x + kBorder)] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
    // One texel of the part (x, y from its top left), clear outside it.
    const auto texel = [&](int x, int y) -> const Rgbaf& { return part[std::size_t(y + kBorder) * pw + std::size_t(x + kBorder)]; };
    // Where each sample falls, along each axis once (the mapping is the same for every row and
    // every column): the texel left of or above it and the share of the next one.
    constexpr int kSub = 3;
    const int px0 = std::max(0, int(std::floor(x0))), py0 = std::max(0, int(std::floor(y0)));
    const int px1 = std::min(t_.width - 1, int(std::ceil(x1))), py1 = std::min(t_.height - 1, int(std::ceil(y1)));
    if (px1 < px0 || py1 < py0) return;
    struct Tap {
        int at;       // texel index within the part, or -1000 for a sample outside the box
        float share;  // of the texel after it
    };
    const auto taps = [&](int p0, int p1, float d0, float d1, float texels, bool reversed) {
        std::vector<Tap> out;
        const float scale = texels / (d1 - d0);
        for (int p = p0; p <= p1; ++p)
            for (int k = 0; k < kSub; ++k) {
                const float d = float(p) + (float(k) + 0.5f) / kSub;
                if (d < d0 || d > d1) {
                    out.push_back({-1000, 0});
                    continue;
                }
                float u = (d - d0) * scale;
                if (reversed) u = texels - u;
                const float f = u - 0.5f, fl = std::floor(f);
                out.push_back({int(fl), f - fl});
            }
        return out;
    };
    const std::vector<Tap> columns = taps(px0, px1, x0, x1, fw, flip), rows = taps(py0, py1, y0, y1, fh, flip);
    for (int y = py0; y <= py1; ++y) {
        for (int x = px0; x <= px1; ++x) {
            Rgbaf sum{0, 0, 0, 0};
            for (int j = 0; j < kSub; ++j) {
                const Tap& row = rows[std::size_t((y - py0) * kSub + j)];
                if (row.at == -1000) continue;
                for (int i = 0; i < kSub; ++i) {
                    const Tap& col = columns[std::size_t((x - px0) * kSub + i)];
                    if (col.at == -1000) continue;
                    const int u = col.at, v = row.at;
                    const Rgbaf a = texel(u, v), b = texel(u + 1, v), c = texel(u, v + 1), d = texel(u + 1, v + 1);
                    const float tu = col.share, tv = row.share;
                    const float wa = (1 - tu) * (1 - tv), wb = tu * (1 - tv), wc = (1 - tu) * tv, wd = tu * tv;
                    sum.r += a.r * wa + b.r * wb + c.r * wc + d.r * wd;
                    sum.g += a.g * wa + b.g * wb + c.g * wc + d.g * wd;
                    sum.b += a.b * wa + b.b * wb + c.b * wc + d.b * wd;
                    sum.a += a.a * wa + b.a * wb + c.a * wc + d.a * wd;
                }
            }
            if (sum.a <= 0) continue;
            Blend(x, y, Pack({sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1.f}), sum.a / (kSub * kSub));
        }
    }
}
