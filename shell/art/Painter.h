// Painter: draws shapes into a Texture, for the art our own code paints. Shapes are anti-aliased
// by sampling each pixel on their edges 4 x 4 times; colours are 0xRRGGBBAA and blend over what
// is there. Coordinates are texture pixels, origin top left, y down. A painter is cheap to make
// and belongs to one picture.
#pragma once

#include <algorithm>
#include <cmath>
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
    /// A pixel whose corners and centre agree is taken as wholly in or out; only the pixels on
    /// an edge are sampled finely (4 x 4). Every shape of the painter's own is filled by the same
    /// rule, found a row at a time instead of a pixel at a time (FillRuns).
    template <class Inside, class ColorAt>
    void FillShape(float x0, float y0, float x1, float y1, Inside inside, ColorAt colorAt, PixelBox hole = {},
                   PixelBox core = {}) {
        FillRuns(x0, y0, x1, y1, inside, colorAt, hole, core, [&](int y, int k, int px0, int px1, Runs& out) {
            ScanRuns(inside, float(y) + kTestY[k], kTestX[k], px0, px1, out);
        });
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

    /// The shade of row y of a w x h picture lit from its middle: for each x,
    /// min(1, sqrt(dx * dx * kx + dy * dy * ky)) with dx and dy running from -1 to 1 across it.
    /// The right half mirrors the left (dx is the same but for its sign), so each root is taken
    /// once for two pixels.
    static void RadialRow(int w, int h, int y, float kx, float ky, float* out);

    /// Blends one colour over one pixel with an extra coverage factor.
    void Blend(int x, int y, std::uint32_t rgba, float coverage) {
        if (x < 0 || y < 0 || x >= t_.width || y >= t_.height) return;
        BlendPixel(t_.pixels[std::size_t(y) * std::size_t(t_.width) + std::size_t(x)], rgba, coverage);
    }

private:
    /// Pixels x0 to x1 of a row, both included.
    struct Run {
        int x0, x1;
    };
    using Runs = std::vector<Run>;
    /// The five points a pixel is first tested at, from its top left: the corners and the centre.
    static constexpr float kTestX[5] = {0.01f, 0.99f, 0.01f, 0.99f, 0.5f};
    static constexpr float kTestY[5] = {0.01f, 0.01f, 0.99f, 0.99f, 0.5f};

    /// `rgba` over `dst` at `coverage`. Mix is a pure function of the three, so its last answer
    /// is kept for the next call with the same three: a fill mostly blends one colour over one
    /// background, pixel after pixel.
    void BlendPixel(std::uint32_t& dst, std::uint32_t rgba, float coverage) {
        if (coverage <= 0) return;
        if ((rgba & 255) == 255 && coverage >= 1) {  // opaque and whole: the colour itself
            dst = rgba;
            return;
        }
        if (dst != lastDst_ || rgba != lastColour_ || coverage != lastCoverage_) {
            lastDst_ = dst, lastColour_ = rgba, lastCoverage_ = coverage;
            lastOut_ = Mix(dst, rgba, coverage);
        }
        dst = lastOut_;
    }
    static std::uint32_t Mix(std::uint32_t dst, std::uint32_t rgba, float coverage);

    /// The runs of pixels px0..px1 whose test point (x + dx, y) lies inside, testing each pixel.
    template <class Inside>
    static void ScanRuns(const Inside& inside, float y, float dx, int px0, int px1, Runs& out) {
        for (int x = px0; x <= px1; ++x) {
            if (!inside(float(x) + dx, y)) continue;
            if (!out.empty() && out.back().x1 == x - 1)
                out.back().x1 = x;
            else
                out.push_back({x, x});
        }
    }
    /// The run of pixels px0..px1 whose test point (x + dx, y) lies inside a convex shape whose
    /// rows are centred on x = `centre` (empty: x1 < x0). Inside a convex shape a row's test
    /// points are in for one run and out on either side of it, so the run's ends are found by
    /// halving, from the middle or from the ends the row before had (`last`, updated), which are
    /// mostly the same or next door. A row whose middle pixels are all out is tested pixel by
    /// pixel, unless the caller knows the whole row lies outside (`out`).
    template <class Inside>
    static Run ConvexRun(const Inside& inside, float y, float dx, float centre, int px0, int px1, bool out,
                         Run& last) {
        if (out) return last = {0, -1};
        const auto in = [&](int x) { return inside(float(x) + dx, y); };
        int seed = px0 - 1;
        if (last.x0 <= last.x1 && in(last.x0)) {
            seed = last.x0;
        } else {
            const int mid = std::clamp(int(std::lround(centre - dx)), px0, px1);
            for (int x : {mid, mid - 1, mid + 1})
                if (x >= px0 && x <= px1 && in(x)) {
                    seed = x;
                    break;
                }
        }
        if (seed < px0) {
            Runs scanned;
            ScanRuns(inside, y, dx, px0, px1, scanned);
            if (scanned.empty()) return last = {0, -1};
            return last = {scanned.front().x0, scanned.back().x1};
        }
        // The first pixel in, the last pixel in: where the row before had them, when they are
        // still in with their outer neighbours out; else found by halving.
        const auto firstIn = [&](int lo, int hi) {  // in(hi); the smallest x in lo..hi in
            if (in(lo)) return lo;
            while (hi - lo > 1) {
                const int m = lo + (hi - lo) / 2;
                (in(m) ? hi : lo) = m;
            }
            return hi;
        };
        const auto lastIn = [&](int lo, int hi) {  // in(lo); the largest x in lo..hi in
            if (in(hi)) return hi;
            while (hi - lo > 1) {
                const int m = lo + (hi - lo) / 2;
                (in(m) ? lo : hi) = m;
            }
            return lo;
        };
        const bool known = last.x0 <= last.x1;
        Run run{0, 0};
        if (known && seed == last.x0)
            run.x0 = seed == px0 || !in(seed - 1) ? seed : firstIn(px0, seed - 1);
        else
            run.x0 = firstIn(px0, seed);
        if (known && last.x1 >= seed) {
            if (!in(last.x1))
                run.x1 = lastIn(seed, last.x1 - 1);
            else
                run.x1 = last.x1 == px1 || !in(last.x1 + 1) ? last.x1 : lastIn(last.x1 + 1, px1);
        } else {
            run.x1 = lastIn(seed, px1);
        }
        return last = run;
    }
    /// The runs of a convex shape `outer`, less those of a convex `inner` of the same centre;
    /// `outerOut` and `innerOut` say that the row lies wholly outside either, `last` holds the
    /// runs the row before had (two: the outer's and the inner's).
    template <class Outer, class Inner = Outer>
    static void ConvexRuns(const Outer& outer, float y, float dx, float centre, int px0, int px1, Runs& out,
                           bool outerOut, Run* last, const Inner* inner = nullptr, bool innerOut = true) {
        const Run o = ConvexRun(outer, y, dx, centre, px0, px1, outerOut, last[0]);
        const Run i = inner ? ConvexRun(*inner, y, dx, centre, px0, px1, innerOut || o.x1 < o.x0, last[1]) : Run{0, -1};
        if (o.x1 < o.x0) return;
        if (i.x1 < i.x0 || i.x1 < o.x0 || i.x0 > o.x1) {
            out.push_back(o);
            return;
        }
        if (i.x0 > o.x0) out.push_back({o.x0, i.x0 - 1});
        if (i.x1 < o.x1) out.push_back({i.x1 + 1, o.x1});
    }

    /// The fill of FillShape, with `rowRuns(y, k, px0, px1, runs)` giving, for row y, the runs
    /// of pixels whose test point k (kTestX, kTestY) lies inside. An `inside` with a member
    /// Hits(x, y) counts the 4 x 4 samples of an edge pixel itself. Between two ends of runs every
    /// pixel's tests agree, so each stretch is filled whole, passed over or sampled finely.
    template <class Inside, class ColorAt, class RowRuns>
    void FillRuns(float x0, float y0, float x1, float y1, const Inside& inside, ColorAt& colorAt, PixelBox hole,
                  PixelBox core, RowRuns rowRuns) {
        const int px0 = x0 < 0 ? 0 : int(x0), py0 = y0 < 0 ? 0 : int(y0);
        const int px1 = int(x1) + 1 < t_.width ? int(x1) + 1 : t_.width - 1;
        const int py1 = int(y1) + 1 < t_.height ? int(y1) + 1 : t_.height - 1;
        constexpr int kSub = 4;  // samples per pixel along each axis
        Runs runs[5];
        std::vector<int> cuts;
        for (int y = py0; y <= py1; ++y) {
            std::uint32_t* row = t_.pixels.data() + std::size_t(y) * std::size_t(t_.width);
            const bool holeRow = y >= hole.y0 && y <= hole.y1 && hole.x0 <= hole.x1 && hole.x0 >= px0 && hole.x0 <= px1;
            const bool coreRow = y >= core.y0 && y <= core.y1;
            cuts.assign({px0, px1 + 1});
            const auto cut = [&](int x) { cuts.push_back(std::clamp(x, px0, px1 + 1)); };
            for (int k = 0; k < 5; ++k) {
                runs[k].clear();
                rowRuns(y, k, px0, px1, runs[k]);
                for (const Run& r : runs[k]) cut(r.x0), cut(r.x1 + 1);
            }
            if (holeRow) cut(hole.x0), cut(hole.x1 + 1);
            if (coreRow) cut(core.x0), cut(core.x1 + 1);
            std::sort(cuts.begin(), cuts.end());
            cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
            std::size_t at[5] = {0, 0, 0, 0, 0};
            const float fy = float(y);
            for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
                const int s = cuts[c], e = cuts[c + 1];
                if (holeRow && s >= hole.x0 && s <= hole.x1) continue;
                bool whole = coreRow && s >= core.x0 && s <= core.x1;
                if (!whole) {
                    int in = 0;
                    for (int k = 0; k < 5; ++k) {
                        const Runs& r = runs[k];
                        while (at[k] < r.size() && r[at[k]].x1 < s) ++at[k];
                        if (at[k] < r.size() && r[at[k]].x0 <= s) ++in;
                    }
                    if (in == 0) continue;
                    whole = in == 5;
                }
                for (int x = s; x < e; ++x) {
                    const float fx = float(x);
                    if (whole) {
                        BlendPixel(row[x], colorAt(fx + 0.5f, fy + 0.5f), 1.f);
                        continue;
                    }
                    int hits = 0;
                    if constexpr (requires { inside.Hits(x, y); }) {
                        hits = inside.Hits(x, y);
                    } else {
                        for (int sy = 0; sy < kSub; ++sy)
                            for (int sx = 0; sx < kSub; ++sx)
                                if (inside(fx + (float(sx) + 0.5f) / kSub, fy + (float(sy) + 0.5f) / kSub)) ++hits;
                    }
                    if (hits) BlendPixel(row[x], colorAt(fx + 0.5f, fy + 0.5f), float(hits) / (kSub * kSub));
                }
            }
        }
    }

    Texture& t_;
    std::uint32_t lastDst_ = 0, lastColour_ = 0, lastOut_ = 0;
    float lastCoverage_ = -1;
};
