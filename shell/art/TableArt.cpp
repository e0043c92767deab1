/*
 * Paints the table's pictures from shapes and rasterised text: cards, felts, portraits, panels and
 * the marks that show the state of play. TableArt::Make puts a painting function into each
 * collection instead of a finished picture, and those functions call the painters in the unnamed
 * namespace above it. TableArt::Get keeps the one shared instance and registers a hook with
 * SuitColours, so a change of suit colours empties the pictures of the two suits it touches. The
 * painters read the suit's ink when they run, so a picture painted again takes the new colour.
 * Within a painter the order of calls is the layering: later shapes cover earlier ones.
 */
#include "TableArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CardLayout.h"
#include "Painter.h"
#include "SuitColours.h"
#include "platform/TextRasterizer.h"

namespace {

using Rgba = std::uint32_t;
constexpr Rgba kRed = Painter::Rgba(200, 28, 40);
constexpr Rgba kGold = Painter::Rgba(236, 190, 84);

std::shared_ptr<Texture> Blank(int w, int h) { return std::make_shared<Texture>(w, h); }

/// Text painted through the rasteriser, or null when none is installed.
std::shared_ptr<Texture> Text(const std::string& text, int px, Rgba rgba, bool bold) {
    TextRasterizer* r = TextRasterizer::instance();
    if (!r) return nullptr;
    // The packed colour holds red in its top byte, then green, blue and alpha. The alpha byte is
    // ignored and the text is rendered opaque.
    const Color c{float((rgba >> 24) & 255) / 255.f, float((rgba >> 16) & 255) / 255.f,
                  float((rgba >> 8) & 255) / 255.f, 1};
    return r->Render(text, px, c, bold);
}

// Ranks run from 2 to 14 with the ace high, so the label sits at rank - 2: the jack, 11, is
// labels[9]. The index is not checked, so the caller must keep to that range.
const char* RankLabel(int rank) {
    static const char* const labels[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return labels[rank - 2];
}

// ---- card faces, laid out by CardLayout

constexpr Rgba kPaper = Painter::Rgba(252, 250, 244);
constexpr Rgba kSkin = Painter::Rgba(246, 212, 176);
constexpr Rgba kRoyalBlue = Painter::Rgba(36, 70, 150);
constexpr Rgba kFrameFill = Painter::Rgba(250, 238, 206);

/// The suit's ink as the settings have it: red and black, or four colours.
Rgba SuitInk(int suit) { return SuitColours::InkOf(suit); }

/// The rank painted into its index box: as tall as the box, narrowed when wider (the "10").
void PaintRank(Painter& p, int rank, Rgba ink, const CardBox& box, bool turned) {
    // Each rank is rasterised once per colour, large, and shrunk into the box (4 uses each).
    struct Label {
        // Null until this rank is first wanted in this ink.
        std::shared_ptr<Texture> text;
        // The part of the texture the glyphs cover, both ends included, hence the + 1 in the sizes
        // below.
        PixelBox ink;
    };
    struct Inked {
        Rgba ink;
        std::array<Label, 13> labels;
    };
    // Keyed by ink and not by suit, so hearts and diamonds share labels while both are red. It
    // outlives a change of colours: the old labels stay and serve again when their ink comes back.
    static std::vector<Inked> byInk;  // red and black, and the four-colour suits' blue and green
    auto inked = std::find_if(byInk.begin(), byInk.end(), [ink](const Inked& i) { return i.ink == ink; });
    if (inked == byInk.end()) inked = byInk.insert(byInk.end(), Inked{ink, {}});
    // The reference is taken after the insertion above, since growing the vector may move its
    // elements.
    Label& label = inked->labels[static_cast<std::size_t>(rank - 2)];
    // Rasterises when the slot is empty and measures only when a texture came back. A null result
    // is stored as null, so the next call tries again.
    if (!label.text && (label.text = Text(RankLabel(rank), 120, ink, true))) label.ink = Painter::InkBox(*label.text);
    // With no text to draw, the card goes without its rank and the rest of the face is still
    // painted.
    if (!label.text) return;
    const Texture* text = label.text.get();
    const PixelBox ink_ = label.ink;
    // An ink box that ends before it begins holds no painted pixel, so there is no shape to scale.
    if (ink_.x1 < ink_.x0) return;
    const float natural = float(ink_.x1 - ink_.x0 + 1) / float(ink_.y1 - ink_.y0 + 1);
    float h = box.height(), w = h * natural;
    if (w > box.width()) {
        const float condensed = box.width() / w;
        // Narrowing stops at the minimum, and past it the label also gets shorter. For a box 20
        // wide and 30 high, a label as wide as it is tall and a minimum of 0.8: the full width of
        // 30 would need 0.67, so h becomes 20 / 0.8 = 25 and w 20, which is exactly 0.8 of the
        // natural width.
        if (condensed < CardLayout::kRankMinCondense) h = box.width() / (natural * CardLayout::kRankMinCondense);
        w = box.width();
    }
    // Centres the label both ways, which matters when it came out narrower or shorter than the
    // box. The box is already the turned one for the lower index; the flag only turns the glyphs
    // themselves.
    const float x0 = (box.x0 + box.x1 - w) / 2, y0 = (box.y0 + box.y1 - h) / 2;
    p.BlitScaled(*text, ink_, x0, y0, x0 + w, y0 + h, turned);
}

/// The top half of a court card's figure (jack 11, queen 12, king 13), upright: head and
/// headwear at the top, the robe in the suit's colour down to the middle. The lower half of the
/// card is the same picture turned round, as on a printed double-headed card.
std::shared_ptr<Texture> CourtHalf(int suit, int rank) {
    const CardBox& f = CardLayout::kField;
    // The picture is as wide as the card's field and half as high, so its bottom edge is the
    // card's middle. CardFace blits it twice.
    auto t = Blank(int(f.width()), int(f.height() / 2));
    Painter p(*t);
    const float c = f.width() / 2, h = float(t->height);
    const Rgba ink = SuitInk(suit), dark = Painter::Rgba(40, 26, 20);
    // The accent follows the suit's number, not its ink, so it stays the same when the four-colour
    // setting changes.
    const Rgba accent = suit == 0 || suit == 1 ? kRoyalBlue : kRed;
    // What the figure holds, behind it: the king a sceptre, the queen a flower, the jack a halberd.
    if (rank == 13) {
        p.FillRect(c - 22, 46, c - 19, h, kGold);
        // The staff runs from c - 22 to c - 19, so the knob is centred on it at c - 20.5.
        p.FillCircle(c - 20.5f, 45, 4, kGold);
        p.FillCircle(c - 20.5f, 45, 1.8f, accent);
    } else if (rank == 12) {
        p.FillRect(c - 18.5f, 70, c - 17, h, Painter::Rgba(60, 130, 60));
        for (int i = 0; i < 5; ++i) {
            // 1.2566 is a fifth of a full turn in radians, so five petals close the circle. Angle
            // 0 points up: the first petal is at y 62, four above the flower's heart.
            const float a = float(i) * 1.2566f;
            p.FillCircle(c - 17.75f + 4 * std::sin(a), 66 - 4 * std::cos(a), 3.2f, accent);
        }
        p.FillCircle(c - 17.75f, 66, 2.2f, kGold);
    } else {
        p.FillRect(c + 19, 34, c + 21.5f, h, Painter::Rgba(120, 80, 40));
        p.FillPolygon({{c + 21, 30}, {c + 27, 36}, {c + 27, 44}, {c + 21, 48}}, kGold);
        p.FillPolygon({{c + 18.5f, 30}, {c + 20.25f, 24}, {c + 22, 30}}, kGold);
    }
    // Hair behind the face.
    if (rank == 12) p.FillEllipse(c, 50, 15, 21, Painter::Rgba(176, 112, 40));
    // The hair goes down before the face, which then leaves just its rim in view.
    if (rank == 13) p.FillEllipse(c, 40, 13, 12, Painter::Rgba(120, 110, 104));
    if (rank == 11) {
        p.FillEllipse(c, 39, 13, 10, Painter::Rgba(96, 60, 28));
        p.FillCircle(c - 11, 47, 4.5f, Painter::Rgba(96, 60, 28));
        p.FillCircle(c + 11, 47, 4.5f, Painter::Rgba(96, 60, 28));
    }
    // The robe in the suit's colour, a gold collar and an inner garment.
    p.FillEllipse(c, h + 6, 26, 38, ink);
    // The robe's ellipse is centred 6 below the picture's edge, so only its upper part shows, and
    // the card's other half seems to continue it. This V and the gold collar lie over it.
    p.FillPolygon({{c - 9, 60}, {c + 9, 60}, {c, 82}}, accent);
    p.FillPolygon({{c - 14, 60}, {c - 9, 59}, {c, 78}, {c + 9, 59}, {c + 14, 60}, {c, 86}}, kGold);
    // The neck covers the middle of the collar's opening, and the face painted next hides its
    // upper end.
    p.FillRect(c - 4.5f, 50, c + 4.5f, 61, kSkin);
    // The face.
    p.FillEllipse(c, 42, 10.5f, 12.5f, kSkin);
    // The king's beard comes after the face but before the eyes and mouth, or it would hide the
    // mouth at y 49.5.
    if (rank == 13) p.FillPolygon({{c - 10, 44}, {c + 10, 44}, {c + 6, 58}, {c, 61}, {c - 6, 58}}, Painter::Rgba(120, 110, 104));
    p.FillCircle(c - 4, 40, 1.5f, dark);
    p.FillCircle(c + 4, 40, 1.5f, dark);
    p.FillEllipse(c, 49.5f, 3, 1.2f, rank == 12 ? kRed : dark);
    if (rank == 11) p.FillEllipse(c, 47, 5, 1.4f, Painter::Rgba(96, 60, 28));
    // Headwear: a crown, a tiara, a feathered cap.
    if (rank == 13) {
        // Three points of the crown, the middle one highest at y 9 and the outer two at 13. The
        // loop below sets a ball on each.
        p.FillPolygon({{c - 13, 31}, {c - 13, 13}, {c - 6.5f, 21}, {c, 9}, {c + 6.5f, 21}, {c + 13, 13}, {c + 13, 31}}, kGold);
        // The exact comparison of floats is sound here because the middle x in the list is c
        // itself.
        for (float x : {c - 13, c, c + 13}) p.FillCircle(x, x == c ? 9 : 13, 2.2f, kGold);
        p.FillRect(c - 13, 26, c + 13, 31, Painter::Rgba(200, 150, 50));
        p.FillCircle(c, 28.5f, 2, accent);
    } else if (rank == 12) {
        p.FillRect(c - 11, 27, c + 11, 31, kGold);
        p.FillCircle(c - 8, 26, 2.6f, kGold);
        p.FillCircle(c + 8, 26, 2.6f, kGold);
        p.FillCircle(c, 23, 3.8f, kGold);
        // The jewel repeats the accent colour of the flower the queen holds.
        p.FillCircle(c, 23, 1.7f, accent);
    } else {
        // The feather is painted before the cap, so that the cap covers its root.
        p.FillPolygon({{c + 6, 29}, {c + 13, 16}, {c + 24, 3}, {c + 19, 18}, {c + 11, 30}}, accent);
        p.FillEllipse(c - 1, 29, 15, 7, ink);
        p.FillRect(c - 11, 30, c + 11, 33.5f, kGold);
    }
    // The suit on a gold medallion on the robe.
    p.FillCircle(c + 13, h - 9, 7, kGold);
    // The medallion ends 2 above the picture's bottom edge, so it stays whole on each half. It is
    // at the right in the upright half and at the left in the turned one.
    p.FillSuit(suit, c + 13, h - 9, 9, ink);
    return t;
}

// Lays down the shadow, paper, border and indices for all cards, then fills the middle in one of
// three ways: a framed court figure, the ornate ace of spades, or pips. Suit is 0 to 3 and rank 2
// to 14.
std::shared_ptr<Texture> CardFace(int suit, int rank) {
    namespace L = CardLayout;
    auto t = Blank(L::kWidth, L::kHeight);
    Painter p(*t);
    const Rgba ink = SuitInk(suit);
    // The shadow is the face's own shape moved 1 right and 2 down, painted first so that the paper
    // leaves just a thin edge of it.
    p.FillRoundedRect(1, 2, L::kFaceWidth + 1, L::kFaceHeight + 2, L::kCornerRadius, Painter::Rgba(0, 0, 0, 70));
    p.FillRoundedRect(0, 0, L::kFaceWidth, L::kFaceHeight, L::kCornerRadius, kPaper);
    p.StrokeRoundedRect(0, 0, L::kFaceWidth, L::kFaceHeight, L::kCornerRadius, 2.5f, Painter::Rgba(150, 150, 160));
    // The two indices: rank over suit at the top left, turned round at the bottom right.
    for (bool turned : {false, true}) {
        const CardBox rankBox = turned ? L::Turned(L::kRank) : L::kRank;
        const CardBox suitBox = turned ? L::Turned(L::kSuit) : L::kSuit;
        PaintRank(p, rank, ink, rankBox, turned);
        // FillSuit takes a centre and a size where PaintRank takes a box, so the box is turned
        // into its midpoint and height.
        p.FillSuit(suit, (suitBox.x0 + suitBox.x1) / 2, (suitBox.y0 + suitBox.y1) / 2, suitBox.height(), ink, turned);
    }
    const CardBox& f = L::kField;
    const float mx = (f.x0 + f.x1) / 2, my = (f.y0 + f.y1) / 2;
    // The upper bound matters, as the ace is 14 and must fall through to the cases below.
    if (rank >= 11 && rank <= 13) {
        p.FillRoundedRect(f.x0, f.y0, f.x1, f.y1, 6, kFrameFill);
        const auto half = CourtHalf(suit, rank);
        p.Blit(*half, int(f.x0), int(f.y0));
        // The same half turned round, starting at the middle. The court figure is painted once for
        // both.
        p.Blit(*half, int(f.x0), int(my), true);
        p.FillRect(f.x0, my - 0.75f, f.x1, my + 0.75f, ink);
        p.StrokeRoundedRect(f.x0, f.y0, f.x1, f.y1, 6, 2, ink);
        return t;
    }
    if (rank == 14 && suit == 2) {
        // The ace of spades, ornate as tradition has it: the spade on a gold oval with a border.
        p.FillEllipse(mx, my, f.width() / 2, 50, ink);
        // Each smaller ellipse leaves a ring of the one before: from the outside 2 of ink, 2.5 of
        // gold and 1 of ink, then paper within.
        p.FillEllipse(mx, my, f.width() / 2 - 2, 48, Painter::Rgba(246, 224, 160));
        p.FillEllipse(mx, my, f.width() / 2 - 4.5f, 45.5f, ink);
        p.FillEllipse(mx, my, f.width() / 2 - 5.5f, 44.5f, kPaper);
        // Suit 1, the diamond, serves as a small gold ornament above and below the spade, whatever
        // ink diamonds have.
        p.FillSuit(1, mx, my - 38, 9, kGold);
        p.FillSuit(1, mx, my + 38, 9, kGold);
        p.FillSuit(2, mx, my - 2, 46, ink);
        // The small gold spade sits 4 higher than the big one, inside its body.
        p.FillSuit(2, mx, my - 6, 14, kGold);
        return t;
    }
    // Ranks 2 to 10 come here and so do the other three aces, so L::Pips must have an answer for
    // 14 too.
    for (const CardPip& pip : L::Pips(rank)) p.FillSuit(suit, pip.x, pip.y, pip.size, ink, pip.turned);
    return t;
}

std::shared_ptr<Texture> CardBack() {
    const int w = TableArt::kCardWidth, h = TableArt::kCardHeight;
    auto t = Blank(w, h);
    Painter p(*t);
    p.FillRoundedRect(0, 0, float(w) - 2, float(h) - 2, 14, Painter::Rgba(250, 248, 240));
    // The paper ends at w - 2 and h - 2, so ending the field at w - 11 and h - 11 leaves the same
    // border of 9 on all four sides.
    const float x0 = 9, y0 = 9, x1 = float(w) - 11, y1 = float(h) - 11, r = 9;
    p.FillRoundedRect(x0, y0, x1, y1, r, Painter::Rgba(128, 22, 36));
    // A lattice of slanted bands, one way and the other, kept inside the red field.
    const auto inField = [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // Finds the nearest point of the rectangle drawn in by the radius; a point is inside when
        // it lies within 9 of that. The corner (9, 9) is nearest to (18, 18), a squared distance
        // of 162 against 81, so it is cut off, while (18, 9) gives exactly 81 and stays.
        const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    // A band moves 180 pixels sideways between the field's top and bottom, whatever the card's
    // height.
    const float slope = 180 / (y1 - y0);
    for (float way : {1.f, -1.f}) {
        p.FillShape(
            x0, y0, x1, y1,
            [=](float x, float y) {
                // std::fmod keeps the sign of its first argument, so a negative value would count
                // as below 6 and paint a solid patch. The lowest x - 180 is -171, and adding 880
                // keeps it positive. As 880 is a whole number of 22-pixel periods, the pattern
                // does not shift.
                const float along = x - way * (y - y0) * slope + 22 * 40;
                // Paints 6 pixels of every 22 along a row. FillShape is given the whole rectangle,
                // so the rounded corners depend on the inField test.
                return inField(x, y) && std::fmod(along, 22.f) < 6;
            },
            [](float, float) { return Painter::Rgba(168, 48, 60, 160); });
    }
    // The paper is w - 2 wide and h - 2 high, so its centre is 1 short of the texture's centre
    // each way.
    p.FillCircle(float(w) / 2 - 1, float(h) / 2 - 1, 26, Painter::Rgba(240, 200, 90));
    p.FillSuit(2, float(w) / 2 - 1, float(h) / 2 - 1, 30, Painter::Rgba(128, 22, 36));
    return t;
}

// The felt's grain: the numbers of std::mt19937 from the felt's seed, one a pixel in rows from
// the top, made 624 at a time in 32-bit words (the standard library's engine keeps them in 64-bit
// ones, which takes twice as long for the same numbers).
class Grain {
public:
    // Fills the state from one number, each word depending on the one before and on its place. The
    // products are meant to wrap at 32 bits, as unsigned arithmetic does.
    explicit Grain(std::uint32_t seed) {
        state_[0] = seed;
        for (std::uint32_t i = 1; i < kN; ++i) state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    }
    std::uint32_t operator()() {
        // next_ starts at kN, so the first call makes a batch before it reads a word.
        if (next_ == kN) Twist();
        std::uint32_t y = state_[next_++];
        // These shifts and masks mix the bits of the word handed out and leave the stored state
        // alone, since the next batch is built from the unmixed words.
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        return y ^ (y >> 18);
    }

private:
    static constexpr std::uint32_t kN = 624, kM = 397;
    void Twist() {
        // Works in place and must go upwards. From i = 227 on, (i + 397) % 624 points at words
        // already renewed in this pass, and the last step reads the new word 0; the sequence
        // depends on both.
        for (std::uint32_t i = 0; i < kN; ++i) {
            // Joins the top bit of one word to the low 31 bits of the next, the wrap-around giving
            // the last word its neighbour.
            const std::uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % kN] & 0x7fffffffu);
            state_[i] = state_[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        }
        next_ = 0;
    }
    std::uint32_t state_[kN];
    std::uint32_t next_ = kN;
};

// Shades each pixel between two colours, adds grain, then strokes the wooden rim and a thin light
// line on top. The same seed gives the same grain each time.
std::shared_ptr<Texture> Felt(Rgba centre, Rgba edge, Rgba wood, unsigned seed) {
    const int w = 960, h = 540;
    auto t = Blank(w, h);
    Grain noise(seed);
    const auto c = [](Rgba v, int shift) { return float((v >> shift) & 255); };
    // The shade from the middle to the edge, v in 0..1, a row at a time (Painter::RadialRow),
    // and each channel's colour at that shade before the grain is added.
    std::vector<float> v(static_cast<std::size_t>(w)), base[3];
    for (auto& b : base) b.resize(std::size_t(w));
    // Red, green and blue in the packed colour. The alpha of the two felt colours is not read.
    const int shifts[3] = {24, 16, 8};
    for (int y = 0; y < h; ++y) {
        Painter::RadialRow(w, h, y, 0.7f, 0.9f, v.data());
        for (int k = 0; k < 3; ++k) {
            // The difference is signed, as the edge may be darker. With red going from 38 to 12,
            // by is -26 and a shade of 0.5 gives 25.
            const float from = c(centre, shifts[k]), by = c(edge, shifts[k]) - c(centre, shifts[k]);
            for (int x = 0; x < w; ++x) base[k][std::size_t(x)] = from + by * v[std::size_t(x)];
        }
        std::uint32_t* row = t->pixels.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            // One number from -8 to 8 serves all three channels, so the grain makes a pixel
            // lighter or darker by about the same step in each. The cast to int comes before the
            // subtraction, which would wrap in unsigned arithmetic.
            const float n = float(int(noise() % 17) - 8);
            // The clamp is needed at dark edges: a channel of 5 with grain -8 would be -3 and
            // spill into the other bytes when packed.
            const auto ch = [&](int k) { return std::clamp(int(base[k][std::size_t(x)] + n), 0, 255); };
            row[x] = Painter::Rgba(ch(0), ch(1), ch(2));
        }
    }
    Painter p(*t);
    p.StrokeRoundedRect(0, 0, float(w), float(h), 40, 22, wood);
    p.StrokeRoundedRect(20, 20, float(w) - 20, float(h) - 20, 24, 3, Painter::Rgba(255, 230, 160, 90));
    return t;
}

// ---- avatars: a portrait each, drawn from shapes
std::shared_ptr<Texture> Avatar(int n) {
    // Everything below is placed from the centre c in fixed pixels, so the portraits do not scale
    // if the avatar size changes.
    const int s = TableArt::kAvatarSize;
    const float c = float(s) / 2;
    auto t = Blank(s, s);
    Painter p(*t);
    static const Rgba kBackgrounds[10] = {Painter::Rgba(60, 60, 72),   Painter::Rgba(214, 120, 150),
                                          Painter::Rgba(80, 110, 190), Painter::Rgba(160, 110, 60),
                                          Painter::Rgba(60, 150, 150), Painter::Rgba(90, 140, 80),
                                          Painter::Rgba(170, 60, 50),  Painter::Rgba(120, 70, 160),
                                          Painter::Rgba(40, 40, 40),   Painter::Rgba(230, 160, 60)};
    const Rgba skin = Painter::Rgba(238, 196, 160), dark = Painter::Rgba(30, 24, 22);
    p.FillCircle(c, c, c - 1, Painter::Rgba(250, 240, 220));
    // The index is used here, before the switch, so n must be 0 to 9; the default case is the
    // tenth portrait and no catch for other numbers. The smaller radius leaves a pale rim 5 wide.
    p.FillCircle(c, c, c - 6, kBackgrounds[n]);
    auto eyes = [&](Rgba col) {
        p.FillCircle(c - 18, c - 6, 6, col);
        p.FillCircle(c + 18, c - 6, 6, col);
    };
    auto smile = [&](Rgba col) { p.FillEllipse(c, c + 26, 16, 6, col); };
    auto face = [&](Rgba col) { p.FillEllipse(c, c + 6, 42, 50, col); };
    // Centred 14 below the bottom edge, so only the top 26 rows of the ellipse show. The portraits
    // paint shoulders before the face, which then overlaps them.
    auto shoulders = [&](Rgba col) { p.FillEllipse(c, float(s) + 14, 62, 40, col); };
    switch (n) {
        case 0:  // Skeleton
            shoulders(Painter::Rgba(220, 220, 210));
            face(Painter::Rgba(236, 234, 222));
            p.FillCircle(c - 18, c - 2, 11, dark);
            p.FillCircle(c + 18, c - 2, 11, dark);
            p.FillPolygon({{c, c + 10}, {c - 6, c + 20}, {c + 6, c + 20}}, dark);
            // Seven teeth, each 4 wide and 7 apart, spread evenly from c - 23 to c + 23.
            for (int i = -3; i <= 3; ++i) p.FillRect(c + float(i) * 7 - 2, c + 30, c + float(i) * 7 + 2, c + 42, dark);
            break;
        case 1:  // Girl
            p.FillEllipse(c, c + 10, 56, 64, Painter::Rgba(120, 60, 30));
            shoulders(Painter::Rgba(230, 80, 120));
            face(skin);
            // The hair is in two parts: the large ellipse behind the face and this fringe over the
            // forehead.
            p.FillEllipse(c, c - 38, 46, 22, Painter::Rgba(120, 60, 30));
            eyes(dark);
            smile(Painter::Rgba(200, 50, 80));
            break;
        case 2:  // Musician: headphones
            shoulders(Painter::Rgba(40, 40, 60));
            face(skin);
            p.FillRing(c, c, 50, 58, Painter::Rgba(30, 30, 30));
            p.FillRect(c - 60, c - 8, c - 38, c + 24, Painter::Rgba(30, 30, 30));
            p.FillRect(c + 38, c - 8, c + 60, c + 24, Painter::Rgba(30, 30, 30));
            // The band is painted as a full ring, and this block of background colour wipes its
            // lower half. It also wipes the face and ear cups below the centre, so both are
            // painted again after it.
            p.FillRect(c - 60, c, c + 60, c + 60, kBackgrounds[n]);  // keep only the band's top
            face(skin);
            p.FillRect(c - 56, c - 10, c - 40, c + 22, Painter::Rgba(20, 20, 20));
            p.FillRect(c + 40, c - 10, c + 56, c + 22, Painter::Rgba(20, 20, 20));
            eyes(dark);
            smile(dark);
            break;
        case 3:  // Shanab: a grand moustache
            shoulders(Painter::Rgba(240, 240, 240));
            face(skin);
            p.FillEllipse(c, c - 40, 40, 16, dark);
            eyes(dark);
            // The two halves of the moustache overlap by 8 in the middle, so they read as one
            // shape.
            p.FillEllipse(c - 16, c + 18, 20, 8, dark);
            p.FillEllipse(c + 16, c + 18, 20, 8, dark);
            break;
        case 4:  // Driod: a robot
            shoulders(Painter::Rgba(120, 130, 140));
            p.FillRect(c - 2, c - 62, c + 2, c - 40, Painter::Rgba(180, 180, 190));
            p.FillCircle(c, c - 62, 6, Painter::Rgba(255, 80, 60));
            p.FillRoundedRect(c - 42, c - 40, c + 42, c + 46, 12, Painter::Rgba(180, 186, 196));
            // The dark visor must come before the two lit eyes, which sit on it in place of the
            // shared eyes helper.
            p.FillRoundedRect(c - 32, c - 20, c + 32, c + 4, 8, Painter::Rgba(30, 40, 60));
            p.FillCircle(c - 14, c - 8, 6, Painter::Rgba(90, 230, 255));
            p.FillCircle(c + 14, c - 8, 6, Painter::Rgba(90, 230, 255));
            p.FillRect(c - 20, c + 20, c + 20, c + 28, Painter::Rgba(60, 70, 80));
            break;
        case 5:  // Man
            shoulders(Painter::Rgba(50, 90, 160));
            face(skin);
            p.FillEllipse(c, c - 40, 44, 18, Painter::Rgba(70, 50, 40));
            eyes(dark);
            smile(dark);
            break;
        case 6:  // Antar: a warrior's headband and beard
            shoulders(Painter::Rgba(150, 40, 30));
            face(Painter::Rgba(200, 150, 110));
            // Reaches from c + 16 to c + 64, past the chin, so the beard covers the place where a
            // mouth would be and none is painted.
            p.FillEllipse(c, c + 40, 38, 24, dark);
            p.FillRect(c - 44, c - 34, c + 44, c - 22, Painter::Rgba(200, 30, 30));
            eyes(dark);
            break;
        case 7:  // Mask
            shoulders(Painter::Rgba(60, 30, 90));
            face(skin);
            // The mask goes over the face and the white eyes over the mask, so eyes() is not used
            // here.
            p.FillRoundedRect(c - 40, c - 18, c + 40, c + 6, 10, Painter::Rgba(20, 20, 30));
            p.FillCircle(c - 18, c - 6, 5, Painter::Rgba(255, 255, 255));
            p.FillCircle(c + 18, c - 6, 5, Painter::Rgba(255, 255, 255));
            smile(dark);
            break;
        case 8:  // Mafia: fedora and dark glasses
            shoulders(Painter::Rgba(30, 30, 30));
            face(skin);
            p.FillEllipse(c, c - 36, 62, 12, Painter::Rgba(20, 20, 20));
            p.FillRoundedRect(c - 34, c - 76, c + 34, c - 34, 10, Painter::Rgba(20, 20, 20));
            // The ribbon goes last, over the lower part of the hat's crown and just above the
            // brim's middle.
            p.FillRect(c - 34, c - 46, c + 34, c - 38, Painter::Rgba(160, 30, 30));
            p.FillRoundedRect(c - 34, c - 12, c - 4, c + 4, 5, dark);
            p.FillRoundedRect(c + 4, c - 12, c + 34, c + 4, 5, dark);
            p.FillEllipse(c, c + 26, 12, 4, dark);
            break;
        default:  // Boy: a cap
            shoulders(Painter::Rgba(240, 200, 40));
            face(skin);
            p.FillEllipse(c, c - 38, 44, 24, Painter::Rgba(40, 120, 220));
            // The peak is moved 30 to the right, so the cap looks worn to one side.
            p.FillEllipse(c + 30, c - 26, 30, 8, Painter::Rgba(30, 90, 180));
            eyes(dark);
            smile(dark);
            break;
    }
    return t;
}

// The size given includes the shadow: the body is 4 narrower and 6 lower than the texture. A panel
// of 180 by 80 has a body of 176 by 74, which is what a caller should centre its text on.
std::shared_ptr<Texture> Panel(int w, int h, Rgba top, Rgba bottom, Rgba border, float radius) {
    auto t = Blank(w, h);
    Painter p(*t);
    p.FillRoundedRect(3, 5, float(w) - 1, float(h) - 1, radius, Painter::Rgba(0, 0, 0, 90));
    p.FillRoundedRectGradient(0, 0, float(w) - 4, float(h) - 6, radius, top, bottom);
    p.StrokeRoundedRect(0, 0, float(w) - 4, float(h) - 6, radius, 3, border);
    return t;
}

// For size 96 the disc's radius is 45, the gold ring covers its outer 4 and the suit is about 53
// high. The button flag only changes white to cream.
std::shared_ptr<Texture> SuitDisc(int suit, int size, bool button) {
    auto t = Blank(size, size);
    Painter p(*t);
    const float c = float(size) / 2;
    p.FillCircle(c, c + 2, c - 1, Painter::Rgba(0, 0, 0, 80));
    p.FillCircle(c, c, c - 3, button ? Painter::Rgba(255, 246, 226) : Painter::Rgba(255, 255, 255));
    p.FillRing(c, c, c - 7, c - 3, kGold);
    p.FillSuit(suit, c, c, float(size) * 0.55f, SuitInk(suit));
    return t;
}

std::shared_ptr<Texture> Glow(int size) {
    auto t = Blank(size, size);
    const float c = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre as a share of half the size: 0 in the middle, 1 at the
            // middle of each side, more than 1 in the corners.
            const float d = std::sqrt((float(x) - c) * (float(x) - c) + (float(y) - c) * (float(y) - c)) / c;
            // A soft ring: the strength climbs from 0 at the centre to about 0.53 at d = 0.55, an
            // alpha of 121, then fades to 0 at the rim. The test for d > 1 comes first because
            // std::pow of a negative number with exponent 0.8 is not a number.
            const float a = d > 1 ? 0 : std::pow(1 - d, 0.8f) * (d > 0.55f ? 1.f : d / 0.55f);
            t->pixels[std::size_t(y) * size + std::size_t(x)] = Painter::Rgba(255, 220, 90, int(a * 230));
        }
    return t;
}

