// Timed routines: the frame timeline of WaitAndFireMsg, the global pause, kill, completion,
// and what happens to pending routines when the scene is left.
#include <gtest/gtest.h>

#include "core/RoutinesManager.h"
#include "core/WaitAndFireMsg.h"
#include "tests/support/EngineFixture.h"

namespace {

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
    std::vector<std::int64_t> framesOf(NotificationType type) const {
        std::vector<std::int64_t> f;
        for (const auto* e : recorder.of(type)) f.push_back(e->frame);
        return f;
    }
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
    runSeconds(2);
    EXPECT_TRUE(recorder.entries.empty());
    EXPECT_EQ(animationSteps, frozenAt) << "animations freeze in place";
    Routine::UnPauseAllRoutiens();
    const std::int64_t resumed = frame() + 1;
    runFrames(1);
    EXPECT_EQ(framesOf(NotificationType::OnSetDone), (std::vector<std::int64_t>{resumed}));
    EXPECT_EQ(animationSteps, frozenAt + 1);
}

TEST_F(RoutineTest, AKilledRoutineNeverPostsAndItsHandlersReceiveTrue) {
    auto routine = Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, 0), 1.0f));
    std::vector<bool> completions;
    routine->AddRoutineComplete([&](bool killed) { completions.push_back(killed); });
    routine->Start();
    runFrames(10);
    routine->Kill();
    EXPECT_FALSE(routine->rotRunning());
    runSeconds(2);
    EXPECT_TRUE(recorder.entries.empty());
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
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(logs.count("DESTROYED"), 1);
    Handle<RoutinesManager> second(&RoutinesManager::instance());
    EXPECT_EQ(second->gameObject().name(), "RoutinesManager");
    EXPECT_EQ(second->gameObject().scene(), &engine->scene());
}

TEST_F(RoutineTest, ARunnerPlacedInTheSceneIsFoundAndUsed) {
    engine->RegisterScene("placed", [](Scene& s) { s.CreateObject("Runner").AddComponent<RoutinesManager>(); });
    engine->LoadScene("placed");
    runFrames(1);
    EXPECT_EQ(RoutinesManager::instance().gameObject().name(), "Runner");
}

TEST_F(RoutineTest, StartAsCoroutineLetsABodyWaitForARoutine) {
    auto inner = Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, 0), 0.25f));
    std::int64_t outerDone = 0;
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

}  // namespace
