// A negative score reads as it is written: the minus sign is drawn left of its digits. Checked in
// the fonts themselves, right after the table's shaped Arabic captions were drawn with the same
// fonts at the same sizes, and on the game table's score board after a lost contract, where the
// labels beside the numbers read right to left. Pictures of the board are saved when
// TARNEEB_SHOTS_DIR names a folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/StatsCenter.h"
#include "platform/ArabicShaper.h"
#include "platform/TextMesh.h"
#include "platform/headless/OffscreenCapture.h"
#include "platform/sdl/FontSet.h"
#include "tests/table/TableFixture.h"

namespace {

/// The ink of one column of a picture: its top and bottom rows (-1 when it has none).
struct ColumnInk {
    int top = -1, bottom = -1;
    bool any() const { return top >= 0; }
    int height() const { return bottom - top + 1; }
};

std::vector<ColumnInk> Columns(int width, int height, const std::function<bool(int, int)>& inked) {
    std::vector<ColumnInk> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (inked(x, y)) {
                ColumnInk& c = columns[static_cast<std::size_t>(x)];
                if (c.top < 0) c.top = y;
                c.bottom = y;
            }
    return columns;
}

/// Where the minus sign of a drawn number lies: "left" when it is left of every digit, "right"
/// when right of every digit, "none" without one, "unreadable" otherwise. A minus is a run of
/// columns whose ink is a short bar about half way up the digits, at least a quarter of the
/// digits' height wide (a 1's foot lies at the bottom, a 7's flag at the top).
std::string MinusSide(const std::vector<ColumnInk>& columns) {
    int top = -1, bottom = -1;
    for (const ColumnInk& c : columns) {
        if (!c.any()) continue;
        top = top < 0 ? c.top : std::min(top, c.top);
        bottom = std::max(bottom, c.bottom);
    }
    if (top < 0) return "unreadable";
    const float digits = static_cast<float>(bottom - top + 1);
    const auto isBar = [&](const ColumnInk& c) {
        const float middle = (static_cast<float>(c.top + c.bottom) * 0.5f - static_cast<float>(top)) / digits;
        return c.any() && static_cast<float>(c.height()) * 3 < digits && middle > 0.3f && middle < 0.75f;
    };
    int firstTall = -1, lastTall = -1;
    struct Span {
        int left, right;
    };
    std::vector<Span> bars;
    for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
        const ColumnInk& c = columns[static_cast<std::size_t>(x)];
        if (c.any() && static_cast<float>(c.height()) * 3 >= digits * 2) {
            if (firstTall < 0) firstTall = x;
            lastTall = x;
        }
        if (!isBar(c)) continue;
        if (!bars.empty() && bars.back().right == x - 1)
            bars.back().right = x;
        else
            bars.push_back({x, x});
    }
    std::vector<Span> minus;
    for (const Span& bar : bars)
        if (static_cast<float>(bar.right - bar.left + 1) * 4 >= digits && bar.right > bar.left) minus.push_back(bar);
    if (minus.empty()) return firstTall < 0 ? "unreadable" : "none";
    if (minus.size() != 1 || firstTall < 0) return "unreadable";
    if (minus[0].right < firstTall) return "left";
    if (minus[0].left > lastTall) return "right";
    return "unreadable";
}

/// MinusSide of a line drawn white on clear by FontSet.
std::string MinusSideOf(SDL_Surface* surface) {
    if (!surface) return "unreadable";
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return "unreadable";
    const auto inked = [argb](int x, int y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        return (row[x] >> 24) > 128;
    };
    const std::string side = MinusSide(Columns(argb->w, argb->h, inked));
    SDL_FreeSurface(argb);
    return side;
}

// ---------------------------------------------------------------- the fonts

// The board's own captions (we, they, the set and game rows), shaped as the table shapes them.
std::vector<std::string> BoardCaptions() {
    return {ArabicShaper::Shape("\u0646\u062D\u0646"), ArabicShaper::Shape("\u0647\u0645"),
            ArabicShaper::Shape("\u0644\u0645\u0627\u062A \u0627\u0644\u062C\u0648\u0644\u0629"),
            ArabicShaper::Shape("\u0646\u0642\u0627\u0637 \u0627\u0644\u0644\u0639\u0628\u0629"),
            ArabicShaper::Shape("\u0627\u0644\u0644\u0639\u0628\u0629 \u0625\u0644\u0649 51")};
}

TEST(MinusSignTest, FontsDrawTheMinusLeftOfTheDigitsAlsoRightAfterShapedArabicAtTheSameSize) {
    FontSet fonts;
    const std::vector<std::string> captions = BoardCaptions();
    // Line heights of the board's numbers and of the score banner at 640x360 up to 2560x1440.
    for (const bool bold : {true, false}) {
        for (const int lineHeight : {15, 16, 30, 44, 48, 59, 88}) {
            SCOPED_TRACE((bold ? "bold, " : "regular, ") + std::to_string(lineHeight) + " pixels a line");
            for (const std::string& caption : captions) {
                SDL_Surface* shaped = fonts.RenderWhite(caption, lineHeight, bold, FontSet::Align::Center);
                ASSERT_NE(shaped, nullptr);
                SDL_FreeSurface(shaped);
                for (const char* number : {"-9", "-19", "-1", "-13"})
                    EXPECT_EQ(MinusSideOf(fonts.RenderWhite(number, lineHeight, bold, FontSet::Align::Center)), "left")
                        << number << " after " << caption;
            }
            // The reading itself tells the sides apart.
            EXPECT_EQ(MinusSideOf(fonts.RenderWhite("9-", lineHeight, bold, FontSet::Align::Center)), "right");
            EXPECT_EQ(MinusSideOf(fonts.RenderWhite("19", lineHeight, bold, FontSet::Align::Center)), "none");
        }
    }
}

