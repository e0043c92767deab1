// From nothing to the first drawn frame of the game table, headless: the engine, the offscreen
// capture (fonts, the software image), the game scene built with its settings, and its first
// frame run and drawn at 1920 x 1080. Taking it all down again is not counted.
//
// Each picture is painted on its first need and kept for the process. BM_FirstFrameCold counts
// that painting only when it is the first to run in its process:
//   tarneeb-bench --benchmark_filter='^BM_FirstFrameCold/'
// (scripts/bench.sh runs it so); BM_FirstFrame is the same with the art already painted.
//
// The painting itself, on sets of pictures of their own (TableArt::Make and the like), so that
// every iteration paints afresh: BM_PaintStartSceneArt what the start scene shows (the backdrop,
// the title and the four aces), BM_PaintFelt one table's felt, BM_PaintCardFaces the 52 faces,
// and BM_PaintAllArt every picture of the table, the menus and the hand (what a start-up painted
// before pictures waited for their first need).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/headless/OffscreenCapture.h"
#include "shell/GameScene.h"
#include "shell/art/HandArt.h"
#include "shell/art/MenuArt.h"
#include "shell/art/TableArt.h"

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
    if (warm) StartUp(state);  // paints the art the table's first frame shows, if nothing has yet
    for (auto _ : state) state.SetIterationTime(StartUp(state));
    Debug::SetSink({});
}

void BM_FirstFrameCold(benchmark::State& state) { FirstFrame(state, false); }
BENCHMARK(BM_FirstFrameCold)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstFrame(benchmark::State& state) { FirstFrame(state, true); }
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the painting

using Collection = std::shared_ptr<const SpriteCollection>;

/// Paints every picture of `collections`; the pixels painted, for the counter.
std::int64_t PaintAll(const std::vector<Collection>& collections) {
    std::int64_t pixels = 0;
    for (const Collection& c : collections)
        for (int i = 0; i < c->size(); ++i) {
            const Texture& t = *c->at(i);
            benchmark::DoNotOptimize(t.pixels.data());
            pixels += std::int64_t(t.width) * t.height;
        }
    return pixels;
}

/// Runs `paint` on fresh, unpainted sets each iteration, with the text rasteriser of the
/// offscreen capture installed (the card indices and the +1 are text).
template <class Paint>
void Painting(benchmark::State& state, Paint paint) {
    Engine engine;
    OffscreenCapture capture(engine);
    std::int64_t pixels = 0;
    for (auto _ : state) {
        const TableArt table = TableArt::Make();
        const MenuArt menu = MenuArt::Make();
        const HandArt hand = HandArt::Make();
        pixels += paint(table, menu, hand);
    }
    state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}

void BM_PaintStartSceneArt(benchmark::State& state) {
    Painting(state, [](const TableArt& t, const MenuArt& m, const HandArt&) {
        std::int64_t pixels = PaintAll({m.backdrop, m.title});
        for (const Collection& suit : t.faces) pixels += std::int64_t(suit->at(12)->width) * suit->at(12)->height;
        return pixels;
    });
}
BENCHMARK(BM_PaintStartSceneArt)->Unit(benchmark::kMillisecond);

void BM_PaintFelt(benchmark::State& state) {
    Painting(state, [](const TableArt& t, const MenuArt&, const HandArt&) {
        const Texture& felt = *t.tables->at(0);
        return std::int64_t(felt.width) * felt.height;
    });
}
BENCHMARK(BM_PaintFelt)->Unit(benchmark::kMillisecond);

void BM_PaintCardFaces(benchmark::State& state) {
    Painting(state, [](const TableArt& t, const MenuArt&, const HandArt&) {
        return PaintAll({t.faces[0], t.faces[1], t.faces[2], t.faces[3]});
    });
}
BENCHMARK(BM_PaintCardFaces)->Unit(benchmark::kMillisecond);

void BM_PaintAllArt(benchmark::State& state) {
    Painting(state, [](const TableArt& t, const MenuArt& m, const HandArt& h) {
        return PaintAll({t.faces[0],      t.faces[1],        t.faces[2],        t.faces[3],      t.trumpSigns[0],
                         t.trumpSigns[1], t.trumpSigns[2],   t.trumpSigns[3],   t.suitButtons[0], t.suitButtons[1],
                         t.suitButtons[2], t.suitButtons[3], t.back,            t.tables,        t.avatars,
                         t.bidBanner,     t.tauntBanner,     t.talbehBanner,    t.scorePanel,    t.gameOverPanel,
                         t.scoreBoard,    t.button,          t.smallButton,     t.glow,          t.dimmer,
                         t.plusOne,       t.slot,            t.namePlaque,      t.turnRing,      t.turnChevron,
                         t.highestBidFrame, t.partnerPlaque, t.lastSetPanel,    t.lastSetWinnerFrame, t.pausePanel,
                         t.gameScoreBoard, m.backdrop,       m.title,           m.panel,         m.button,
                         m.smallButton,   m.backButton,      m.difficulty,      m.placeFrame,    m.avatarRing,
                         m.dialog,        h.throwLine,       h.captionBacking});
    });
}
BENCHMARK(BM_PaintAllArt)->Unit(benchmark::kMillisecond);

}  // namespace
