// The body scheduler's timing: when a started body first runs, when waits end, waiting on
// another body, name-keyed stops, and bodies ending with their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

struct Runner : Behaviour<Runner> {};

class BodyTest : public ::testing::Test {
public:
    Engine engine;
    HeadlessDriver driver{engine};  // 60 frames a second
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
    std::vector<std::string> marks;

    void mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(engine.frameCount())); }

    Body Steps(std::string label, int steps) {
        for (int i = 0; i < steps; ++i) {
            mark(label + std::to_string(i));
            co_yield {};
        }
        mark(label + "-end");
    }
    Body Wait(std::string label, float seconds) {
        mark(label + "-yield");
        co_yield WaitForSeconds{seconds};
        mark(label + "-resumed");
    }
};

TEST_F(BodyTest, FirstAdvanceIsInsideTheStartAndTheNextIsTheNextFrame) {
    driver.runFrames(3);
    runner.StartBody(Steps("s", 2));
    EXPECT_EQ(marks, (std::vector<std::string>{"s0@3"}));
    driver.runFrames(2);
    EXPECT_EQ(marks, (std::vector<std::string>{"s0@3", "s1@4", "s-end@5"}));
}

TEST_F(BodyTest, WaitsEndInTheFirstFrameTheirTimeHasPassedAndNeverInTheFrameOfTheYield) {
    // Started between frames 0 and 1; a wait of 0 resumes in frame 1, of 0.5 s thirty frames on.
    runner.StartBody(Wait("zero", 0));
    runner.StartBody(Wait("half", 0.5f));
    runner.StartBody(Wait("one", 1.0f));
    driver.runFrames(60);
    EXPECT_EQ(marks, (std::vector<std::string>{"zero-yield@0", "half-yield@0", "one-yield@0", "zero-resumed@1",
                                               "half-resumed@30", "one-resumed@60"}));
}

TEST_F(BodyTest, ABodyStartedInAFrameIsNotResumedAgainInThatFrame) {
    struct Starter : Behaviour<Starter> {
        BodyTest* test = nullptr;
        void Update() override {
            if (Engine::current().frameCount() == 2) StartBody(test->Steps("u", 1));
        }
    };
    GameObject::Create("starter").AddComponent<Starter>().test = this;
    driver.runFrames(3);
    EXPECT_EQ(marks, (std::vector<std::string>{"u0@2", "u-end@3"}));
}

TEST_F(BodyTest, YieldingAHandleWaitsUntilThatBodyHasEnded) {
    auto waiter = [this]() -> Body {
        const BodyHandle inner = runner.StartBody(Steps("inner", 3));
        co_yield inner;
        mark("outer-after");
    };
    runner.StartBody(waiter());
    driver.runFrames(5);
    // The outer body comes first in start order, so in frame 3 it still sees the inner running.
    EXPECT_EQ(marks, (std::vector<std::string>{"inner0@0", "inner1@1", "inner2@2", "inner-end@3", "outer-after@4"}));
}

TEST_F(BodyTest, StopByNameEndsEveryBodyOfThatNameOnly) {
    runner.StartBody(Steps("a", 10), "timer");
    runner.StartBody(Steps("b", 10), "timer");
    runner.StartBody(Steps("c", 10), "other");
    driver.runFrames(1);
    runner.StopBodies("timer");
    marks.clear();
    driver.runFrames(1);
    EXPECT_EQ(marks, (std::vector<std::string>{"c2@2"}));
    EXPECT_EQ(engine.runningBodyCount(), 1u);
}

TEST_F(BodyTest, BodiesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    Runner& second = GameObject::Create("second").AddComponent<Runner>();
    const BodyHandle onFirst = runner.StartBody(Steps("x", 100));
    const BodyHandle onSecond = second.StartBody(Steps("y", 100));
    driver.runFrames(1);
    runner.gameObject().SetActive(false);
    GameObject::Destroy(second.gameObject());
    EXPECT_FALSE(engine.IsRunning(onFirst));
    EXPECT_TRUE(engine.IsRunning(onSecond)) << "destruction waits for the end of the frame";
    driver.runFrames(1);
    EXPECT_FALSE(engine.IsRunning(onSecond));
    marks.clear();
    driver.runFrames(2);
    EXPECT_TRUE(marks.empty());
}

TEST_F(BodyTest, ABodyThatThrowsIsEndedAndReported) {
    auto failing = []() -> Body {
        co_yield {};
        throw std::runtime_error("card lost");
    };
    std::vector<std::string> errors;
    Debug::SetSink([&](Debug::Level level, std::string_view line) {
        if (level == Debug::Level::Error) errors.emplace_back(line);
    });
    const BodyHandle h = runner.StartBody(failing());
    driver.runFrames(2);
    Debug::SetSink({});
    EXPECT_FALSE(engine.IsRunning(h));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("card lost"), std::string::npos);
}

}  // namespace