std::shared_ptr<Texture> PlusOne() {
    auto t = Blank(110, 80);
    Painter p(*t);
    if (auto text = Text("+1", 64, kGold, true)) {
        // The outline is the same text in dark brown, stamped 2 pixels left, right, up and down
        // before the gold goes on top. If it cannot be made, the gold text is still drawn.
        if (auto outline = Text("+1", 64, Painter::Rgba(60, 30, 0), true)) {
            for (int dx : {-2, 2}) p.BlitCentered(*outline, 55 + float(dx), 40);
            for (int dy : {-2, 2}) p.BlitCentered(*outline, 55, 40 + float(dy));
        }
        p.BlitCentered(*text, 55, 40);
    } else {
        // Without a rasteriser the sign is built from shapes: a gold disc and two bars of 30 by 6,
        // crossing at its centre (55, 40).
        p.FillCircle(55, 40, 30, kGold);
        p.FillRect(40, 37, 70, 43, Painter::Rgba(60, 30, 0));
        p.FillRect(52, 25, 58, 55, Painter::Rgba(60, 30, 0));
    }
    return t;
}

// ---- the state of the game on show: whose turn, the highest bid, the partner, the last set,
// the pause and the game score. Bright gold on a dark edge, so that each reads on every felt.
constexpr Rgba kBright = Painter::Rgba(255, 226, 110), kEdge = Painter::Rgba(70, 36, 0);

