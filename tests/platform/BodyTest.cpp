// The body scheduler's timing: when a started body first runs, when waits end, waiting on
// another body, name-keyed stops, bodies ending with their object, bodies coming and going
// among others, and the pool their frames come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/BlockPool.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/platform/ProbeComponent.h"

namespace {

struct Runner : Behaviour<Runner> {};

class BodyTest : public ::testing::Test {
public:
    Engine engine;
    HeadlessDriver driver{engine};  // 60 frames a second
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
    std::vector<std::string> marks;

    void mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(engine.frameCount())); }

    /// What a started call or body does when it runs: marks `label`, then does `then`, if any.
    std::function<void()> Marking(std::string label, std::function<void()> then) {
        return [this, label = std::move(label), then = std::move(then)] {
            mark(label);
            if (then) then();
        };
    }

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

TEST_F(BodyTest, ABodyWrittenAsStepsRunsFrameForFrameAsTheSameCoroutine) {
    // The same three yields, once as steps and once as a coroutine, started side by side; then a
    // body of steps that throws in its second step is ended, reported and let go.
    struct ThreeSteps final : Body::Steps {
        BodyTest* test;
        int* destroyed;
        bool throws;
        int stage = 0;
        ThreeSteps(BodyTest* t, int* d, bool th) : test(t), destroyed(d), throws(th) {}
        ~ThreeSteps() override { ++*destroyed; }
        bool Step() override {
            test->mark("steps" + std::to_string(stage));
            if (throws && stage == 1) throw std::runtime_error("card lost");
            switch (stage++) {
                case 0: current = std::monostate{}; return true;
                case 1: current = WaitForSeconds{0.5f}; return true;
                default: return false;
            }
        }
    };
    auto coroutine = [this]() -> Body {
        mark("coroutine0");
        co_yield {};
        mark("coroutine1");
        co_yield WaitForSeconds{0.5f};
        mark("coroutine2");
    };
    int destroyed = 0;
    driver.runFrames(2);
    runner.StartBody(Body::Of<ThreeSteps>(this, &destroyed, false));
    runner.StartBody(coroutine());
    driver.runFrames(40);
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(marks.size(), 6u);
    for (std::size_t i = 0; i < marks.size(); i += 2) {
        const std::string steps = marks[i], other = marks[i + 1];
        EXPECT_EQ(steps.substr(5), other.substr(9)) << steps << " beside " << other;
    }
    EXPECT_EQ(marks[5], "coroutine2@33");

    std::vector<std::string> errors;
    Debug::SetSink([&](Debug::Level level, std::string_view line) {
        if (level == Debug::Level::Error) errors.emplace_back(line);
    });
    marks.clear();
    const BodyHandle h = runner.StartBody(Body::Of<ThreeSteps>(this, &destroyed, true));
    driver.runFrames(3);
    Debug::SetSink({});
    EXPECT_FALSE(engine.IsRunning(h));
    EXPECT_EQ(marks.size(), 2u) << "never stepped after its error";
    EXPECT_EQ(destroyed, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("card lost"), std::string::npos);
}

