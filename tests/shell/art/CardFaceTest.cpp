// The card faces: the layout keeps every pip and figure clear of the corner indices, and the
// painted pictures keep to the layout; courts carry a double-headed figure of their own, aces a
// large symbol (the spade's ornate), and the indices are tall enough to read on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlTextRasterizer.h"
#include "shell/art/CardLayout.h"
#include "shell/art/TableArt.h"

namespace {

// The art is painted once per process: the rasteriser must be there before the first face.
class RasterizerEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        rasterizer_ = std::make_unique<SdlTextRasterizer>();
        TextRasterizer::Install(rasterizer_.get());
    }
    void TearDown() override {
        TextRasterizer::Install(nullptr);
        rasterizer_.reset();
    }

private:
    std::unique_ptr<SdlTextRasterizer> rasterizer_;
};
::testing::Environment* const kRasterizer = ::testing::AddGlobalTestEnvironment(new RasterizerEnvironment);

struct Rgba {
    int r, g, b, a;
};
Rgba At(const Texture& t, int x, int y) {
    const std::uint32_t p = t.pixels[std::size_t(y) * std::size_t(t.width) + std::size_t(x)];
    return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}
bool Near(Rgba c, int r, int g, int b, int by) {
    return std::abs(c.r - r) <= by && std::abs(c.g - g) <= by && std::abs(c.b - b) <= by;
}
// Anything painted on the paper: ink, a figure, a frame.
bool IsInk(Rgba c) { return c.a >= 128 && !Near(c, 252, 250, 244, 24); }

const char* const kSuits[] = {"hearts", "diamonds", "spades", "clubs"};
std::string Name(int suit, int rank) { return std::to_string(rank) + " of " + kSuits[suit]; }
const Texture& Face(int suit, int rank) { return *TableArt::Get().faces[std::size_t(suit)]->at(rank - 2); }

CardBox Grown(CardBox b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }
bool Holds(const CardBox& b, int x, int y) {
    return float(x) + 0.5f >= b.x0 && float(x) + 0.5f <= b.x1 && float(y) + 0.5f >= b.y0 && float(y) + 0.5f <= b.y1;
}
// Pixels of the rounded border and its shadow, which every face has.
bool OnBorder(int x, int y) {
    const float inset = 4, r = CardLayout::kCornerRadius - inset;
    const float x0 = inset, y0 = inset, x1 = CardLayout::kFaceWidth - inset, y1 = CardLayout::kFaceHeight - inset;
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    if (px < x0 || px > x1 || py < y0 || py > y1) return true;
    const float cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) > r * r;
}

TEST(CardLayoutTest, PipsStayInTheFieldClearOfTheIndicesAndOfEachOther) {
    const std::vector<CardBox> indices = CardLayout::IndexBoxes();
    const CardBox face{0, 0, CardLayout::kFaceWidth, CardLayout::kFaceHeight};
    for (const CardBox& index : indices) {
        EXPECT_TRUE(face.Contains(index));
        EXPECT_FALSE(index.Intersects(CardLayout::kField)) << "the field runs into an index";
    }
    struct Case {
        int rank;
        std::size_t pips;
    };
    const Case cases[] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10},
                          {11, 0}, {12, 0}, {13, 0}, {14, 1}};
    for (const Case& c : cases) {
        const std::vector<CardPip> pips = CardLayout::Pips(c.rank);
        ASSERT_EQ(pips.size(), c.pips) << "rank " << c.rank;
        for (std::size_t i = 0; i < pips.size(); ++i) {
            const CardBox box = pips[i].Box();
            EXPECT_TRUE(CardLayout::kField.Contains(box)) << "rank " << c.rank << " pip " << i << " leaves the field";
            for (const CardBox& index : indices)
                EXPECT_FALSE(box.Intersects(index)) << "rank " << c.rank << " pip " << i << " runs into an index";
            for (std::size_t j = i + 1; j < pips.size(); ++j)
                EXPECT_FALSE(box.Intersects(pips[j].Box())) << "rank " << c.rank << " pips " << i << " and " << j;
            // The lower half's pips stand turned round, as on a printed card.
            const float middle = (CardLayout::kField.y0 + CardLayout::kField.y1) / 2;
            EXPECT_EQ(pips[i].turned, pips[i].y > middle + 0.5f) << "rank " << c.rank << " pip " << i;
        }
    }
}

// The painter keeps to the layout: on every face, whatever is painted lies in an index box or
// in the field, so no pip, figure or frame can run into an index.
TEST(CardFaceTest, EveryFacePaintsOnlyInItsIndicesAndItsField) {
    std::vector<CardBox> allowed = CardLayout::IndexBoxes();
    allowed.push_back(CardLayout::kField);
    for (CardBox& b : allowed) b = Grown(b, 1.5f);  // the anti-aliased rim of a shape
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 2; rank <= 14; ++rank) {
            const Texture& t = Face(suit, rank);
            ASSERT_EQ(t.width, CardLayout::kWidth);
            ASSERT_EQ(t.height, CardLayout::kHeight);
            int stray = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x) {
                    if (OnBorder(x, y) || !IsInk(At(t, x, y))) continue;
                    bool inside = false;
                    for (const CardBox& b : allowed) inside = inside || Holds(b, x, y);
                    if (!inside && stray++ == 0) firstX = x, firstY = y;
                }
            EXPECT_EQ(stray, 0) << Name(suit, rank) << ": painted outside the layout, first at (" << firstX << ", "
                                << firstY << ")";
        }
    }
}