std::shared_ptr<Texture> TurnRing() {
    auto ring = Blank(200, 200);
    Painter p(*ring);
    p.FillRing(100, 100, 82, 99, kEdge);
    // Each ring is narrower than the last, which leaves a dark rim of 3 inside and outside, then
    // bright gold with a pale line in the middle.
    p.FillRing(100, 100, 85, 96, kBright);
    p.FillRing(100, 100, 89, 92, Painter::Rgba(255, 250, 220));
    return ring;
}

std::shared_ptr<Texture> TurnChevron() {
    auto chevron = Blank(64, 52);  // points down, at what lies below it
    Painter p(*chevron);
    p.FillPolygon({{2, 2}, {62, 2}, {32, 50}}, kEdge);
    p.FillPolygon({{10, 7}, {54, 7}, {32, 41}}, kBright);
    return chevron;
}

std::shared_ptr<Texture> HighestBidFrame() {
    auto frame = Blank(212, 112);
    Painter p(*frame);
    p.StrokeRoundedRect(1, 1, 211, 111, 30, 12, Painter::WithAlpha(kBright, 0.55f));
    // The corner radius shrinks by as much as the outline moves in, 30 at inset 1 and 26 at inset
    // 5, so the corners stay concentric and the bands keep an even width.
    p.StrokeRoundedRect(5, 5, 207, 107, 26, 9, kEdge);
    p.StrokeRoundedRect(6, 6, 206, 106, 25, 7, Painter::Rgba(255, 214, 60));
    return frame;
}