TEST_F(BodyTest, BodiesEndedAmongOthersGoWithTheirLocalsAndTheOthersStepOnUntouched) {
    // Four bodies run throughout; around them, every frame, three others are started and the
    // three of the frame before stopped by name, so their frames and entries are reused all along.
    struct Tally {
        int steps = 0;
        int destroyed = 0;
    };
    std::vector<Tally> tallies;
    tallies.reserve(4 + 3 * 40);
    auto counted = [](Tally* tally) -> Body {
        struct Farewell {
            Tally* tally;
            ~Farewell() { ++tally->destroyed; }
        } farewell{tally};
        for (;;) {
            ++farewell.tally->steps;
            co_yield {};
        }
    };
    for (int i = 0; i < 4; ++i) runner.StartBody(counted(&tallies.emplace_back()), "stays");
    for (int frame = 0; frame < 40; ++frame) {
        runner.StopBodies("comes and goes");
        for (int i = 0; i < 3; ++i) runner.StartBody(counted(&tallies.emplace_back()), "comes and goes");
        driver.runFrames(1);
    }
    EXPECT_EQ(engine.runningBodyCount(), 4u + 3u);
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        const bool stays = i < 4, lastThree = i + 3 >= tallies.size();
        EXPECT_EQ(tallies[i].steps, stays ? 41 : 2) << "body " << i;
        EXPECT_EQ(tallies[i].destroyed, stays || lastThree ? 0 : 1) << "body " << i;
    }
    runner.StopAllBodies();
    driver.runFrames(1);
    for (std::size_t i = 0; i < tallies.size(); ++i) EXPECT_EQ(tallies[i].destroyed, 1) << "body " << i;
}

// The blocks under the bodies' frames (and the routines and records): a released block serves
// the next request of its size, the sizes of one step share a list and other sizes do not, and a
// block made on another thread is whole for its list when it comes back on the game's thread.
// A timed call stands for a body that yields nothing, waits, then calls, with a hold asked
// before its two later steps. The same scene is played once with timed calls and once with
// those bodies, under several holds: everything marked (the calls, the bodies around them in
// start order, calls and bodies started from a body and from a call, a call that throws, calls
// stopped with their component or object), the error lines, the bodies running and how long the
// loop may sleep after each frame must be the same.
namespace {
bool g_held = false;  // the hold of this test's calls, by frame
bool HeldForTest() {
    if (!g_held) return false;
    Engine::current().IdleUntil(Engine::current().time() + 0.5);
    return true;
}
struct CallNote {
    std::function<void()> what;
};
void CallForTest(std::shared_ptr<const void>&& payload) { static_cast<const CallNote*>(payload.get())->what(); }
}  // namespace

