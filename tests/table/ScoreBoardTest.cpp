// The table's score board: the game points of both sides stay apart however long the figures
// get (a side far below zero shows four characters, as in "-117").
#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "core/StatsCenter.h"
#include "platform/headless/OffscreenCapture.h"

namespace {

class ScoreBoardTest : public TableFixture {
protected:
    ScoreBoardTest() : capture(*engine) { StartTable(); }

    // Whether a pixel is of the figures' gold ink (the board behind it is dark).
    static bool Gold(std::uint32_t rgba) {
        const int r = int(rgba >> 24), g = int(rgba >> 16 & 0xff), b = int(rgba >> 8 & 0xff);
        return r > 170 && g > 120 && b < 140 && r > b + 60;
    }

    // The widest run of screen columns without gold ink in the game points row between the two
    // sides' figure centres, as a share of the figures' full height: the space between the two
    // numbers (digits of one number stand far closer).
    float WidestClearRunBetweenTheFigures() {
        const Vector3 us = camera->WorldToScreenPoint(engine->scene().Find("GameScoreUs")->position());
        const Vector3 them = camera->WorldToScreenPoint(engine->scene().Find("GameScoreThem")->position());
        const float size = SceneManager::kScoreFontSize * (us.x - them.x) / (-42.f - -116.f);  // pixels
        int run = 0, widest = 0;
        for (int x = int(them.x); x <= int(us.x); ++x) {
            bool ink = false;
            for (int y = int(us.y - size / 2); y <= int(us.y + size / 2) && !ink; ++y)
                ink = Gold(capture.PixelAt(x, y));
            run = ink ? 0 : run + 1;
            if (run > widest) widest = run;
        }
        return float(widest) / size;
    }

    OffscreenCapture capture;
};

TEST_F(ScoreBoardTest, TheTwoSidesGamePointsNeverTouch) {
    struct Case {
        int us, them;
    };
    for (const Case c : {Case{0, 0}, Case{55, -117}, Case{-117, 55}, Case{-117, -126}, Case{100, -88}, Case{-100, -100}, Case{-1000, 7}}) {
        SCOPED_TRACE(std::to_string(c.us) + " : " + std::to_string(c.them));
        StatsCenter::usOverallScore = c.us;
        StatsCenter::themOverallScore = c.them;
        director->ShowGameScore();
        runFrames(2);
        capture.DrawNow(engine->scene());
        EXPECT_GE(WidestClearRunBetweenTheFigures(), 0.2f) << "the figures run into each other";
    }
}

}  // namespace
