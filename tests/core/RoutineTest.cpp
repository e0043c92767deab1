// Timed routines: the frame timeline of WaitAndFireMsg, the global pause, kill, completion,
// and what happens to pending routines when the scene is left; FireAfter keeping the routine's
// frames, and many routines coming and going on the runner's reused blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/RoutinesManager.h"
#include "core/WaitAndFireMsg.h"
#include "tests/support/EngineFixture.h"

namespace {

// Every test starts in the running "game" scene, with "menu" registered as a place to leave to.
// Set-done and round-done notes serve as markers: the recorder stores the frame each one arrived
// in, and the tests compare those frames with the frame a routine was started in.
class RoutineTest : public EngineFixture {
protected:
    RoutineTest() {
        recorder.listen(NotificationType::OnSetDone);
        recorder.listen(NotificationType::OnRoundDone);
        engine->RegisterScene("game", [](Scene&) {});
        engine->RegisterScene("menu", [](Scene&) {});
        engine->LoadScene("game");
        runFrames(1);
    }
    // Frames come back in arrival order, so comparing the whole vector checks the number of posts
    // and their timing at once.
    std::vector<std::int64_t> framesOf(NotificationType type) const {
        std::vector<std::int64_t> f;
        for (const auto* e : recorder.of(type)) f.push_back(e->frame);
        return f;
    }
    // An endless routine that adds one each time it is advanced, so the count tells how many
    // frames it was run in. The int must outlive the frames run while the routine is pending.
    static Body Counter(int* steps) {
        for (;;) {
            ++*steps;
            co_yield {};
        }
    }
};

TEST_F(RoutineTest, AWaitOfZeroPostsTwoFramesLaterNeverSynchronously) {
    const std::int64_t f = frame();
    FireAfter(MakeNote(NotificationType::OnSetDone, 1), 0);
    EXPECT_TRUE(recorder.entries.empty());
    runFrames(1);
    EXPECT_TRUE(recorder.entries.empty()) << "nothing in the first frame after the start";
    runFrames(1);
    EXPECT_EQ(framesOf(NotificationType::OnSetDone), (std::vector<std::int64_t>{f + 2}));
}

TEST_F(RoutineTest, TheShorterWaitPostsFirst) {
    FireAfter(MakeNote(NotificationType::OnRoundDone), 1.0f);
    // Started second but due first, so the order of starting and the order of posting disagree and
    // only the wait can explain the result.
    FireAfter(MakeNote(NotificationType::OnSetDone, 0), 0.5f);
    runSeconds(1.2);
    ASSERT_EQ(recorder.entries.size(), 2u);
    EXPECT_EQ(recorder.entries[0].type, NotificationType::OnSetDone);
    EXPECT_EQ(recorder.entries[1].type, NotificationType::OnRoundDone);
}

TEST_F(RoutineTest, AWaitEndingDuringTheGlobalPauseIsPostedAtTheFirstAdvanceAfterIt) {
    FireAfter(MakeNote(NotificationType::OnSetDone, 3), 1.0f);
    int animationSteps = 0;
    Routine::make(Counter(&animationSteps))->Start();
    runFrames(2);
    Routine::PauseAllRoutiens();
    const int frozenAt = animationSteps;
    // The one-second wait runs out inside these two paused seconds, so its note is overdue when
    // the pause ends.
    runSeconds(2);
    EXPECT_TRUE(recorder.entries.empty());
    EXPECT_EQ(animationSteps, frozenAt) << "animations freeze in place";
    Routine::UnPauseAllRoutiens();
    // Taken before the next frame runs: the overdue note must arrive in the very first frame after
    // the pause, without waiting out the paused time again.
    const std::int64_t resumed = frame() + 1;
    runFrames(1);
    EXPECT_EQ(framesOf(NotificationType::OnSetDone), (std::vector<std::int64_t>{resumed}));
    // One step for one frame: the frames missed during the pause are not made up.
    EXPECT_EQ(animationSteps, frozenAt + 1);
}

TEST_F(RoutineTest, AKilledRoutineNeverPostsAndItsHandlersReceiveTrue) {
    auto routine = Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, 0), 1.0f));
    std::vector<bool> completions;
    routine->AddRoutineComplete([&](bool killed) { completions.push_back(killed); });
    routine->Start();
    // Ten frames are far less than the one-second wait, so the kill falls in the middle of it.
    runFrames(10);
    routine->Kill();
    EXPECT_FALSE(routine->rotRunning());
    runSeconds(2);
    EXPECT_TRUE(recorder.entries.empty());
    // One entry shows that the handler ran once, for the kill, and was not called again when the
    // wait would have ended.
    EXPECT_EQ(completions, (std::vector<bool>{true}));
}

