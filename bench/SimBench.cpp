// Whole games per second in the simulator's fast mode: the real game flow, computer seats,
// bus, routines and engine, one core, at each difficulty.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/Debug.h"
#include "platform/LocalClock.h"
#include "tools/sim/Simulator.h"

namespace {

void BM_FastModeGame(benchmark::State& state) {
    Debug::SetSink([](Debug::Level, std::string_view) {});
    std::mt19937 clock(42);
    LocalClock::SetSource([&clock] { return static_cast<int>(clock() % 1000u); });
    Simulator sim;
    GameOptions options;
    options.difficulty = static_cast<int>(state.range(0));
    options.human = options.difficulty == 3 ? "impossible" : "hard";
    std::int64_t rounds = 0, frames = 0;
    for (auto _ : state) {
        const GameOutcome outcome = sim.PlayGame(options);
        rounds += outcome.rounds;
        frames += outcome.frames;
        ++options.seed;
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rounds/game"] = static_cast<double>(rounds) / static_cast<double>(state.iterations());
    state.counters["frames/game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    LocalClock::SetSource({});
    Debug::SetSink({});
}
BENCHMARK(BM_FastModeGame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