TEST_F(BodyTest, ATimedCallRunsFrameForFrameAndInStartOrderAsTheBodyItStandsFor) {
    struct Case {
        const char* what;
        std::vector<int> heldFrames;
    };
    const std::vector<Case> cases{
        {"never held", {}},
        {"held before the wait", {1}},
        {"held as the wait ends", {2}},
        {"held three frames from the start", {1, 2, 3}},
        {"held while the later calls wait", {3, 4, 5}},
        {"held on and off", {2, 4, 6, 7}},
    };
    auto play = [&](const Case& k, bool asCalls) {
        marks.clear();
        std::vector<std::string> errors;
        Debug::SetSink([&](Debug::Level level, std::string_view line) {
            if (level == Debug::Level::Error) errors.emplace_back(line);
        });
        Runner& other = GameObject::Create("other").AddComponent<Runner>();
        Runner& gone = GameObject::Create("gone").AddComponent<Runner>();
        auto asBody = [](float wait, std::function<void()> what) -> Body {  // no captures: it reads only its copies
            co_yield {};
            while (HeldForTest()) co_yield {};
            co_yield WaitForSeconds{wait};
            while (HeldForTest()) co_yield {};
            what();
        };
        std::function<void(Runner&, std::string, float, std::function<void()>)> start =
            [&, asCalls](Runner& on, std::string label, float wait, std::function<void()> then) {
                auto what = Marking(std::move(label), std::move(then));
                if (asCalls)
                    on.StartTimedCall(TimedCall{&HeldForTest, &CallForTest, std::make_shared<CallNote>(CallNote{what})},
                                      wait);
                else
                    on.StartBody(asBody(wait, what));
            };
        const std::int64_t first = engine.frameCount();
        runner.StartBody(Steps("a", 4));
        start(runner, "c1", 0, {});
        runner.StartBody(Wait("w", 0.05f));
        start(runner, "c2", 0.05f, [&] { start(runner, "c2-then", 0, {}); });
        start(other, "stopped", 0, {});
        start(gone, "deactivated", 0.05f, {});
        start(runner, "throws", 0, [] { throw std::runtime_error("card lost"); });
        auto starter = [&]() -> Body {  // lives as long as its body
            co_yield {};
            mark("starter");
            start(runner, "c3", 0, {});
            runner.StartBody(Steps("d", 1));
            start(runner, "c4", 0.02f, {});
        };
        runner.StartBody(starter());
        start(runner, "c5", 0, [&] { runner.StartBody(Steps("e", 1)); });
        for (int f = 1; f <= 14; ++f) {
            g_held = std::find(k.heldFrames.begin(), k.heldFrames.end(), f) != k.heldFrames.end();
            driver.runFrames(1);
            if (f == 1) other.StopAllBodies();
            if (f == 2) gone.gameObject().SetActive(false);
            engine.TakeChanged();  // nothing is drawn here: only the bodies and calls say when they are due
            marks.push_back("frame " + std::to_string(engine.frameCount() - first) + ": running " +
                            std::to_string(engine.runningBodyCount()) + ", due in " +
                            std::to_string(engine.SecondsUntilDue()));
        }
        g_held = false;
        Debug::SetSink({});
        GameObject::Destroy(other.gameObject());
        GameObject::Destroy(gone.gameObject());
        driver.runFrames(1);
        for (std::string& m : marks)  // frames counted from the start
            if (const auto at = m.find('@'); at != std::string::npos)
                m = m.substr(0, at + 1) + std::to_string(std::stoll(m.substr(at + 1)) - first);
        marks.insert(marks.end(), errors.begin(), errors.end());
        return marks;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<std::string> bodies = play(k, false);
        const std::vector<std::string> calls = play(k, true);
        EXPECT_EQ(calls, bodies);
        for (const char* label : {"c1@", "c2@", "c2-then@", "c3@", "c4@", "c5@", "e0@", "card lost"})
            EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                    [&](const std::string& m) { return m.find(label) != std::string::npos; }))
                << label;
        for (const char* label : {"stopped@", "deactivated@"})
            EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                                     [&](const std::string& m) { return m.find(label) != std::string::npos; }))
                << label;
    }
}

