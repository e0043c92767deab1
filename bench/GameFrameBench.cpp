// What a frame of the real game table costs, headless at 1280 x 720: the table the window shows
// (shell/GameScene), drawn by the offscreen capture with the window's own scene renderer. Each
// case comes twice: "Update", the frame run with no renderer (nothing is drawn), and "Whole",
// the frame run and drawn whenever something on screen changed.
//
//   BM_GameFrameWait*   the table waiting for the human's card: the game brought, always the
//                       same way, to the human's first card; every iteration is one frame (the
//                       computer seats' taunts come and go meanwhile, as they would).
//   BM_GameFrameSets*   the sets being played: the game plays itself, the human's seat played
//                       through pointer gestures as the simulator's scene mode does; only the
//                       frames from the trump's naming to the round's score banner in which
//                       something on screen changed are timed, one an iteration. The frames in
//                       between (and a new game after each game over) still run, untimed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "core/CardDeck.h"
#include "flow/GameMind.h"
#include "core/MenuGlobalData.h"
#include "core/NotificationCenter.h"
#include "core/PlayedCardsRecord.h"
#include "core/Routine.h"
#include "core/StatsCenter.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/headless/ChangeMarks.h"
#include "platform/headless/OffscreenCapture.h"
#include "platform/headless/SyntheticInput.h"
#include "shell/GameScene.h"
#include "table/SceneManager.h"
#include "tools/sim/HumanStrategy.h"
#include "tools/sim/SceneHumanDriver.h"
#include "tools/sim/Simulator.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kWidth = 1280, kHeight = 720;
// The human's first card comes after the deal and the bidding, some hundreds of frames; a game
// at the real table takes some tens of thousands.
constexpr int kMaxFramesToTheCard = 6000;
constexpr std::int64_t kMaxFramesAGame = 400000;

// Listens on the bus for the moments that bracket the sets of a round: the trump named, and the
// round's score banner coming up.
struct SetsWatch {
    SetsWatch() { Listeners(true); }
    ~SetsWatch() { Listeners(false); }
    void Listeners(bool add) {
        NotificationCenter::Listen<&SetsWatch::OnTarneebPicked>(this, NotificationType::OnTarneebPicked, add);
        NotificationCenter::Listen<&SetsWatch::OnRoundDone>(this, NotificationType::OnRoundDone, add);
        NotificationCenter::Listen<&SetsWatch::OnInputBid>(this, NotificationType::OnInputBid, add);
        NotificationCenter::Listen<&SetsWatch::OnInputThrow>(this, NotificationType::OnInputThrow, add);
    }
    void OnTarneebPicked(const Notification&) { playing = true; }
    void OnRoundDone(const Notification&) { playing = false; }
    void OnInputBid(const Notification&) { asked_to_bid = true; }
    void OnInputThrow(const Notification&) { asked_for_card = true; }

    bool playing = false;  ///< between the trump's naming and the score banner
    bool asked_to_bid = false;
    bool asked_for_card = false;
};

// A fresh process's records of the game, as a new game starts from.
void ResetGameRecords(int seed) {
    StatsCenter::Reset();
    GameMind::currentTarneebSign = GameMind::previousPlayingSign = CardSigns::NoSign;
    PlayedCardsRecord::cards.clear();
    Routine::allRotPaused = false;
    MenuGlobalData::avatar = 0;
    MenuGlobalData::place = 0;
    MenuGlobalData::difficaulty = 1;  // the computer seats play Hard
    Random::InitState(seed);
}