std::shared_ptr<Texture> LastSetWinnerFrame() {
    auto winner = Blank(176, 236);
    Painter p(*winner);
    p.StrokeRoundedRect(1, 1, 175, 235, 20, 10, Painter::WithAlpha(kBright, 0.5f));
    p.StrokeRoundedRect(4, 4, 172, 232, 17, 6, kBright);
    return winner;
}

// The place's name plate: polished brass with a dark rim and two screws, for dark text that
// reads on every felt and at a phone's size.
std::shared_ptr<Texture> NamePlaque() {
    const float w = TableArt::kNamePlaqueWidth, h = TableArt::kNamePlaqueHeight;
    auto t = Blank(int(w), int(h));
    Painter p(*t);
    p.FillRoundedRect(2, 3, w, h, 14, Painter::Rgba(0, 0, 0, 110));
    p.FillRoundedRectGradient(0, 0, w - 3, h - 3, 14, Painter::Rgba(255, 232, 160), Painter::Rgba(204, 156, 62));
    p.StrokeRoundedRect(0, 0, w - 3, h - 3, 14, 3, Painter::Rgba(96, 60, 18));
    p.StrokeRoundedRect(5, 5, w - 8, h - 8, 10, 1.2f, Painter::Rgba(255, 246, 210, 200));
    // The brass body is w - 3 wide, so w - 21 puts the right screw 18 from its edge, matching the
    // left one.
    for (float x : {18.f, w - 21}) {
        p.FillCircle(x, (h - 3) / 2, 5, Painter::Rgba(120, 84, 30));
        // A smaller, lighter disc moved up and to the left leaves a dark crescent below, so the
        // screw head looks raised.
        p.FillCircle(x - 0.8f, (h - 3) / 2 - 0.8f, 3.6f, Painter::Rgba(236, 204, 130));
    }
    return t;
}

}  // namespace