// Many timed calls waiting at once, as a busy table has them: a batch that ends in one frame
// while later calls wait behind it, waits of three lengths that end out of start order, chains
// of zero-wait calls each started by the one before (one long enough that the calls passed
// over leave the list many times while it runs alone), and the calls of a second component
// stopped (or its object deactivated) while they wait. Played with calls and with the bodies
// they stand for, the marks, the bodies running and the sleep after every frame are the same,
// and every call's payload is let go once the call is made, or by the end of the frame after
// its stop.
TEST_F(BodyTest, ManyTimedCallsWaitingAtOnceRunAsTheBodiesTheyStandFor) {
    struct Case {
        const char* what;
        int stopFrame;     // the frame after which the second component's calls are stopped; 0: never
        bool deactivate;   // stopped by deactivating its object instead of StopAllBodies
    };
    const std::vector<Case> cases{
        {"none stopped", 0, false},
        {"the second's calls stopped while they wait", 2, false},
        {"the second's object deactivated while its calls wait", 3, true},
    };
    auto play = [&](const Case& k, bool asCalls, std::vector<std::weak_ptr<const void>>& payloads) {
        marks.clear();
        Runner& second = GameObject::Create("second").AddComponent<Runner>();
        auto asBody = [](float wait, std::function<void()> what) -> Body {
            co_yield {};
            co_yield WaitForSeconds{wait};
            what();
        };
        std::function<void(Runner&, std::string, float, std::function<void()>)> start =
            [&, asCalls](Runner& on, std::string label, float wait, std::function<void()> then) {
                auto what = Marking(std::move(label), std::move(then));
                if (asCalls) {
                    auto payload = std::make_shared<CallNote>(CallNote{what});
                    payloads.push_back(payload);
                    on.StartTimedCall(TimedCall{nullptr, &CallForTest, std::move(payload)}, wait);
                } else {
                    on.StartBody(asBody(wait, what));
                }
            };
        std::function<void(std::string, int)> chain = [&](std::string label, int left) {
            start(runner, label + std::to_string(left), 0, [&chain, label, left] {
                if (left > 0) chain(label, left - 1);
            });
        };
        const float waits[] = {0, 0.02f, 0.04f};
        for (int i = 0; i < 20; ++i) start(runner, "batch" + std::to_string(i), 0, {});
        runner.StartBody(Steps("steps", 6));
        const std::size_t secondsFirst = payloads.size();
        for (int i = 0; i < 12; ++i) start(second, "second" + std::to_string(i), waits[i % 3] + 0.02f, {});
        const std::size_t secondsEnd = payloads.size();
        for (int i = 0; i < 30; ++i) start(runner, "mixed" + std::to_string(i), waits[i % 3], {});
        chain("chain-a", 25);
        chain("chain-long", 150);  // alone for its last hundred links: the list is moved down again and again
        start(runner, "late", 0.1f, [&] { chain("chain-b", 20); });
        const std::int64_t first = engine.frameCount();
        for (int f = 1; f <= 305; ++f) {  // the last chain ends in frame 302
            driver.runFrames(1);
            if (k.stopFrame > 0 && f == k.stopFrame + 1) {  // a frame with nothing but bodies and calls to move on
                for (std::size_t i = secondsFirst; i < secondsEnd; ++i) {
                    EXPECT_TRUE(payloads[i].expired()) << "the second's call " << i - secondsFirst
                                                       << " let go by the end of the frame after its stop";
                }
            }
            if (f == k.stopFrame) {
                if (k.deactivate)
                    second.gameObject().SetActive(false);
                else
                    second.StopAllBodies();
            }
            engine.TakeChanged();
            marks.push_back("frame " + std::to_string(engine.frameCount() - first) + ": running " +
                            std::to_string(engine.runningBodyCount()) + ", due in " +
                            std::to_string(engine.SecondsUntilDue()));
        }
        runner.StopAllBodies();  // nothing is left for the next play, had anything run late
        GameObject::Destroy(second.gameObject());
        driver.runFrames(1);
        for (std::string& m : marks)
            if (const auto at = m.find('@'); at != std::string::npos)
                m = m.substr(0, at + 1) + std::to_string(std::stoll(m.substr(at + 1)) - first);
        return marks;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::weak_ptr<const void>> payloads;
        const std::vector<std::string> bodies = play(k, false, payloads);
        const std::vector<std::string> calls = play(k, true, payloads);
        EXPECT_EQ(calls, bodies);
        EXPECT_NE(std::find(calls.begin(), calls.end(), "chain-b0@49"), calls.end())
            << "the later chain ran to its end";
        EXPECT_NE(std::find(calls.begin(), calls.end(), "chain-long0@302"), calls.end())
            << "the long chain ran to its end";
        EXPECT_EQ(payloads.size(), 20u + 12u + 30u + 26u + 151u + 1u + 21u);
        for (std::size_t i = 0; i < payloads.size(); ++i) EXPECT_TRUE(payloads[i].expired()) << "payload " << i;
    }
}

TEST(BlockPoolTest, AReleasedBlockServesTheNextRequestOfItsStepOnly) {
    struct Case {
        std::size_t released, asked;
        bool same;
    };
    for (const Case& k : {Case{40, 40, true}, Case{40, 33, true}, Case{40, 48, true}, Case{40, 49, false},
                          Case{40, 32, false}, Case{1, 16, true}, Case{1024, 1009, true}}) {
        SCOPED_TRACE(testing::Message() << k.released << " then " << k.asked);
        void* first = BlockPool::Allocate(k.released);
        std::memset(first, 0xab, k.released);
        BlockPool::Release(first, k.released);
        void* next = BlockPool::Allocate(k.asked);
        std::memset(next, 0xcd, k.asked);  // the whole block is usable (the sanitizers' build checks)
        EXPECT_EQ(next == first, k.same);
        BlockPool::Release(next, k.asked);
        if (!k.same) {
            void* again = BlockPool::Allocate(k.released);
            EXPECT_EQ(again, first) << "the block waited on its own list";
            BlockPool::Release(again, k.released);
        }
    }
}

