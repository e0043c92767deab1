// Whole games per second in the simulator, one core, at each difficulty: in fast mode (the real
// game flow, computer seats, bus, routines and engine, with the stand-in table) and in scene
// mode (the real table, headless, the human's seat played by pointer gestures; nothing drawn).
#include <benchmark/benchmark.h>

#include <random>

#include "platform/Debug.h"
#include "core/CardDeck.h"
#include "tools/sim/Simulator.h"

namespace {

void PlayGames(benchmark::State& state, GameOptions::Mode mode) {
    Debug::SetSink([](Debug::Level, std::string_view) {});
    std::mt19937 clock(42);
    CardDeck::SetSeedSource([&clock] { return static_cast<int>(clock() % 1000u); });
    Simulator sim;
    GameOptions options;
    options.mode = mode;
    options.difficulty = static_cast<int>(state.range(0));
    options.human = options.difficulty == 3 ? "impossible" : "hard";
    options.keepRecord = false;  // the figures are all a game here is played for
    // The table's art is painted once a process, in its first game (StartUpBench counts that).
    if (mode == GameOptions::Mode::Scene) {
        GameOptions warmUp = options;
        warmUp.seed = -1;
        sim.PlayGame(warmUp);
    }
    std::int64_t rounds = 0, frames = 0;
    for (auto _ : state) {
        const GameOutcome outcome = sim.PlayGame(options);
        if (outcome.status != GameOutcome::Status::GameOver) state.SkipWithError("a game did not reach game over");
        rounds += outcome.rounds;
        frames += outcome.frames;
        ++options.seed;
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rounds/game"] = static_cast<double>(rounds) / static_cast<double>(state.iterations());
    state.counters["frames/game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    CardDeck::SetSeedSource({});
    Debug::SetSink({});
}

void BM_FastModeGame(benchmark::State& state) {
    PlayGames(state, GameOptions::Mode::Fast);
}
BENCHMARK(BM_FastModeGame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_SceneModeGame(benchmark::State& state) {
    PlayGames(state, GameOptions::Mode::Scene);
}
BENCHMARK(BM_SceneModeGame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