// ---------------------------------------------------------------- the score board

struct BoardCase {
    int width, height;
    int us, them;
};

class MinusSignBoardTest : public TableFixture, public ::testing::WithParamInterface<BoardCase> {
protected:
    /// MinusSide of the board cell `name` in the picture last drawn: its gold digits only, in
    /// a box of the cell's line height around the cell (the next cell is clear of it).
    std::string CellMinusSide(const OffscreenCapture& capture, const char* name) const {
        const GameObject* cell = engine->scene().Find(name);
        const TextMesh* text = cell ? cell->GetComponent<TextMesh>() : nullptr;
        if (!text) return "unreadable";
        const Vector3 at = Screen(cell->position());
        const float perUnit = static_cast<float>(capture.width()) / 1920.0f;
        const int halfWidth = static_cast<int>(text->fontSize * 0.8f * perUnit);
        const int halfHeight = static_cast<int>(text->fontSize * 0.6f * perUnit);
        const int x0 = static_cast<int>(at.x) - halfWidth, y0 = static_cast<int>(at.y) - halfHeight;
        // Gold (0.98, 0.82, 0.4) has far more red than blue, the cream labels and the dark board
        // little; under the score banner's dimmer the gold is darker, so ink is what has at least
        // half the box's strongest gold.
        const auto goldness = [&](int x, int y) {
            const std::uint32_t c = capture.PixelAt(x0 + x, y0 + y);
            return static_cast<int>(c >> 24) - static_cast<int>((c >> 8) & 255);
        };
        int strongest = 0;
        for (int y = 0; y < 2 * halfHeight; ++y)
            for (int x = 0; x < 2 * halfWidth; ++x) strongest = std::max(strongest, goldness(x, y));
        if (strongest < 30) return "unreadable";
        const auto gold = [&](int x, int y) { return goldness(x, y) * 2 > strongest; };
        return MinusSide(Columns(2 * halfWidth, 2 * halfHeight, gold));
    }
};

TEST_P(MinusSignBoardTest, ANegativeGameScoreShowsItsMinusLeftOfTheDigits) {
    const BoardCase& c = GetParam();
    engine->SetScreenSize(c.width, c.height);
    OffscreenCapture capture(*engine);
    StartTable();
    StopTheReferee();
    runSeconds(3);

    // The round is lost and scored: the board shows the totals under the score banner, and
    // again once the player goes on to the next round.
    StatsCenter::usOverallScore = c.us;
    StatsCenter::themOverallScore = c.them;
    bus().postNotification(MakeNote(NotificationType::OnRoundDone));
    runSeconds(1);
    for (const bool banner : {true, false}) {
        if (!banner) {
            director->NextRound();
            runFrames(2);
        }
        SCOPED_TRACE(banner ? "under the score banner" : "in the next round");
        capture.DrawNow(engine->scene());
        if (const char* dir = std::getenv("TARNEEB_SHOTS_DIR")) {
            std::string file(dir);
            file += "/minus-sign-";
            file += std::to_string(c.width);
            file += "-us";
            file += std::to_string(c.us);
            file += "-them";
            file += std::to_string(c.them);
            file += banner ? "-banner.png" : "-next-round.png";
            capture.SavePng(file);
        }
        for (const auto& [name, total] : {std::pair{"GameScoreUs", c.us}, std::pair{"GameScoreThem", c.them}}) {
            const TextMesh* text = engine->scene().Find(name)->GetComponent<TextMesh>();
            EXPECT_EQ(text->committedText(), std::to_string(total)) << name;
            EXPECT_EQ(CellMinusSide(capture, name), total < 0 ? "left" : "none") << name;
        }
    }
}

// -9 for us alone (the others at 0), both sides negative, and a positive score beside one.
INSTANTIATE_TEST_SUITE_P(Boards, MinusSignBoardTest,
                         ::testing::Values(BoardCase{1920, 1080, -9, 0}, BoardCase{1920, 1080, -9, -19},
                                           BoardCase{1920, 1080, 12, -7}, BoardCase{1280, 720, -9, 0},
                                           BoardCase{640, 360, -9, 0}, BoardCase{640, 360, -13, -1}),
                         [](const ::testing::TestParamInfo<BoardCase>& each) {
                             const auto score = [](int v) { return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v); };
                             const BoardCase& c = each.param;
                             std::string name = std::to_string(c.width);
                             name += 'x';
                             name += std::to_string(c.height);
                             name += "_Us";
                             name += score(c.us);
                             name += "_Them";
                             name += score(c.them);
                             return name;
                         });

}  // namespace