// The real game table on a headless engine at 1280 x 720, with the synthetic pointer, and either
// the offscreen capture drawing it or only the change marks taken. With `selfPlaying`, the
// scene also holds the simulator's driver of the human's seat, playing Hard.
class RealTable {
public:
    RealTable(bool draw, bool selfPlaying) : draw_(draw), selfPlaying_(selfPlaying) {
        Debug::SetSink([](Debug::Level, std::string_view) {});
        NotificationCenter::defaultCenter().clearAllListeners();
        engine = std::make_unique<Engine>();
        engine->SetScreenSize(kWidth, kHeight);
        engine->SetInputDevice(&pointer);
        // Made even when it does not draw: its text rasteriser paints the labels into the table's
        // art, which is painted once a process, so both variants play with the same art.
        capture = std::make_unique<OffscreenCapture>(*engine);
        engine->SetRenderer(draw ? static_cast<FrameRenderer*>(capture.get()) : &marks);
        watch = std::make_unique<SetsWatch>();
        engine->RegisterScene("game", [this](Scene& scene) {
            BuildGameScene(scene, GameSceneSettings{});
            if (!selfPlaying_) return;
            GameMind* mind = scene.Find("GameMind")->GetComponent<GameMind>();
            human = &scene.CreateObject("HumanPlayer")
                         .AddComponent<SceneHumanDriver>(HumanStrategy(Simulator::MakeStrategy("hard"), mind),
                                                         &pointer, Find<Camera>(scene, "TableCamera"),
                                                         Find<SceneManager>(scene, "SceneManager"));
        });
        engine->RegisterScene("idle", [](Scene&) {});
    }
    ~RealTable() {
        engine->SetRenderer(nullptr);
        engine->LoadScene("idle");  // nothing of the game listens on the bus any more
        engine->RunFrame(kStep);
        watch.reset();
        engine.reset();
        capture.reset();
        CardDeck::SetDealSource({});
        Routine::allRotPaused = false;
        Debug::SetSink({});
    }

    /// Starts a new game: the old one leaves, the records are reset, the table is built and
    /// its first frame run.
    void NewGame(int seed) {
        engine->LoadScene("idle");
        engine->RunFrame(kStep);
        human = nullptr;
        ResetGameRecords(seed);
        watch->playing = watch->asked_to_bid = watch->asked_for_card = false;
        engine->LoadScene("game");
        engine->RunFrame(kStep);
        camera = Find<Camera>(engine->scene(), "TableCamera");
    }

    /// Runs frames until `done` holds, at most `maxFrames`; whether it held.
    template <class Done>
    bool RunUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->RunFrame(kStep);
        }
        return done();
    }
    /// Runs frames until the table has nothing to do for a while (the change mark taken each frame).
    bool RunUntilIdle() {
        return RunUntil([this] { return engine->SecondsUntilDue() > 0; }, kMaxFramesToTheCard);
    }
    bool Shown(const char* name) const {
        const GameObject* o = engine->scene().Find(name);
        return o && o->activeInHierarchy();
    }
    /// Taps the named button as a person would, and lets the tap land.
    bool Tap(const char* name) {
        const GameObject* button = engine->scene().Find(name);
        if (!button) return false;
        const Vector3 at = camera->WorldToScreenPoint(button->position());
        pointer.TapAt(at.x, at.y);
        for (int i = 0; i < 3; ++i) engine->RunFrame(kStep);
        return true;
    }

    /// The frames drawn so far; 0 when the table is not drawn.
    std::int64_t framesDrawn() const { return draw_ ? capture->framesDrawn() : 0; }
    /// Whether the frame just run changed something on screen.
    bool ChangedSince(std::int64_t drawnBefore) const {
        return draw_ ? capture->framesDrawn() > drawnBefore : marks.changed;
    }

    SyntheticInput pointer;
    ChangeMarks marks;
    std::unique_ptr<OffscreenCapture> capture;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SetsWatch> watch;
    SceneHumanDriver* human = nullptr;
    Camera* camera = nullptr;

private:
    template <class T>
    static T* Find(Scene& scene, const char* name) {
        GameObject* o = scene.Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    bool draw_;
    bool selfPlaying_;
};

// ---------------------------------------------------------------- waiting for the human's card

