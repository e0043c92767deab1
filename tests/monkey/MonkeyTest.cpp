// The monkey: random touches, drags, releases, back keys and button presses across the start
// scene, the menus and the table, for thousands of frames, headless, with the real scenes and
// frames drawn by the offscreen capture. In the sanitizer build a memory fault or undefined
// behaviour stops the program. Each case runs several episodes: the monkey plays a random
// number of frames from wherever the last episode left off, then an acting player takes over
// and must bring the game to its game-over banner within a bound, which proves that the monkey
// left nothing stuck: wherever the human is to act, a person can still finish the game. No
// error line may appear in the game's log.
//
// Every case is seeded (the monkey, the shared generator and the clock the deals are seeded
// from) and prints its seed; the same seed plays the same frames. For a longer run of one case:
//   TARNEEB_MONKEY_FRAMES=200000 build/asan/tests/monkey/tarneeb_monkey_tests --gtest_filter='*TouchHard*'
// TARNEEB_MONKEY_SEED=1234 plays another seed; TARNEEB_MONKEY_TRACE=1 prints what is on show at
// every change of phase and at every hand-over, 2 also every button the monkey presses.
// TARNEEB_MONKEY_DRAW_EVERY and TARNEEB_MONKEY_ACTING_DRAW_EVERY set how often frames are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ActingPlayer.h"
#include "Monkey.h"
#include "MonkeyApp.h"
#include "core/StatsCenter.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "tests/support/SeededClock.h"
#include "tests/support/StaticState.h"