TEST_F(RoutineTest, ARoutineThatFinishesReportsNotKilled) {
    auto routine = Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, 0), 0));
    std::vector<bool> completions;
    routine->AddRoutineComplete([&](bool killed) { completions.push_back(killed); });
    routine->Start();
    runFrames(3);
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    EXPECT_FALSE(routine->rotRunning());
}

TEST_F(RoutineTest, MakeWithShouldStartStillWaitsForStart) {
    auto routine = Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, 0), 0), true);
    // A started zero wait would post in its second frame, so five quiet frames show that the true
    // passed to make does not start the routine.
    runFrames(5);
    EXPECT_FALSE(routine->rotRunning());
    EXPECT_TRUE(recorder.entries.empty());
    routine->Start();
    runFrames(2);
    EXPECT_EQ(recorder.entries.size(), 1u);
}

TEST_F(RoutineTest, LeavingTheSceneDropsEveryPendingNoteAndMakesANewRunnerNext) {
    RoutinesManager* first = &RoutinesManager::instance();
    EXPECT_EQ(first, &RoutinesManager::instance());
    std::vector<bool> completions;
    auto routine = Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, 0), 0.5f));
    routine->AddRoutineComplete([&](bool killed) { completions.push_back(killed); });
    routine->Start();
    FireAfter(MakeNote(NotificationType::OnRoundDone), 0);
    engine->LoadScene("menu");
    runSeconds(1);
    EXPECT_TRUE(recorder.entries.empty());
    // Leaving the scene calls the handlers with neither true nor false, unlike Kill. Work that
    // must happen on a scene change cannot rely on a completion handler.
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(logs.count("DESTROYED"), 1);
    // Asking for the instance after the change creates a runner in the new scene. Its address is
    // not compared with the first one, since a new object may be given the same memory.
    Handle<RoutinesManager> second(&RoutinesManager::instance());
    EXPECT_EQ(second->gameObject().name(), "RoutinesManager");
    EXPECT_EQ(second->gameObject().scene(), &engine->scene());
}

TEST_F(RoutineTest, ARunnerPlacedInTheSceneIsFoundAndUsed) {
    // The runner sits on an object with another name, so finding "Runner" below proves that
    // instance() took the placed one and did not create its own.
    engine->RegisterScene("placed", [](Scene& s) { s.CreateObject("Runner").AddComponent<RoutinesManager>(); });
    engine->LoadScene("placed");
    runFrames(1);
    EXPECT_EQ(RoutinesManager::instance().gameObject().name(), "Runner");
}

TEST_F(RoutineTest, StartAsCoroutineLetsABodyWaitForARoutine) {
    auto inner = Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, 0), 0.25f));
    std::int64_t outerDone = 0;
    // The coroutine reaches its captures through the closure object, so the lambda is kept in a
    // named local that lives until the frames have run. Calling a temporary lambda here would
    // leave the captures dangling once the statement ended.
    auto outer = [&]() -> Body {
        Body start = inner->StartAsCoroutine();
        start.advance();           // its one step starts the routine and yields the wrapper
        co_yield start.current();  // so this body waits until the routine has ended
        outerDone = Engine::current().frameCount();
    };
    auto outerRoutine = Routine::make(outer());
    outerRoutine->Start();
    runSeconds(1);
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_GT(outerDone, recorder.entries[0].frame);
}

TEST_F(RoutineTest, FireAfterPostsInTheFramesOfTheRoutineItStandsFor) {
    // FireAfter and Routine::make(WaitAndFireMsg(...))->Start(), started together, post in the
    // same frame, counted from the start, however the global pause falls. The pause is set before
    // the frames listed (counted from the start) and cleared before the others.
    struct Case {
        const char* what;
        float wait;
        std::vector<int> pausedFrames;
        std::int64_t postedAt;
    };
    // Unpaused, frame 1 begins the wait and a zero wait posts in frame 2. Pausing frame 1 moves
    // both on by one, giving 3. A wait of 0.05 begins in frame 1 and ends three frames later, in
    // 4. Pausing 2 and 3 leaves that at 4, because the wait's time runs on during the pause;
    // pausing 4 as well holds the post until 5.
    const std::vector<Case> cases{
        {"a wait of 0", 0, {}, 2},
        {"paused before the wait", 0, {1}, 3},
        {"paused as the wait ends", 0, {2}, 3},
        {"paused three frames from the start", 0, {1, 2, 3}, 5},
        {"a wait of three frames", 0.05f, {}, 4},
        {"paused while waiting and as the wait ends", 0.05f, {2, 3, 4}, 5},
        {"paused while waiting only", 0.05f, {2, 3}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        recorder.entries.clear();
        const std::int64_t start = frame();
        FireAfter(MakeNote(NotificationType::OnSetDone, 1), k.wait);
        Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, 2), k.wait))->Start();
        // Eight frames go past the latest expected post, in frame 5, so a late or repeated post
        // would still be caught.
        for (int f = 1; f <= 8; ++f) {
            Routine::allRotPaused = std::find(k.pausedFrames.begin(), k.pausedFrames.end(), f) != k.pausedFrames.end();
            runFrames(1);
        }
        Routine::allRotPaused = false;
        ASSERT_EQ(recorder.entries.size(), 2u);
        // Both notes fall in the same frame, so their order in the record can only come from the
        // order in which they were started.
        EXPECT_EQ(recorder.entries[0].note->intInfo(), 1) << "in start order";
        for (const auto& e : recorder.entries) EXPECT_EQ(e.frame - start, k.postedAt) << e.note->intInfo();
    }
}