TEST(BlockPoolTest, BlocksComeBackInTheReverseOrderOfTheirRelease) {
    void* a = BlockPool::Allocate(64);
    void* b = BlockPool::Allocate(64);
    EXPECT_NE(a, b);
    BlockPool::Release(a, 64);
    BlockPool::Release(b, 64);
    EXPECT_EQ(BlockPool::Allocate(64), b);
    EXPECT_EQ(BlockPool::Allocate(64), a);
    BlockPool::Release(a, 64);
    BlockPool::Release(b, 64);
}

TEST(BlockPoolTest, ABlockMadeOnAnotherThreadIsWholeForItsListOnTheGameThread) {
    BlockPool::Release(BlockPool::Allocate(48), 48);  // this thread is the pool's, as the game's is
    void* made = nullptr;
    std::thread([&made] { made = BlockPool::Allocate(33); }).join();
    BlockPool::Release(made, 33);
    void* next = BlockPool::Allocate(48);
    EXPECT_EQ(next, made);
    std::memset(next, 0, 48);  // a block made for 33 bytes alone would overrun here
    BlockPool::Release(next, 48);
}


// A component that marks its going and has no Update: frames with it alone are quiet.
class QuietProbe : public Behaviour<QuietProbe> {
public:
    QuietProbe(ProbeLog* log, std::string label) : log_(log), label_(std::move(label)) {}

protected:
    void OnDisable() override { log_->add(label_, "OnDisable"); }
    void OnDestroy() override { log_->add(label_, "OnDestroy"); }

private:
    ProbeLog* log_;
    std::string label_;
};

// A frame that has only timed calls to move on passes over the other steps at one look; work a
// call gives them (a new component, a destruction, a scene change) is still done in the frame
// it always was: Starts and Updates from the next frame, destructions in the frame itself.
TEST_F(BodyTest, WorkAQuietFrameIsGivenIsDoneInItsUsualFrame) {
    static ProbeLog log;  // the scene's last probe logs its OnDisable as the fixture's engine goes
    log.calls.clear();
    engine.RegisterScene("next", [&](Scene&) { GameObject::Create("next").AddComponent<ProbeComponent>(&log, "next"); });
    GameObject& doomed = GameObject::Create("doomed");
    doomed.AddComponent<QuietProbe>(&log, "doomed");
    driver.runFrames(3);  // nothing updates: every frame from the second on is quiet
    EXPECT_EQ(engine.updatesVisited(), 0u);

    auto call = [&](float wait, std::function<void()> what) {
        runner.StartTimedCall(TimedCall{nullptr, &CallForTest, std::make_shared<CallNote>(CallNote{std::move(what)})},
                              wait);
    };
    // Started in frame 3 (between frames), their waits begin in frame 4: the destruction is made
    // in frame 5, the newcomer's creation three frames of 1/60 s later, in frame 7, after a quiet
    // frame 6.
    GameObject* newcomer = nullptr;
    call(0, [&] {
        mark("destroyed");
        GameObject::Destroy(doomed);
    });
    call(0.05f, [&] {
        mark("made");
        newcomer = &GameObject::Create("newcomer");
        newcomer->AddComponent<ProbeComponent>(&log, "newcomer");
    });
    driver.runFrames(4);
    EXPECT_EQ(marks, (std::vector<std::string>{"destroyed@5", "made@7"}));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"doomed.OnDisable@5", "doomed.OnDestroy@5", "newcomer.Awake@7",
                                                   "newcomer.OnEnable@7"}));
    driver.runFrames(1);
    EXPECT_EQ(log.calls.back(), "newcomer.Update@8");
    EXPECT_EQ(log.calls.at(log.calls.size() - 2), "newcomer.Start@8");
    EXPECT_EQ(engine.updatesVisited(), 1u);  // the newcomer alone

    // The newcomer goes; frames are quiet again; a call asks for a scene change.
    log.calls.clear();
    GameObject::Destroy(*newcomer);
    driver.runFrames(3);  // frames 9 to 11
    EXPECT_EQ(engine.updatesVisited(), 0u);
    call(0, [&] { engine.LoadScene("next"); });  // made in frame 13: the scene changes in frame 14
    driver.runFrames(3);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"newcomer.Update@9", "newcomer.OnDisable@9", "newcomer.OnDestroy@9",
                                                   "next.Awake@14", "next.OnEnable@14", "next.Start@14",
                                                   "next.Update@14"}));
}

}  // namespace

