// What a frame costs headless at 1280 x 720, drawn with the same scene renderer as the window
// (SDL's software renderer, pictures filtered): an idle frame, where nothing changed and nothing
// is drawn, and a table of 60 card sprites, its update and its drawing measured apart.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/headless/OffscreenCapture.h"

namespace {

constexpr int kCards = 60;
constexpr double kStep = 1.0 / 60.0;

std::shared_ptr<const SpriteCollection> Picture(int width, int height, std::uint32_t body, std::uint32_t edge) {
    auto t = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool border = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            t->pixels[static_cast<std::size_t>(y) * width + x] = border ? edge : body;
        }
    auto set = std::make_shared<SpriteCollection>();
    set->sprites.push_back(std::move(t));
    return set;
}

// Slides its card back and forth a little every frame, so every frame looks different.
class Sway : public Behaviour<Sway> {
public:
    Vector3 home;
    float phase = 0;

protected:
    void Update() override {
        const float t = static_cast<float>(Engine::current().time()) * 3.0f + phase;
        gameObject().SetPosition(home + Vector3{8.0f * std::sin(t), 0, 0});
    }
};

// A table of 60 cards in five rows, some turned, some dimmed, over a felt and under a caption.
struct Table {
    explicit Table(bool swaying) {
        Debug::SetSink([](Debug::Level, std::string_view) {});
        engine.SetScreenSize(1280, 720);
        capture = std::make_unique<OffscreenCapture>(engine);
        engine.SetRenderer(capture.get());

        GameObject& eye = GameObject::Create("Camera");
        eye.SetPosition({960, 540, -500});
        eye.AddComponent<Camera>();
        GameObject& felt = GameObject::Create("Felt");
        felt.SetPosition({960, 540, 0});
        auto& feltSprite = felt.AddComponent<SpriteRenderer>();
        feltSprite.SetCollection(Picture(192, 108, 0x1E6E32FFu, 0x1E6E32FFu));
        feltSprite.SetSize(1920, 1080);

        const auto face = Picture(120, 168, 0xFFFFFFFFu, 0x969696FFu);
        for (int i = 0; i < kCards; ++i) {
            GameObject& card = GameObject::Create("Card");
            const Vector3 at{200.0f + 130.0f * static_cast<float>(i % 12), 180.0f + 180.0f * static_cast<float>(i / 12),
                             -1.0f - 0.01f * static_cast<float>(i)};
            card.SetPosition(at);
            if (i % 3 == 0) card.SetRotation(Quaternion::RollZ(static_cast<float>(i % 40) - 20.0f));
            auto& sprite = card.AddComponent<SpriteRenderer>();
            sprite.SetCollection(face);
            sprite.SetSize(120, 168);
            if (i % 4 == 0) sprite.SetColor({0.35f, 0.35f, 0.35f, 1});
            if (swaying) {
                auto& sway = card.AddComponent<Sway>();
                sway.home = at;
                sway.phase = static_cast<float>(i);
            }
        }
        GameObject& caption = GameObject::Create("Caption");
        caption.SetPosition({960, 1000, -5});
        auto& text = caption.AddComponent<TextMesh>();
        text.SetText("Tarneeb");
        text.Commit();
        for (int i = 0; i < 3; ++i) engine.RunFrame(kStep);  // starts, first uploads, first drawing
    }
    ~Table() {
        engine.SetRenderer(nullptr);
        Debug::SetSink({});
    }

    Engine engine;
    std::unique_ptr<OffscreenCapture> capture;
};

void Report(benchmark::State& state, const Table& table, std::int64_t drawnBefore) {
    state.counters["drawn/frame"] =
        static_cast<double>(table.capture->framesDrawn() - drawnBefore) / static_cast<double>(state.iterations());
}

// A waiting table: the frame runs, finds nothing changed and draws nothing.
void BM_FrameIdle(benchmark::State& state) {
    Table table(false);
    const std::int64_t drawn = table.capture->framesDrawn();
    for (auto _ : state) table.engine.RunFrame(kStep);
    Report(state, table, drawn);
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

// The update half of a moving table: 60 cards moved by their components, nothing drawn.
void BM_FrameTableUpdate(benchmark::State& state) {
    Table table(true);
    table.engine.SetRenderer(nullptr);
    for (auto _ : state) table.engine.RunFrame(kStep);
}
BENCHMARK(BM_FrameTableUpdate)->Unit(benchmark::kMicrosecond);

// The drawing half: the 60-card table drawn whole into the 1280 x 720 image.
void BM_FrameTableDraw(benchmark::State& state) {
    Table table(false);
    const std::int64_t drawn = table.capture->framesDrawn();
    for (auto _ : state) table.capture->DrawNow(table.engine.scene());
    Report(state, table, drawn);
}
BENCHMARK(BM_FrameTableDraw)->Unit(benchmark::kMicrosecond);

// Both: a frame of a moving table, updated and drawn.
void BM_FrameTableWhole(benchmark::State& state) {
    Table table(true);
    const std::int64_t drawn = table.capture->framesDrawn();
    for (auto _ : state) table.engine.RunFrame(kStep);
    Report(state, table, drawn);
}
BENCHMARK(BM_FrameTableWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