// For a picture that already exists: the collection gets the texture itself and no painting
// function, unlike Lazy.
std::shared_ptr<const SpriteCollection> TableArt::Single(std::shared_ptr<const Texture> texture) {
    auto c = std::make_shared<SpriteCollection>();
    c->sprites.push_back(std::move(texture));
    return c;
}

// Given an index from 0 to count - 1, the function must return that picture. It is kept with the
// collection, so whatever it captures must live as long.
std::shared_ptr<const SpriteCollection> TableArt::Lazy(int count, std::function<std::shared_ptr<const Texture>(int)> paint) {
    return std::make_shared<SpriteCollection>(count, std::move(paint));
}

std::shared_ptr<const SpriteCollection> TableArt::Lazy(std::function<std::shared_ptr<const Texture>()> paint) {
    // Wraps a painter that takes no index as a collection of one. The function is moved into the
    // wrapper, which then owns it.
    return Lazy(1, [paint = std::move(paint)](int) { return paint(); });
}

TableArt TableArt::Make() {
    TableArt a;
    for (int suit = 0; suit < 4; ++suit) {
        const std::size_t s = static_cast<std::size_t>(suit);
        // The suit is captured by value because the function outlives the loop. Index 0 is the two
        // and index 12 the ace, rank 14.
        a.faces[s] = Lazy(13, [suit](int i) { return CardFace(suit, i + 2); });
        a.trumpSigns[s] = Lazy([suit] { return SuitDisc(suit, 96, false); });
        a.suitButtons[s] = Lazy([suit] { return SuitDisc(suit, 130, true); });
    }
    a.back = Lazy(CardBack);
    a.tables = Lazy(4, [](int i) {
        struct Colours {
            Rgba centre, edge, wood;
        };
        static constexpr Colours kFelts[4] = {
            {Painter::Rgba(38, 120, 70), Painter::Rgba(12, 56, 32), Painter::Rgba(92, 54, 28)},
            {Painter::Rgba(40, 86, 150), Painter::Rgba(14, 34, 72), Painter::Rgba(70, 44, 30)},
            {Painter::Rgba(140, 36, 46), Painter::Rgba(60, 12, 20), Painter::Rgba(60, 36, 24)},
            {Painter::Rgba(30, 110, 112), Painter::Rgba(8, 44, 48), Painter::Rgba(110, 80, 40)}};
        const Colours& c = kFelts[i];
        // Seeds 1 to 4 give each felt its own grain, and the same one in each run.
        return Felt(c.centre, c.edge, c.wood, unsigned(i + 1));
    });
    // The count must match the ten backgrounds in Avatar, which takes the index as it is.
    a.avatars = Lazy(10, Avatar);
    constexpr Rgba kPanelTop = Painter::Rgba(40, 30, 24, 235), kPanelBottom = Painter::Rgba(20, 14, 10, 235);
    // The panel colours are compile-time constants, so the lambda can pass them on without
    // capturing them; nothing here refers to a local variable after Make returns.
    a.bidBanner = Lazy([] { return Panel(180, 80, kPanelTop, kPanelBottom, kGold, 20); });
    a.talbehBanner =
        Lazy([] { return Panel(100, 70, Painter::Rgba(250, 236, 190), Painter::Rgba(226, 196, 120), kGold, 18); });
    a.tauntBanner = Lazy([] {
        return Panel(460, 96, Painter::Rgba(255, 255, 255, 245), Painter::Rgba(232, 232, 240, 245),
                     Painter::Rgba(60, 60, 80), 30);
    });
    a.scorePanel = Lazy([] { return Panel(760, 460, kPanelTop, kPanelBottom, kGold, 36); });
    a.gameOverPanel =
        Lazy([] { return Panel(900, 420, Painter::Rgba(60, 20, 24, 245), Painter::Rgba(24, 8, 10, 245), kGold, 40); });
    a.scoreBoard = Lazy([] {
        return Panel(300, 150, Painter::Rgba(30, 24, 20, 200), Painter::Rgba(16, 12, 10, 200),
                     Painter::Rgba(200, 170, 90), 20);
    });
    a.button = Lazy([] {
        return Panel(200, 92, Painter::Rgba(252, 214, 110), Painter::Rgba(214, 150, 40), Painter::Rgba(120, 70, 10), 26);
    });
    // Same height, colours and radius as the button above, so the two sizes match when shown
    // together.
    a.smallButton = Lazy([] {
        return Panel(120, 92, Painter::Rgba(252, 214, 110), Painter::Rgba(214, 150, 40), Painter::Rgba(120, 70, 10), 26);
    });
    a.glow = Lazy([] { return Glow(230); });
    a.dimmer = Lazy([] {
        // One flat translucent black, so a tiny texture is enough for stretching over a large
        // area.
        auto dim = Blank(8, 8);
        Painter(*dim).Clear(Painter::Rgba(0, 0, 0, 150));
        return dim;
    });
    a.plusOne = Lazy(PlusOne);
    a.namePlaque = Lazy(NamePlaque);
    a.slot = Lazy([] {
        auto slot = Blank(kCardWidth, kCardHeight);
        // Just an outline: the middle is left unpainted so that the table can show through the
        // empty place.
        Painter(*slot).StrokeRoundedRect(2, 2, float(kCardWidth) - 4, float(kCardHeight) - 4, 14, 3,
                                         Painter::Rgba(255, 255, 255, 60));
        return slot;
    });
    a.turnRing = Lazy(TurnRing);
    a.turnChevron = Lazy(TurnChevron);
    a.highestBidFrame = Lazy(HighestBidFrame);
    a.partnerPlaque =
        Lazy([] { return Panel(130, 42, Painter::Rgba(30, 110, 90, 245), Painter::Rgba(12, 70, 56, 245), kGold, 14); });
    a.lastSetPanel =
        Lazy([] { return Panel(760, 600, Painter::Rgba(28, 22, 18, 240), Painter::Rgba(12, 9, 7, 240), kGold, 36); });
    a.lastSetWinnerFrame = Lazy(LastSetWinnerFrame);
    a.pausePanel =
        Lazy([] { return Panel(760, 380, Painter::Rgba(40, 30, 24, 245), Painter::Rgba(20, 14, 10, 245), kGold, 36); });
    a.gameScoreBoard = Lazy([] {
        return Panel(320, 236, Painter::Rgba(30, 24, 20, 215), Painter::Rgba(16, 12, 10, 215),
                     Painter::Rgba(200, 170, 90), 20);
    });
    return a;
}

// Empties the picture slots but leaves the collections and their painting functions in place, so a
// later request can paint again. A texture that someone else still holds stays alive with its old
// colours until they let go.
void TableArt::ForgetSuitPictures(int suit) const {
    const std::size_t s = static_cast<std::size_t>(suit);
    // The list copies the shared pointers, not the collections, so the resets reach the real
    // slots.
    for (const auto& pictures : {faces[s], trumpSigns[s], suitButtons[s]})
        if (pictures)
            for (auto& picture : pictures->sprites) picture.reset();
}

const TableArt& TableArt::Get() {
    // Built on the first call and shared from then on. It is static, which lets the hook below use
    // it without capturing it.
    static const TableArt art = Make();
    // The colours of diamonds and clubs follow the four-colour setting: what was painted goes.
    static const bool hooked = (SuitColours::OnChange([] {
                                    // The registration sits in a static's initialiser so that it
                                    // happens once, however often Get is called. Suits 1 and 3 are
                                    // enough: hearts and spades have the same ink in both modes,
                                    // so their pictures stay valid.
                                    art.ForgetSuitPictures(1);
                                    art.ForgetSuitPictures(3);
                                }),
                                true);
    (void)hooked;
    return art;
}
