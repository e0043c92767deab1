// What a loop may sleep through: the engine says after each frame how long nothing but input
// can change anything (SecondsUntilDue), bodies that only watch the clock say until when
// (IdleUntil), and the time slept passes on the clock without frames (SkipIdleTime) so that
// waits still end in the frame their time has come.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/ChangeMarks.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr double kStep = 1.0 / 60.0;

struct Runner : Behaviour<Runner> {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class IdleTest : public ::testing::Test {
public:
    IdleTest() { engine.SetRenderer(&renderer); }
    ~IdleTest() override { engine.SetRenderer(nullptr); }

    Engine engine;
    ChangeMarks renderer;
    HeadlessDriver driver{engine};
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();

    /// Runs frames until the first in which nothing was left to do (at most `frames`).
    void Settle(int frames = 5) {
        for (int i = 0; i < frames && engine.SecondsUntilDue() == 0; ++i) driver.runFrames(1);
    }
};

Body Forever() {
    for (;;) co_yield {};
}
Body WaitFor(float seconds, bool* done) {
    co_yield WaitForSeconds{seconds};
    *done = true;
}
// A body that watches the clock the way the table's taunt timer does.
Body WatchClockUntil(double deadline, bool* done) {
    while (Engine::current().time() < deadline) {
        Engine::current().IdleUntil(deadline);
        co_yield {};
    }
    *done = true;
}

TEST_F(IdleTest, WhatKeepsTheNextFrameBusyAndWhatLetsTheLoopSleep) {
    Settle();
    EXPECT_EQ(engine.SecondsUntilDue(), kForever) << "a still table with nothing running waits for input only";

    engine.MarkChanged();
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "a change on screen is drawn in the next frame";
    driver.runFrames(1);

    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Runner>();
    Settle();
    EXPECT_EQ(engine.SecondsUntilDue(), kForever) << "a component on an inactive object is not pending work";

    GameObject::Create("new").AddComponent<Runner>();
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "a new component starts in the next frame";
    Settle();

    const BodyHandle every = runner.StartBody(Forever());
    driver.runFrames(2);
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "a body resumed every frame keeps the loop awake";
    runner.StopBodies({});  // unnamed: only the body started without a name
    EXPECT_FALSE(engine.IsRunning(every));
    Settle();

    engine.LoadScene("nowhere");  // unknown: logged, nothing pending
    EXPECT_EQ(engine.SecondsUntilDue(), kForever);
    engine.RegisterScene("table", [](Scene&) {});
    engine.LoadSceneAsync("table", 3);
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "a scene switch is on its way";
}

TEST_F(IdleTest, TheEarliestWaitOrAnnouncedDeadlineIsDue) {
    Settle();
    bool waited = false, watched = false;
    runner.StartBody(WaitFor(0.5f, &waited));
    runner.StartBody(WatchClockUntil(engine.time() + 0.3, &watched));
    driver.runFrames(1);
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.3 - kStep, 1e-9) << "the clock watcher's deadline comes first";

    const double deadline = engine.time() + kStep + 0.1;  // seen from the next frame's clock
    runner.onUpdate = [&] { Engine::current().IdleUntil(deadline); };
    driver.runFrames(1);
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.1, 1e-9) << "an Update that watches the clock announces its deadline";
    runner.onUpdate = nullptr;
    driver.runFrames(1);
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.3 - 3 * kStep, 1e-9) << "an announcement holds for its frame only";

    // A body waiting for another waits as long as that one: only its end makes it due.
    bool inner = false;
    auto outer = [&]() -> Body { co_yield runner.StartBody(WaitFor(0.05f, &inner)); };
    runner.StartBody(outer());
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.05, 1e-6);
}

TEST_F(IdleTest, SkippedTimeEndsWaitsInTheFirstFrameAfterIt) {
    Settle();
    bool waited = false, watched = false;
    const double start = engine.time();
    runner.StartBody(WaitFor(2.0f, &waited));
    runner.StartBody(WatchClockUntil(start + 5.0, &watched));
    driver.runFrames(1);

    // The loop slept longer than the first wait: the clock stops at its end, the frame ends it.
    engine.SkipIdleTime(3.0);
    EXPECT_NEAR(engine.time(), start + 2.0, 1e-6) << "skipped time never passes a due wait";
    EXPECT_FALSE(waited) << "skipping runs no frame";
    driver.runFrames(1);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(watched);
    EXPECT_NEAR(engine.SecondsUntilDue(), 3.0 - kStep, 1e-6);

    engine.SkipIdleTime(engine.SecondsUntilDue());
    driver.runFrames(1);
    EXPECT_TRUE(watched) << "the clock watcher sees its deadline in the first frame after the sleep";
    EXPECT_EQ(engine.SecondsUntilDue(), kForever);

    const BodyHandle busy = runner.StartBody(Forever());
    const double before = engine.time();
    engine.SkipIdleTime(1.0);
    EXPECT_EQ(engine.time(), before) << "no time is skipped while a frame is due";
    EXPECT_TRUE(engine.IsRunning(busy));
}

}  // namespace
