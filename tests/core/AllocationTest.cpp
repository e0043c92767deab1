// The routine path in its steady state asks the heap for nothing: zero-wait posts, routines,
// bodies on a component and bus posts, each measured over a batch after two batches of warm-up.
// This program replaces the global operator new with one that counts while a batch is measured,
// so it holds this test alone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/EnemyPlayNotification.h"
#include "core/WaitAndFireMsg.h"
#include "tests/support/EngineFixture.h"

namespace {
// Sends the program's plain new and delete through one function, which adds to a shared tally
// while a flag is up. The fixture raises that flag around a batch, and the test's table puts
// posts, routines and bodies through it in turn. Where a batch starts work that takes time, it
// also runs the frames that finish it, so the next run begins with nothing pending.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// malloc may answer a request for zero bytes with null, which would look like exhaustion here, so
// zero is asked for as one byte. Failure must throw, since callers of plain new do not test for
// null.
void* CountedAllocate(std::size_t bytes) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t bytes) { return CountedAllocate(bytes); }
void* operator new[](std::size_t bytes) { return CountedAllocate(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Runner : Behaviour<Runner> {};

class AllocationTest : public EngineFixture {
protected:
    AllocationTest() {
        engine->RegisterScene("game", [](Scene&) {});
        engine->LoadScene("game");
        runFrames(1);
        for (NotificationType t : {NotificationType::OnSetDone, NotificationType::OnEnemyPlay})
            NotificationCenter::Listen<&AllocationTest::Heard>(this, t, true);
    }
    ~AllocationTest() override {
        for (NotificationType t : {NotificationType::OnSetDone, NotificationType::OnEnemyPlay})
            NotificationCenter::Listen<&AllocationTest::Heard>(this, t, false);
    }
    void Heard(const Notification&) { ++heard; }

    /// Allocations made by one run of `batch`, after two runs that warm the pool up.
    long AllocationsOf(const std::function<void()>& batch) {
        batch();
        batch();
        // The tally is reset before the flag goes up and read after it comes down, so only the
        // third run counts.
        g_allocations = 0;
        g_counting = true;
        batch();
        g_counting = false;
        return g_allocations.load();
    }

    // Yields the given number of times and then ends: Steps(3) needs one more resumption to
    // finish, hence the four frames its batch runs.
    static Body Steps(int steps) {
        for (int i = 0; i < steps; ++i) co_yield {};
    }

    int heard = 0;
};

TEST_F(AllocationTest, TheRoutinePathAllocatesNothingOnceWarm) {
    constexpr int kBatch = 32;
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
    struct Case {
        const char* what;
        std::function<void()> batch;
        int heardPerBatch;
    };
    // Building these functions may allocate, which goes uncounted because the flag is still down.
    const std::vector<Case> cases{
        {"zero-wait posts",
         [&] {
             for (int i = 0; i < kBatch; ++i) FireAfter(MakeNote(NotificationType::OnSetDone, i), 0);
             runFrames(2);
         },
         kBatch},
        {"posts after a wait",
         [&] {
             for (int i = 0; i < kBatch; ++i) FireAfter(MakeNote(NotificationType::OnSetDone, i), 0.1f);
             runSeconds(0.2);
         },
         kBatch},
        {"routines",
         [&] {
             for (int i = 0; i < kBatch; ++i)
                 Routine::make(WaitAndFireMsg(MakeNote(NotificationType::OnSetDone, i), 0))->Start();
             runFrames(3);
         },
         kBatch},
        {"named bodies on a component",
         [&] {
             for (int i = 0; i < kBatch; ++i) runner.StartBody(Steps(3), "slide");
             runFrames(4);
         },
         0},
        {"bus posts of records with a payload",
         [&] {
             for (int i = 0; i < kBatch; ++i)
                 bus().postNotification(MakeNote<EnemyPlayNotification>(NotificationType::OnEnemyPlay, "h14", 1));
         },
         kBatch},
        {"bus posts nobody listens to",
         [&] {
             for (int i = 0; i < kBatch; ++i) bus().postNotification(NotificationType::OnGamePause);
         },
         0},
    };
    for (const Case& k : cases) {
        heard = 0;
        const long allocations = AllocationsOf(k.batch);
        EXPECT_EQ(allocations, 0) << k.what;
        // The warm-up runs are heard as well: three runs of 32 posts make 96.
        EXPECT_EQ(heard, 3 * k.heardPerBatch) << k.what << ": every post arrived";
        // A body left running would carry its work into the next case's measurement.
        EXPECT_EQ(engine->runningBodyCount(), 0u) << k.what;
    }
}

}  // namespace