// Brings the game to the human's first card: passes when the pass button is shown, else bids 7
// (a dealer who may not pass) and names hearts when asked; then lets the table come to rest.
bool BringToTheHumansCard(RealTable& table) {
    if (!table.RunUntil([&] { return table.watch->asked_to_bid; }, kMaxFramesToTheCard)) return false;
    if (!table.RunUntilIdle()) return false;
    if (!table.Tap(table.Shown("BidPass") ? "BidPass" : "Bid7")) return false;
    const bool asked = table.RunUntil(
        [&] {
            const bool resting = table.engine->SecondsUntilDue() > 0;
            if (resting && table.Shown("HeartsButton")) table.Tap("HeartsButton");
            if (resting && table.Shown("BidPass")) table.Tap("BidPass");
            return table.watch->asked_for_card;
        },
        kMaxFramesToTheCard);
    return asked && table.RunUntilIdle();
}

void WaitingForTheCard(benchmark::State& state, bool draw) {
    CardDeck::SetSeedSource([] { return 417; });  // the same deals every run
    {
        RealTable table(draw, false);
        table.NewGame(0);
        if (!BringToTheHumansCard(table)) {
            state.SkipWithError("the human was never asked for a card");
        } else {
            if (!draw) table.engine->SetRenderer(nullptr);  // the frame runs, nothing is drawn
            const std::int64_t drawn = table.framesDrawn();
            for (auto _ : state) table.engine->RunFrame(kStep);
            if (draw)
                state.counters["drawn/frame"] = static_cast<double>(table.framesDrawn() - drawn) /
                                                static_cast<double>(state.iterations());
            if (!table.watch->playing) state.SkipWithError("the table left the sets");
        }
    }
    CardDeck::SetSeedSource({});
}

void BM_GameFrameWaitUpdate(benchmark::State& state) { WaitingForTheCard(state, false); }
BENCHMARK(BM_GameFrameWaitUpdate)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWaitWhole(benchmark::State& state) { WaitingForTheCard(state, true); }
BENCHMARK(BM_GameFrameWaitWhole)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the sets being played

// One frame while the sets are played, kept out of line so that a profiler can count these
// frames alone (callgrind --toggle-collect='*RunSetFrame*').
[[gnu::noinline]] void RunSetFrame(Engine& engine) { engine.RunFrame(kStep); }

void SetsBeingPlayed(benchmark::State& state, bool draw) {
    std::mt19937 clock(42);
    CardDeck::SetSeedSource([&clock] { return static_cast<int>(clock() % 1000u); });
    {
        RealTable table(draw, true);
        int seed = 0;
        table.NewGame(seed);
        std::int64_t gameFrames = 0, setFrames = 0, timedFrames = 0, games = 0;
        bool stuck = false;
        for (auto _ : state) {
            for (;;) {
                if (table.human->finished() || gameFrames > kMaxFramesAGame) {
                    if (!StatsCenter::gameOver) {
                        stuck = true;
                        break;
                    }
                    table.NewGame(++seed);
                    gameFrames = 0;
                    ++games;
                }
                ++gameFrames;
                if (!table.watch->playing) {
                    table.engine->RunFrame(kStep);
                    continue;
                }
                const std::int64_t drawn = table.framesDrawn();
                const auto began = std::chrono::steady_clock::now();
                RunSetFrame(*table.engine);
                const auto ended = std::chrono::steady_clock::now();
                if (!table.watch->playing) continue;  // the frame that brought the score banner
                ++setFrames;
                if (!table.ChangedSince(drawn)) continue;
                ++timedFrames;
                state.SetIterationTime(std::chrono::duration<double>(ended - began).count());
                break;
            }
            if (stuck) {
                state.SkipWithError("a game at the real table stalled before game over");
                break;
            }
        }
        state.counters["changed/frame"] =
            setFrames ? static_cast<double>(timedFrames) / static_cast<double>(setFrames) : 0.0;
        state.counters["games"] = static_cast<double>(games);
    }
    CardDeck::SetSeedSource({});
}

void BM_GameFrameSetsUpdate(benchmark::State& state) { SetsBeingPlayed(state, false); }
BENCHMARK(BM_GameFrameSetsUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GameFrameSetsWhole(benchmark::State& state) { SetsBeingPlayed(state, true); }
BENCHMARK(BM_GameFrameSetsWhole)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
