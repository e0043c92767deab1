// From nothing to the first drawn frame of the game table, headless: the engine, the offscreen
// capture (fonts, the software image), the game scene built with its settings, and its first
// frame run and drawn at 1920 x 1080. Taking it all down again is not counted.
//
// The card faces, avatars and tables are painted once a process and kept. BM_FirstFrameCold
// counts that painting only when it is the first to run in its process:
//   tarneeb-bench --benchmark_filter='^BM_FirstFrameCold/'
// (scripts/bench.sh runs it so); BM_FirstFrame is the same with the art already painted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/headless/OffscreenCapture.h"
#include "shell/GameScene.h"

namespace {

/// One start-up, timed by hand so that the teardown stays out of the figure: its seconds.
double StartUp(benchmark::State& state) {
    const auto began = std::chrono::steady_clock::now();
    auto engine = std::make_unique<Engine>();
    auto capture = std::make_unique<OffscreenCapture>(*engine);
    engine->SetRenderer(capture.get());
    engine->RegisterScene("game", [](Scene& scene) { BuildGameScene(scene, GameSceneSettings{}); });
    engine->LoadScene("game");
    engine->RunFrame(1.0 / 60.0);
    const auto drawn = std::chrono::steady_clock::now();
    if (capture->framesDrawn() != 1) state.SkipWithError("the first frame was not drawn");
    engine->SetRenderer(nullptr);
    engine.reset();
    capture.reset();
    return std::chrono::duration<double>(drawn - began).count();
}

void FirstFrame(benchmark::State& state, bool warm) {
    Debug::SetSink([](Debug::Level, std::string_view) {});
    if (warm) StartUp(state);  // paints the art if nothing has yet
    for (auto _ : state) state.SetIterationTime(StartUp(state));
    Debug::SetSink({});
}

void BM_FirstFrameCold(benchmark::State& state) { FirstFrame(state, false); }
BENCHMARK(BM_FirstFrameCold)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstFrame(benchmark::State& state) { FirstFrame(state, true); }
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