// Rows and columns of a box that hold ink.
struct InkExtent {
    int rows = 0, minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1, pixels = 0;
};
InkExtent InkIn(const Texture& t, const CardBox& box) {
    InkExtent e;
    for (int y = int(box.y0); y < int(std::ceil(box.y1)); ++y)
        for (int x = int(box.x0); x < int(std::ceil(box.x1)); ++x)
            if (IsInk(At(t, x, y))) {
                ++e.pixels;
                e.minX = std::min(e.minX, x), e.maxX = std::max(e.maxX, x);
                e.minY = std::min(e.minY, y), e.maxY = std::max(e.maxY, y);
            }
    return e;
}

// At a phone's screen the table is drawn at a third of its size: a rank of 40 units still
// stands 13 pixels tall there, the suit under it 8.
TEST(CardFaceTest, BothIndicesCarryATallRankAndItsSuit) {
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            const Texture& t = Face(suit, rank);
            for (bool turned : {false, true}) {
                const CardBox rankBox = turned ? CardLayout::Turned(CardLayout::kRank) : CardLayout::kRank;
                const CardBox suitBox = turned ? CardLayout::Turned(CardLayout::kSuit) : CardLayout::kSuit;
                const InkExtent r = InkIn(t, rankBox), s = InkIn(t, suitBox);
                ASSERT_GT(r.pixels, 100) << Name(suit, rank) << (turned ? ", turned index" : "") << ": no rank";
                EXPECT_GE(r.maxY - r.minY + 1, rank == 10 ? 32 : 40) << Name(suit, rank) << ": the rank is short";
                EXPECT_GE(s.maxY - s.minY + 1, 20) << Name(suit, rank) << ": the index's suit is small";
                const bool red = suit < 2;
                int inkRed = 0, inkDark = 0;
                for (int y = r.minY; y <= r.maxY; ++y)
                    for (int x = r.minX; x <= r.maxX; ++x) {
                        const Rgba c = At(t, x, y);
                        if (Near(c, 200, 28, 40, 30)) ++inkRed;
                        if (Near(c, 24, 24, 32, 30)) ++inkDark;
                    }
                EXPECT_GT(red ? inkRed : inkDark, 60) << Name(suit, rank) << ": the rank is not in the suit's colour";
            }
        }
}

// A court card carries a figure of its own: a face, in the suit's colours, the upper half
// turned round for the lower as on a printed double-headed card; the three differ.
TEST(CardFaceTest, CourtsCarryDoubleHeadedFiguresOfTheirOwn) {
    const CardBox& f = CardLayout::kField;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 11; rank <= 13; ++rank) {
            const Texture& t = Face(suit, rank);
            int skin = 0, gold = 0, same = 0, all = 0;
            for (int y = int(f.y0); y < int(f.y1); ++y)
                for (int x = int(f.x0); x < int(f.x1); ++x) {
                    const Rgba c = At(t, x, y);
                    skin += Near(c, 246, 212, 176, 12);
                    gold += Near(c, 236, 190, 84, 20);
                    const Rgba turned = At(t, int(CardLayout::kFaceWidth) - 1 - x, int(CardLayout::kFaceHeight) - 1 - y);
                    ++all;
                    same += Near(c, turned.r, turned.g, turned.b, 12);
                }
            EXPECT_GT(skin, 2 * 150) << Name(suit, rank) << ": no face to be seen";
            EXPECT_GT(gold, 2 * 60) << Name(suit, rank) << ": no gold (crown, tiara, collar)";
            EXPECT_GT(same, all * 97 / 100) << Name(suit, rank) << ": the lower half is not the upper turned round";
        }
        for (int a = 11; a <= 13; ++a)
            for (int b = a + 1; b <= 13; ++b) {
                int differ = 0;
                const Texture &ta = Face(suit, a), &tb = Face(suit, b);
                for (int y = int(f.y0); y < int(f.y1); ++y)
                    for (int x = int(f.x0); x < int(f.x1); ++x) {
                        const Rgba p = At(ta, x, y), q = At(tb, x, y);
                        differ += !Near(p, q.r, q.g, q.b, 30);
                    }
                EXPECT_GT(differ, 400) << Name(suit, a) << " and " << Name(suit, b) << " look alike";
            }
    }
}

TEST(CardFaceTest, AcesCarryOneLargeSymbolTheSpadesOrnate) {
    const CardBox middle{50, 80, 98, 128};  // the ace's symbol covers the field's middle
    int spadeGold = 0;
    for (int suit = 0; suit < 4; ++suit) {
        const Texture& t = Face(suit, 14);
        const InkExtent e = InkIn(t, CardLayout::kField);
        EXPECT_GE(e.maxX - e.minX + 1, 40) << Name(suit, 14) << ": the symbol is small";
        EXPECT_GT(InkIn(t, middle).pixels, 48 * 48 / 3) << Name(suit, 14);
        if (suit == 2)
            for (int y = int(CardLayout::kField.y0); y < int(CardLayout::kField.y1); ++y)
                for (int x = int(CardLayout::kField.x0); x < int(CardLayout::kField.x1); ++x)
                    spadeGold += Near(At(t, x, y), 246, 224, 160, 16) || Near(At(t, x, y), 236, 190, 84, 16);
    }
    EXPECT_GT(spadeGold, 200) << "the ace of spades has no ornament";
}

}  // namespace
