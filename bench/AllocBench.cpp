// Heap allocations on the game's routine path: per whole game at Hard (fast mode, the stand-in
// table; scene mode, the real table headless), per card played, and per zero-wait post (FireAfter
// with a wait of 0 run to its post) once the runner is warm. This file replaces the global
// operator new of the benchmark program with one that counts while a benchmark of this file asks
// it to; outside those runs it only forwards to malloc, so the other benchmarks measure what
// they always did.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>

#include "core/NotificationCenter.h"
#include "core/RoutinesManager.h"
#include "core/WaitAndFireMsg.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "core/CardDeck.h"
#include "platform/headless/HeadlessDriver.h"
#include "tools/sim/Simulator.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_allocations{0};
std::atomic<std::int64_t> g_bytes{0};

void* CountedAllocate(std::size_t bytes) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        g_bytes.fetch_add(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
    }
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}

/// Counts the allocations made while it lives.
class Counting {
public:
    Counting() {
        g_allocations = 0;
        g_bytes = 0;
        g_counting = true;
    }
    ~Counting() { g_counting = false; }
    std::int64_t allocations() const { return g_allocations.load(); }
    std::int64_t bytes() const { return g_bytes.load(); }
};
}  // namespace

void* operator new(std::size_t bytes) { return CountedAllocate(bytes); }
void* operator new[](std::size_t bytes) { return CountedAllocate(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kHard = 1;
constexpr int kCardsARound = 52;

// Allocations per whole game at Hard: in fast mode the real flow, seats, bus, routines and
// engine with the stand-in table; in scene mode the real table, headless, nothing drawn. The
// first game warms the process (the runner, the lists' capacities, the table's art).
void AllocationsPerGame(benchmark::State& state, GameOptions::Mode mode) {
    Debug::SetSink([](Debug::Level, std::string_view) {});
    std::mt19937 clock(42);
    CardDeck::SetSeedSource([&clock] { return static_cast<int>(clock() % 1000u); });
    Simulator sim;
    GameOptions options;
    options.mode = mode;
    options.difficulty = kHard;
    options.human = "hard";
    options.seed = -1;
    sim.PlayGame(options);
    options.seed = 1;

    std::int64_t allocations = 0, bytes = 0, rounds = 0;
    for (auto _ : state) {
        Counting counting;
        const GameOutcome outcome = sim.PlayGame(options);
        allocations += counting.allocations();
        bytes += counting.bytes();
        if (outcome.status != GameOutcome::Status::GameOver) state.SkipWithError("a game did not reach game over");
        rounds += outcome.rounds;
        ++options.seed;
    }
    const auto games = static_cast<double>(state.iterations());
    state.counters["allocs/game"] = static_cast<double>(allocations) / games;
    state.counters["allocs/card"] =
        rounds ? static_cast<double>(allocations) / static_cast<double>(rounds * kCardsARound) : 0.0;
    state.counters["bytes/game"] = static_cast<double>(bytes) / games;
    state.counters["rounds/game"] = static_cast<double>(rounds) / games;
    CardDeck::SetSeedSource({});
    Debug::SetSink({});
}
void BM_AllocationsFastModeGame(benchmark::State& state) { AllocationsPerGame(state, GameOptions::Mode::Fast); }
BENCHMARK(BM_AllocationsFastModeGame)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_AllocationsSceneModeGame(benchmark::State& state) { AllocationsPerGame(state, GameOptions::Mode::Scene); }
BENCHMARK(BM_AllocationsSceneModeGame)->Iterations(5)->Unit(benchmark::kMillisecond);

// Allocations per zero-wait post in the steady state: a record posted to a listener two frames
// after its FireAfter, 64 of them in flight at once, after a warm-up of the same.
class Listener {
public:
    void On(const Notification&) { ++heard; }
    std::int64_t heard = 0;
};

void BM_AllocationsZeroWaitPost(benchmark::State& state) {
    Debug::SetSink([](Debug::Level, std::string_view) {});
    constexpr int kInFlight = 64;
    std::int64_t allocations = 0, posts = 0;
    {
        Engine engine;
        HeadlessDriver driver(engine);
        engine.RegisterScene("game", [](Scene&) {});
        engine.LoadScene("game");
        driver.runFrames(1);
        Listener listener;
        NotificationCenter::Listen<&Listener::On>(&listener, NotificationType::OnSetDone, true);
        const auto batch = [&] {
            for (int i = 0; i < kInFlight; ++i) FireAfter(MakeNote(NotificationType::OnSetDone, i), 0);
            driver.runFrames(2);
        };
        batch();
        for (auto _ : state) {
            Counting counting;
            batch();
            allocations += counting.allocations();
            posts += kInFlight;
        }
        if (listener.heard != posts + kInFlight) state.SkipWithError("a post was not heard");
        NotificationCenter::Listen<&Listener::On>(&listener, NotificationType::OnSetDone, false);
    }
    state.counters["allocs/post"] = posts ? static_cast<double>(allocations) / static_cast<double>(posts) : 0.0;
    state.counters["posts/s"] = benchmark::Counter(static_cast<double>(posts), benchmark::Counter::kIsRate);
    Debug::SetSink({});
}
BENCHMARK(BM_AllocationsZeroWaitPost);

}  // namespace