TEST_F(RoutineTest, ManyOverlappingZeroWaitPostsKeepTheirStartOrder) {
    // Three batches started in consecutive frames, twice over (the second time on reused blocks).
    for (int pass = 0; pass < 2; ++pass) {
        recorder.entries.clear();
        std::vector<std::int64_t> startedAt;
        for (int batch = 0; batch < 3; ++batch) {
            for (int i = 0; i < 50; ++i) {
                startedAt.push_back(frame());
                // The note carries its own index, 0 to 149 over the three batches, so a swapped or
                // lost post shows up by number.
                FireAfter(MakeNote(NotificationType::OnSetDone, static_cast<int>(startedAt.size()) - 1), 0);
            }
            // A batch posts two frames after its start, so the next batch is started while this
            // one is still pending.
            runFrames(1);
        }
        runFrames(2);
        ASSERT_EQ(recorder.entries.size(), startedAt.size()) << "pass " << pass;
        for (std::size_t i = 0; i < startedAt.size(); ++i) {
            EXPECT_EQ(recorder.entries[i].note->intInfo(), static_cast<int>(i)) << "pass " << pass;
            EXPECT_EQ(recorder.entries[i].frame, startedAt[i] + 2) << "pass " << pass << " post " << i;
        }
    }
}

TEST_F(RoutineTest, RoutinesKilledMidWaitAmongOthersNeverPostAndLeaveTheOthersOnTime) {
    std::vector<std::shared_ptr<Routine>> routines;
    // -1 stands for a handler that was not called, which keeps it apart from 0 for finished and 1
    // for killed.
    std::vector<int> completions(10, -1);
    for (int i = 0; i < 10; ++i) {
        routines.push_back(Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, i), 0.5f)));
        routines.back()->AddRoutineComplete([&completions, i](bool killed) { completions[i] = killed; });
        routines.back()->Start();
    }
    runFrames(10);
    // Kills 0, 2, 4, 6 and 8 while all ten are still inside their half-second wait, leaving gaps
    // between the routines that must go on.
    for (int i = 0; i < 10; i += 2) routines[i]->Kill();
    routines.clear();  // the runner alone keeps them now
    runSeconds(1);
    std::vector<int> posted;
    for (const auto& e : recorder.entries) posted.push_back(e.note->intInfo());
    EXPECT_EQ(posted, (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_EQ(completions, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));

    // What the finished routines gave back serves the next ones.
    recorder.entries.clear();
    const std::int64_t start = frame();
    for (int i = 0; i < 10; ++i) FireAfter(MakeNote(NotificationType::OnRoundDone, i), 0);
    runFrames(2);
    ASSERT_EQ(recorder.entries.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(recorder.entries[i].note->intInfo(), i);
        EXPECT_EQ(recorder.entries[i].frame, start + 2);
    }
}

TEST_F(RoutineTest, ACompletionHandlerThatRemovesItselfLeavesTheOthersCalledOnce) {
    auto routine = Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, 0), 0));
    std::vector<std::string> calls;
    int second = 0;
    routine->AddRoutineComplete([&](bool) { calls.push_back("first"); });
    // The handler needs its own id, which is known only once AddRoutineComplete has returned. It
    // therefore captures the variable by reference and reads it when the routine ends. Removing an
    // entry while the handlers are being called must not make the loop skip the third.
    second = routine->AddRoutineComplete([&](bool) {
        calls.push_back("second");
        routine->RemoveRoutineComplete(second);
    });
    routine->AddRoutineComplete([&](bool) { calls.push_back("third"); });
    routine->Start();
    runFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(recorder.entries.size(), 1u);
}

}  // namespace
