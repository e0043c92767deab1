// The four suit outlines, read row by row as a person reads the shape: a spade has its point on
// top, two lobes and a flared stem standing clear of them; a club three lobes and the same stem;
// a heart its notch on top and its point below; a diamond its four points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/art/CardLayout.h"
#include "shell/art/MenuArt.h"
#include "shell/art/Painter.h"
#include "shell/art/TableArt.h"

namespace {

struct InkRun {
    float x0, x1;
    float width() const { return x1 - x0; }
};

/// The stretches of one row of the unit box that lie inside the suit, sampled finely.
std::vector<InkRun> RunsAt(int suit, float y) {
    constexpr int kSamples = 1100;
    std::vector<InkRun> runs;
    bool in = false;
    for (int i = 0; i <= kSamples; ++i) {
        const float x = -0.55f + 1.1f * float(i) / kSamples;
        const bool inside = Painter::InSuit(suit, x, y);
        if (inside && !in) runs.push_back({x, x});
        if (inside) runs.back().x1 = x;
        in = inside;
    }
    return runs;
}

struct RowCase {
    const char* what;
    int suit;
    float y;
    std::size_t runs;
    float minWidth, maxWidth;  // of the widest run
};

TEST(SuitShapeTest, EachRowCrossesTheShapeWhereItsPartsAre) {
    constexpr int kHearts = 0, kDiamonds = 1, kSpades = 2, kClubs = 3;
    const RowCase cases[] = {
        {"spade: the point on top", kSpades, -0.46f, 1, 0.005f, 0.09f},
        {"spade: the two lobes at their widest", kSpades, 0.07f, 1, 0.8f, 1.0f},
        {"spade: the lobes' lower edges with the stem between them", kSpades, 0.28f, 3, 0.1f, 0.3f},
        {"spade: the stem's foot, flared", kSpades, 0.48f, 1, 0.3f, 0.5f},
        {"club: the top lobe", kClubs, -0.3f, 1, 0.3f, 0.42f},
        {"club: the side lobes", kClubs, 0.07f, 1, 0.8f, 0.9f},
        {"club: the side lobes' lower edges with the stem between them", kClubs, 0.24f, 3, 0.1f, 0.3f},
        {"club: the stem's foot, flared", kClubs, 0.48f, 1, 0.3f, 0.5f},
        {"heart: the notch between the lobes", kHearts, -0.35f, 2, 0.2f, 0.5f},
        {"heart: the lobes at their widest", kHearts, -0.2f, 1, 0.9f, 1.0f},
        {"heart: the point below", kHearts, 0.44f, 1, 0.005f, 0.09f},
        {"diamond: the middle", kDiamonds, 0, 1, 0.72f, 0.78f},
        {"diamond: near the top point", kDiamonds, -0.45f, 1, 0.005f, 0.1f},
    };
    for (const RowCase& c : cases) {
        const std::vector<InkRun> runs = RunsAt(c.suit, c.y);
        ASSERT_EQ(runs.size(), c.runs) << c.what;
        float widest = 0;
        for (const InkRun& r : runs) widest = std::max(widest, r.width());
        EXPECT_GE(widest, c.minWidth) << c.what;
        EXPECT_LE(widest, c.maxWidth) << c.what;
    }
}

TEST(SuitShapeTest, TheSpadesAndClubsStemIsThinUnderTheLobesAndFlaresToItsFoot) {
    for (int suit : {2, 3}) {
        const std::vector<InkRun> neck = RunsAt(suit, suit == 2 ? 0.28f : 0.24f);
        ASSERT_EQ(neck.size(), 3u) << "suit " << suit;
        const InkRun stem = neck[1];
        EXPECT_NEAR((stem.x0 + stem.x1) / 2, 0, 0.01f) << "the stem stands in the middle";
        EXPECT_LT(stem.width(), 0.12f);
        const std::vector<InkRun> foot = RunsAt(suit, 0.48f);
        ASSERT_EQ(foot.size(), 1u);
        EXPECT_GT(foot[0].width(), 3 * stem.width()) << "suit " << suit << ": the foot flares";
    }
}

TEST(SuitShapeTest, EachSymbolFillsItsBoxAndIsMirroredLeftToRight) {
    for (int suit = 0; suit < 4; ++suit) {
        float top = 1, bottom = -1;
        int asymmetric = 0;
        for (int j = 0; j <= 200; ++j) {
            const float y = -0.55f + 1.1f * float(j) / 200;
            for (int i = 0; i <= 100; ++i) {
                const float x = 0.55f * float(i) / 100;
                const bool in = Painter::InSuit(suit, x, y);
                asymmetric += in != Painter::InSuit(suit, -x, y);
                if (in) top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        EXPECT_LT(top, -0.42f) << "suit " << suit;
        EXPECT_GT(bottom, 0.42f) << "suit " << suit;
        EXPECT_LE(top, -0.5f + 0.06f) << "suit " << suit;
        EXPECT_GE(top, -0.5f - 0.001f) << "suit " << suit << " stays in its box";
        EXPECT_LE(bottom, 0.5f + 0.001f) << "suit " << suit << " stays in its box";
        EXPECT_LE(asymmetric, 4) << "suit " << suit;
    }
}

// The same spade, read off the pictures themselves: the trump sign, the suit button, the ace
// of spades and the menu's title all show the point, the lobes with the stem between them and
// the flared foot.
TEST(SuitShapeTest, EverySpadeOnShowHasTheSameOutline) {
    const auto luminance = [](std::uint32_t c) { return (int(c >> 24) * 3 + int((c >> 16) & 255) * 6 + int((c >> 8) & 255)) / 10; };
    struct Case {
        const char* where;
        const Texture* picture;
        float cx, cy, size;
        bool lightInk;  // a light spade on a dark plate
    };
    const TableArt& art = TableArt::Get();
    const Texture& ace = *art.faces[2]->at(12);
    const CardBox& field = CardLayout::kField;
    const Case cases[] = {
        {"the trump sign", art.trumpSigns[2]->at(0).get(), 48, 48, 96 * 0.55f, false},
        {"the suit button", art.suitButtons[2]->at(0).get(), 65, 65, 130 * 0.55f, false},
        {"the ace of spades", &ace, (field.x0 + field.x1) / 2, (field.y0 + field.y1) / 2 - 2, 46, false},
        {"the menu's title", MenuArt::Get().title->at(0).get(), 150, (MenuArt::kTitleHeight - 8) / 2, 52, true},
    };
    for (const Case& c : cases) {
        const Texture& t = *c.picture;
        const auto runs = [&](float v) {
            const int y = int(c.cy + v * c.size);
            std::vector<int> widths;
            bool in = false;
            for (int x = int(c.cx - 0.4f * c.size); x <= int(c.cx + 0.4f * c.size); ++x) {
                const int l = luminance(t.pixels[std::size_t(y) * std::size_t(t.width) + std::size_t(x)]);
                const bool ink = c.lightInk ? l > 150 : l < 100;
                if (ink && !in) widths.push_back(0);
                if (ink) ++widths.back();
                in = ink;
            }
            return widths;
        };
        const std::vector<int> point = runs(-0.42f), neck = runs(0.28f), foot = runs(0.47f);
        ASSERT_EQ(point.size(), 1u) << c.where << ": the point on top";
        EXPECT_LT(point[0], 0.2f * c.size) << c.where << ": the top is blunt";
        EXPECT_EQ(neck.size(), 3u) << c.where << ": the lobes and the stem between them";
        ASSERT_EQ(foot.size(), 1u) << c.where << ": the stem's foot";
        EXPECT_GT(foot[0], 0.28f * c.size) << c.where << ": the foot is not flared";
    }
}

}  // namespace