namespace {

int holdsAsked = 0;
bool HoldAlways() {
    ++holdsAsked;
    return true;
}

// A call's hold is asked only while the flag it names is up; while it is up the call is held as
// any other, and once it is down again the call goes on where it stood.
TEST_F(BodyTest, ATimedCallsHoldIsAskedOnlyWhileItsFlagIsUp) {
    bool gate = false;
    holdsAsked = 0;
    auto start = [&](std::string label) {
        auto what = [this, label] { mark(label); };
        runner.StartTimedCall(TimedCall{&HoldAlways, &CallForTest, std::make_shared<CallNote>(CallNote{what}), &gate},
                              0);
    };
    start("down");  // started in frame 0: made in frame 2 without a look at the hold
    driver.runFrames(3);
    EXPECT_EQ(marks, (std::vector<std::string>{"down@2"}));
    EXPECT_EQ(holdsAsked, 0);

    start("up");  // started in frame 3
    gate = true;
    driver.runFrames(4);  // frames 4 to 7: held at every step
    EXPECT_EQ(holdsAsked, 4);
    gate = false;
    driver.runFrames(3);  // frame 8 yields the wait, frame 9 makes the call
    EXPECT_EQ(marks, (std::vector<std::string>{"down@2", "up@9"}));
    EXPECT_EQ(holdsAsked, 4);
}

}  // namespace

namespace {

// What the pool's allocator makes through a shared pointer to its base is destroyed as what it
// was made as: the derived part's members go, once, and so does a plain base.
struct PooledBase {
    explicit PooledBase(std::vector<std::string>* gone) : gone(gone) {}
    PooledBase(const PooledBase&) = delete;
    PooledBase& operator=(const PooledBase&) = delete;
    virtual ~PooledBase() { gone->push_back("base"); }
    std::vector<std::string>* gone;
};
struct PooledDerived final : PooledBase {
    using PooledBase::PooledBase;
    ~PooledDerived() override { gone->push_back("derived " + label); }
    std::string label = std::string(40, 'x');  // on the heap: a leak if it were not destroyed
};

TEST(BlockPoolTest, TheAllocatorDestroysAnObjectAsTheTypeItWasMadeAs) {
    std::vector<std::string> gone;
    {
        std::shared_ptr<const PooledBase> derived =
            std::allocate_shared<PooledDerived>(BlockPool::Allocator<PooledDerived>{}, &gone);
        std::shared_ptr<const PooledBase> plain = std::allocate_shared<PooledBase>(BlockPool::Allocator<PooledBase>{}, &gone);
        derived.reset();
        EXPECT_EQ(gone, (std::vector<std::string>{"derived " + std::string(40, 'x'), "base"}));
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"derived " + std::string(40, 'x'), "base", "base"}));
}

}  // namespace
