// The web loop's time: each frame's clock step from the page's animation-frame times, the time
// that passes without frames while nothing is due, the wait the page is told, the test clock's
// factor, and a pause (hidden tab, phone upright) that the game clock does not see.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/web/WebFrameClock.h"

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr double kFrame = WebFrameClock::kFrame;

TEST(WebFrameClockTest, StepsSkipsAndWaitsAsTheWindowDoes) {
    // One frame: the page calls at `atMs` (or pauses first), the engine then has `due` seconds.
    struct Frame {
        double atMs;
        double due;           // game seconds until the engine's next due (kForever: only input)
        bool input = false;   // events wait for the next frame
        bool pauseFirst = false;
        double skip, step;    // expected, game seconds
        double wait;          // expected answer to the page, real seconds
    };
    struct Row {
        const char* what;
        int clock;
        std::vector<Frame> frames;
    };
    const Row rows[] = {
        {"the first frame steps one frame; frames at 60 a second step their time",
         1,
         {{1000, 0, false, false, 0, kFrame, 0}, {1020, 0, false, false, 0, 0.020, 0}}},
        {"a page that stalls while something moves steps at most 0.1 s",
         1,
         {{1000, 0, false, false, 0, kFrame, 0}, {1500, 0, false, false, 0, 0.1, 0}}},
        {"waiting for a timer: the time beyond a frame passes without frames",
         1,
         {{1000, 2.0, false, false, 0, kFrame, 2.0}, {3000 + 1000 * kFrame, 0, false, false, 2.0, kFrame, 0}}},
        {"nothing due: the page waits for input, and all the time waited passes at once",
         1,
         {{1000, kForever, false, false, 0, kFrame, -1}, {11000, 0, false, false, 10 - kFrame, kFrame, 0}}},
        {"events waiting for their frame: no waiting, nothing skipped",
         1,
         {{1000, kForever, true, false, 0, kFrame, 0}, {1500, 0, false, false, 0, 0.1, 0}}},
        {"the test clock runs twenty times faster, and the page waits a twentieth",
         20,
         {{1000, 2.0, false, false, 0, 20 * kFrame, 0.1}, {1100 + 1000 * kFrame, 0, false, false, 2.0, 20 * kFrame, 0}}},
        {"a pause of half a minute passes on no clock",
         1,
         {{1000, kForever, false, false, 0, kFrame, -1}, {31000, 0, false, true, 0, kFrame, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WebFrameClock clock(row.clock);
        int n = 0;
        for (const Frame& f : row.frames) {
            SCOPED_TRACE("frame " + std::to_string(++n));
            if (f.pauseFirst) clock.Pause();
            const WebFrameClock::Step step = clock.Next(f.atMs);
            EXPECT_NEAR(step.skip, f.skip, 1e-9);
            EXPECT_NEAR(step.frame, f.step, 1e-9);
            EXPECT_NEAR(clock.Wait(f.due, f.input), f.wait, 1e-9);
        }
    }
}

TEST(WebFrameClockTest, TheTestClockStaysWithinOneToFifty) {
    EXPECT_EQ(WebFrameClock(0).clock(), 1);
    EXPECT_EQ(WebFrameClock(-7).clock(), 1);
    EXPECT_EQ(WebFrameClock(50).clock(), 50);
    EXPECT_EQ(WebFrameClock(51).clock(), 50);
}

}  // namespace