namespace {

// Monkey frames a case, across its episodes; with the acting player's frames a case stays well
// under a minute in the sanitizer build.
constexpr std::int64_t kMonkeyFrames = 5000;
// Frames are drawn every this many frames: drawing is the slowest part of a frame in the
// sanitizer build, and every few frames still draws every scene in every state it reaches.
constexpr int kDrawEvery = 4;
constexpr int kActingDrawEvery = 300;
// The acting player's bound for one whole game from anywhere (a game is 20,000 to 40,000 frames),
// and how long the game may stand still while it plays: no step of the game (a computer's
// bid, the deal, a card) takes more than a few seconds.
constexpr int kActingFrames = 250000;
constexpr std::int64_t kStillFrames = 3600;
// Episodes a case: each gives the monkey a random share of the frames.
constexpr int kEpisodes = 3;
// At most this many frames the acting player plays into a game before the monkey's turn, for
// most moments of hand-over (a whole game is longer: the monkey takes over in the middle).
constexpr int kLeadInFrames = 15000;

// The push start-up writes the push service's user id to the debug log each time the start
// scene opens (the monkey's game has an application id configured); it is counted once a
// launch. Every error line is a fault.
bool PushStartUpLine(std::string_view line) { return line.rfind(" UserId: ", 0) == 0; }

std::int64_t FromEnvironment(const char* name, std::int64_t fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    const long long n = std::strtoll(value, nullptr, 10);
    return n > 0 ? n : fallback;
}

/// The game's log while a case runs: debug lines counted, error lines kept with the frame and
/// the scene they came in.
class ErrorLines {
public:
    ErrorLines() {
        Debug::SetSink([this](Debug::Level level, std::string_view line) {
            if (level == Debug::Level::Log) {
                ++debugLines;
                if (PushStartUpLine(line)) ++expected;
                return;
            }
            const Engine* e = Engine::currentOrNull();
            unexpected.push_back("frame " + std::to_string(e ? e->frameCount() : -1) + " in scene \"" +
                                 (e ? e->scene().name() : std::string("?")) + "\": " + std::string(line));
        });
    }
    ~ErrorLines() { Debug::SetSink({}); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    std::string First() const {
        std::string out;
        for (std::size_t i = 0; i < unexpected.size() && i < 5; ++i) out += "\n  " + unexpected[i];
        return out;
    }

    std::int64_t debugLines = 0;
    int expected = 0;
    std::vector<std::string> unexpected;
};

// Where the acting player hands the table to the monkey: at once (wherever the last episode
// ended: the start scene, a game-over banner), after a random number of frames, or at a moment
// of the game that random play seldom reaches by itself. Each with the most frames the acting
// player plays to get there.
struct HandOver {
    const char* name;
    std::function<bool(const MonkeyApp&)> moment;
    int maxFrames;
};

HandOver ChooseHandOver(Monkey& monkey) {
    switch (monkey.Below(8)) {
        case 0: return {"at once", {}, 0};
        case 1: return {"after a while", {}, monkey.Between(1, kLeadInFrames)};
        case 2: return {"at the human's bid", [](const MonkeyApp& app) { return app.HumanToBid(); }, kLeadInFrames};
        case 3:
            return {"at the human's trump", [](const MonkeyApp& app) { return app.HumanToNameTrump(); }, kLeadInFrames};
        case 4: return {"at the human's card", [](const MonkeyApp& app) { return app.HumanToPlay(); }, kLeadInFrames};
        case 5:
            return {"at the score banner", [](const MonkeyApp& app) { return app.phase() == Phase::ScoreBanner; },
                    kLeadInFrames};
        case 6:
            return {"in a late round",
                    [](const MonkeyApp& app) {
                        return app.phase() == Phase::Sets &&
                               (StatsCenter::usOverallScore > 38 || StatsCenter::themOverallScore > 38);
                    },
                    kActingFrames};
        default:
            return {"at the game-over banner", [](const MonkeyApp& app) { return app.phase() == Phase::GameOver; },
                    kActingFrames};
    }
}

struct MonkeyCase {
    const char* name;
    std::uint32_t seed;
    SyntheticInput::Pointer pointer;
    MonkeyApp::Screen screen;
    ActingPlayer::Choices choices;
};

std::ostream& operator<<(std::ostream& out, const MonkeyCase& c) { return out << c.name; }

class Monkeying : public ::testing::TestWithParam<MonkeyCase> {
protected:
    ~Monkeying() override { ResetStaticState(); }
};

TEST_P(Monkeying, NoCrashNoErrorLineAndThePlayerCanAlwaysFinishTheGame) {
    const MonkeyCase& c = GetParam();
    const auto seed = static_cast<std::uint32_t>(FromEnvironment("TARNEEB_MONKEY_SEED", c.seed));
    const std::int64_t budget = FromEnvironment("TARNEEB_MONKEY_FRAMES", kMonkeyFrames);
    const int drawEvery = static_cast<int>(FromEnvironment("TARNEEB_MONKEY_DRAW_EVERY", kDrawEvery));
    const int actingDrawEvery = static_cast<int>(FromEnvironment("TARNEEB_MONKEY_ACTING_DRAW_EVERY", kActingDrawEvery));
    std::printf("monkey: %s, seed %u, %lld monkey frames\n", c.name, seed, static_cast<long long>(budget));
    std::fflush(stdout);

    ErrorLines log;
    SeededClock clock(seed ^ 0x9e3779b9u);
    Random::InitState(static_cast<int>(seed & 0x7fffffff));
    Monkey monkey(seed);
    monkey.traceGestures = FromEnvironment("TARNEEB_MONKEY_TRACE", 0) > 1;
    ActingPlayer acting(c.choices);
    auto app = std::make_unique<MonkeyApp>(c.pointer, c.screen, drawEvery);
    int launches = 1, tablesReached = 0;
    std::int64_t framesDrawn = 0;
    std::string lastScene = app->sceneName();
    const bool trace = FromEnvironment("TARNEEB_MONKEY_TRACE", 0) != 0;
    std::string lastMoment;
    auto traceFrame = [&] {
        if (!trace) return;
        const std::string moment = std::string(PhaseName(app->phase())) + app->MenuTag();
        if (moment == lastMoment) return;
        lastMoment = moment;
        std::printf("monkey: %s\n", app->Describe().c_str());
    };

    // The exit dialog's yes ends the app; the player opens it again.
    auto relaunchIfQuit = [&] {
        if (!app->quit()) return;
        framesDrawn += app->capture().framesDrawn();
        app.reset();
        app = std::make_unique<MonkeyApp>(c.pointer, c.screen, drawEvery);
        ++launches;
    };
    auto monkeyFrame = [&] {
        relaunchIfQuit();
        monkey.Act(*app);
        app->Step();
        ++monkey.counts.frames;
        ++monkey.counts.phaseFrames[static_cast<std::size_t>(app->phase())];
        if (app->sceneName() != lastScene && app->sceneName() == "game") ++tablesReached;
        lastScene = app->sceneName();
        traceFrame();
    };

    for (int episode = 1; episode <= kEpisodes; ++episode) {
        const HandOver handOver = ChooseHandOver(monkey);
        if (trace) std::printf("monkey: episode %d, the monkey takes over %s\n", episode, handOver.name);
        app->SetDrawEvery(actingDrawEvery);
        const std::string leadIn = acting.PlayFor(*app, handOver.maxFrames, kStillFrames, handOver.moment);
        app->SetDrawEvery(drawEvery);
        ASSERT_EQ(leadIn, "") << "episode " << episode << " (seed " << seed << "): the acting player, playing into "
                              << "a game for the monkey";

        // The monkey's share of the frames: a random part, the rest in the last episode.
        const std::int64_t left = budget - monkey.counts.frames;
        const std::int64_t length =
            episode == kEpisodes ? left : monkey.Between(static_cast<int>(left / 4), static_cast<int>(left * 3 / 4));
        for (std::int64_t i = 0; i < length; ++i) monkeyFrame();
        // The gesture under way ends before the hand-over.
        while (!app->pointer().idle()) {
            app->Step();
            ++monkey.counts.frames;
            ++monkey.counts.phaseFrames[static_cast<std::size_t>(app->phase())];
        }
        relaunchIfQuit();
        ASSERT_TRUE(log.unexpected.empty())
            << "error lines in episode " << episode << " (seed " << seed << "), the monkey playing:" << log.First();

        if (trace)
            std::printf("monkey: episode %d, the acting player takes over: %s\n", episode, app->Describe().c_str());
        app->SetDrawEvery(actingDrawEvery);
        const std::string failure = acting.BringToGameOver(*app, kActingFrames, kStillFrames);
        app->SetDrawEvery(drawEvery);
        ASSERT_EQ(failure, "") << "episode " << episode << " (seed " << seed << "): the acting player took over at "
                               << "the end of the monkey's turn and could not finish the game";
        ASSERT_TRUE(log.unexpected.empty()) << "error lines in episode " << episode << " (seed " << seed
                                            << "), the acting player playing:" << log.First();
        lastScene = app->sceneName();
    }
    framesDrawn += app->capture().framesDrawn();

    const MonkeyCounts& n = monkey.counts;
    std::printf(
        "monkey: %s, seed %u: %lld frames (%lld monkey, %lld acting), %s; %d games finished by the acting "
        "player (%d taken over mid-game, %d found over), %d episodes, %d launches, %d times at the table, "
        "%lld frames drawn, %lld debug lines\n",
        c.name, seed, static_cast<long long>(n.frames + acting.frames), static_cast<long long>(n.frames),
        static_cast<long long>(acting.frames), n.GesturesLine().c_str(), acting.gamesFinished, acting.takeovers,
        acting.gamesFoundOver, kEpisodes, launches, tablesReached, static_cast<long long>(framesDrawn),
        static_cast<long long>(log.debugLines));
    std::printf("monkey: %s, monkey frames by phase: %s\n", c.name, n.PhasesLine().c_str());
    std::fflush(stdout);

    // The monkey is meant to spend most of its time at the table; a monkey that never got
    // there would prove little.
    EXPECT_GT(n.gameSceneFrames() * 2, n.frames) << "the monkey spent most of its frames away from the table";
    EXPECT_EQ(log.expected, launches) << "the push start-up's line, once a launch";
}

using Kind = SyntheticInput::Pointer;
INSTANTIATE_TEST_SUITE_P(Seeds, Monkeying,
                         ::testing::Values(MonkeyCase{"TouchEasy", 1101, Kind::Touch, {1280, 720}, {1, "Skeleton", 0}},
                                           MonkeyCase{"MouseEasy", 1202, Kind::Mouse, {1920, 1080}, {2, "Girl", 0}},
                                           // 4:3, with bars above and below the table
                                           MonkeyCase{"TouchHard", 2103, Kind::Touch, {1024, 768}, {3, "Driod", 1}},
                                           MonkeyCase{"MouseHard", 2204, Kind::Mouse, {1280, 720}, {4, "Mafia", 1}},
                                           // a wide screen, with bars left and right
                                           MonkeyCase{
                                               "TouchSuperHard", 3105, Kind::Touch, {1680, 720}, {2, "Antar", 2}},
                                           MonkeyCase{"MouseSuperHard", 3206, Kind::Mouse, {800, 600}, {1, "Boy", 2}},
                                           // a phone held upright: the table is a strip across the middle
                                           MonkeyCase{"TouchUpright", 4107, Kind::Touch, {720, 1280}, {4, "Girl", 1}},
                                           MonkeyCase{"MouseSmall", 4208, Kind::Mouse, {640, 360}, {3, "Mask", 0}}),
                         [](const ::testing::TestParamInfo<MonkeyCase>& p) { return std::string(p.param.name); });

}  // namespace
